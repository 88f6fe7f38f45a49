#pragma once
// A field editor: a window of `width` cells that scrolls over a buffer of
// max(maxLength, width) characters, with LEFT, RIGHT, HOME, END, BACKSPACE
// and INSERT. The cursor can stand one place past the buffer's end.

#include <string>

#include "platform/terminal/keyboard.h"
#include "screen/primitives.h"

namespace lexorva {

// Edits `text` in place, drawn with `attribute` from (row, column). ENTER and
// ESC both end the editing and keep the edits; `text` then holds the buffer
// without its trailing blanks, not upper-cased. A longer `text` is cut to the
// buffer. The cursor shows as an underline in overwrite mode and as a block
// in insert mode; on return it is hidden, back where it was and in the shape
// it had.
void EditField(Screen& screen, Keyboard& keyboard, int row, int column, std::string& text, TextAttribute attribute,
               int width, int maxLength);

}  // namespace lexorva
