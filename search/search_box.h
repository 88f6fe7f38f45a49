#pragma once
// The box of the full-text search: the strings dialog asks for the words in
// it, the search shows its progress in it, and the result box reuses it.

#include "screen/primitives.h"

namespace lexorva {

// Zooms the box open in the current colour, fills it in light blue and draws
// its raised outer and sunken inner frames.
void DrawSearchBox(Screen& screen);

// SetColour, Locate and PrintText on the box's light blue ground.
void PrintOnSearchBox(Screen& screen, int foreground, int row, int column, std::string_view text);

}  // namespace lexorva
