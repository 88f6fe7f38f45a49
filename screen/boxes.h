#pragma once
// Solid blocks, line frames with a raised or sunken look, the zoom that opens
// a dialog box, and shadows. Everything draws in place; nothing under a box is
// saved. Rectangles are (top, left, bottom, right), 1-based; each operation
// leaves the current colour as its comment says, and callers rely on that.

#include "screen/primitives.h"

namespace lexorva {

// Fills rows top..bottom-1, columns left..right-1 with full blocks, which show
// the current foreground. Current colour unchanged.
void DrawSolidBlock(Screen& screen, int top, int left, int bottom, int right);

// The solid block with a half-character shadow in column `right` and along row
// `bottom`, dark grey on the current background. Leaves SetForeground(8) in force.
void DrawShadedBlock(Screen& screen, int top, int left, int bottom, int right);

// A frame whose top and left edges take colourA and bottom and right edges
// colourB, on `background`; the inside is not touched. Leaves SetColour(colourA, background).
void DrawSingleBox(Screen& screen, int top, int left, int bottom, int right, int colourA, int colourB,
                   int background);
void DrawDoubleBox(Screen& screen, int top, int left, int bottom, int right, int colourA, int colourB,
                   int background);

// A double frame with a blank inside, rows top..bottom and columns left..right
// inclusive, in the current colour (unchanged).
void DrawFilledDoubleBox(Screen& screen, int top, int left, int bottom, int right);

// Opens a filled double box from its centre, one frame per 4 ms, then draws
// its drop shadow. Current colour unchanged.
void ZoomOpenBox(Screen& screen, int top, int left, int bottom, int right);

// Darkens the two columns right of the rectangle and the row below it, keeping
// their characters; does nothing on a monochrome display.
void DrawDropShadow(Screen& screen, int top, int left, int bottom, int right);

// Sets the attribute of every cell of a rectangle (top-left cell, height,
// width), clipped to the screen; the characters stay.
void RecolourArea(Screen& screen, int row, int column, int height, int width, TextAttribute attribute);

}  // namespace lexorva
