#pragma once
// A forward-only entry of one search word: printable characters without
// blanks, shown as typed and returned upper-cased. It knows only BACKSPACE,
// ENTER and ESC, and reads only a key's first byte, so an extended key
// arrives as a lone NUL and is ignored.

#include <string>

#include "platform/terminal/keyboard.h"
#include "screen/primitives.h"

namespace lexorva {

// Draws `length` blanks in the current colour at (row, column) and edits
// there with a block cursor. Returns 0..length characters after UpperCase;
// the empty text for ESC before the field is full. A full field closes on
// the next key it handles, whatever that key is. Leaves the cursor hidden
// with the shape (0, 7).
std::string InputLine(Screen& screen, Keyboard& keyboard, int row, int column, int length);

}  // namespace lexorva
