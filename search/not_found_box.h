#pragma once
// The answer to a catalogue search that found nothing: the text as typed,
// "- NO LOCALIZADO -" and a hint to abbreviate. It waits for one key.

#include <string_view>

#include "platform/terminal/keyboard.h"
#include "screen/primitives.h"

namespace lexorva {

void ShowNotFoundBox(Screen& screen, Keyboard& keyboard, std::string_view typed);

// Where the typed text starts so that its blank-free part is centred on
// column 40: 40 - L / 2, a half going to the even neighbour.
int NotFoundTextColumn(std::string_view typed);

}  // namespace lexorva
