#pragma once
// The box that asks for up to three words for the full-text search. It has
// no cancel: ESC in a field leaves that word empty and goes to the next.

#include "platform/terminal/keyboard.h"
#include "screen/primitives.h"
#include "search/search_state.h"

namespace lexorva {

// The three words, each folded with TextFold, and how many are not empty.
SearchStrings RunStringsDialog(Screen& screen, Keyboard& keyboard);

}  // namespace lexorva
