#pragma once
// The text viewer: a text file full screen, moved through with the cursor and
// page keys, searched with B and S, left with ESC or Q.

#include <string_view>

#include "platform/terminal/keyboard.h"
#include "programs/vuv/text_document.h"
#include "screen/primitives.h"

namespace lexorva {

// Shows the file named `dosName` ("12.3", "c:\resulta.log", where c:\ is
// `home`) until the user leaves it. Returns the exit status: 0 when the user
// leaves the text, 1 when the file cannot be shown (a message says why and
// any key leaves).
int ViewFile(Screen& screen, Keyboard& keyboard, std::string_view dosName, std::string_view home);

// The key loop on a text already read; `name` heads the screen.
void ViewText(Screen& screen, Keyboard& keyboard, const TextDocument& document, std::string_view name);

}  // namespace lexorva
