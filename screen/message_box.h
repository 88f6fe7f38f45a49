#pragma once
// The look that the note, print and printer-error boxes share: a title bar in
// white on red on row 10 over a frame from row 11 to `bottom`, columns 22 to
// 58, black at the top and left and white at the bottom and right, on cyan;
// and a shadow over what lies two columns to the right and one row below,
// dark grey on black with the characters kept. The inside is left to the
// caller; the colour is left black on cyan for its lines.

#include <string_view>

#include "screen/primitives.h"

namespace lexorva {

// `title` fills the bar: 37 characters.
void DrawMessageBox(Screen& screen, int bottom, std::string_view title);

}  // namespace lexorva
