/*
 * Paints the main screen in one pass on a cleared blue surface: the platform note, the title
 * panels, two menu panels, then the nine pack names and the presentation box. The screen remembers
 * its current colour, so the helpers set it before they draw blocks or repeated glyphs. Later
 * pieces are printed over earlier ones, which makes the order of the calls part of the picture.
 */
#include "browse/main_screen.h"

#include <array>
#include <string>

#include "platform/vga/cp850.h"
#include "screen/boxes.h"
#include "screen/colours.h"

namespace lexorva {

namespace {

void PrintRepeated(Screen& screen, int row, int column, int count, char glyph) {
  screen.Locate(row, column);
  screen.PrintText(std::string(static_cast<std::size_t>(count), glyph));
}

void DrawPlatformNote(Screen& screen) {
  // Only the foreground is set here; the blue background is the one DrawMainScreen chose before
  // clearing.
  screen.SetForeground(kLightBlue);
  DrawShadedBlock(screen, 5, 34, 9, 79);
  DrawSingleBox(screen, 5, 35, 8, 77, OnBright(kWhite), OnBright(kBlack), kLightBlue);
  PrintInColour(screen, 6, 37, OnBright(kWhite), kLightBlue, "Ejecutable bajo MS-DOS y WINDOWS 3.x/95");
  struct Letters {
    int column, foreground;
    std::string_view text;
  };
  constexpr Letters kRecoloured[] = {
      {53, 0, "M"},        {54, 7, "s"},   {55, 15, "-"}, {56, 12, "D"}, {57, 13, "o"},
      {58, 14, "s"},       {62, 10, "WINDOWS "}, {70, 11, "3.x"}, {73, 7, "/"}, {74, 14, "95"},
  };
  // These pieces overprint the line above and must stay aligned with it: its text starts in column
  // 37, which puts the M in column 53. The lower-case letters also replace capitals, so the screen
  // reads Ms-Dos.
  for (const Letters& l : kRecoloured) PrintInColour(screen, 6, l.column, OnBright(l.foreground), kLightBlue, l.text);
}

void DrawTitlePanels(Screen& screen) {
  screen.SetColour(kCyan, kBlue);
  DrawShadedBlock(screen, 1, 2, 4, 31);
  screen.SetColour(kGreen, kBlue);
  DrawShadedBlock(screen, 1, 34, 4, 79);
  DrawDoubleBox(screen, 1, 3, 3, 29, kLightCyan, kDarkGrey, kCyan);
  DrawDoubleBox(screen, 1, 35, 3, 77, kLightGreen, kDarkGrey, kGreen);
  PrintInColour(screen, 2, 7, kBlack, kCyan, "L E X O R V A - 9 8");
  PrintInColour(screen, 2, 42, kLightGreen, kGreen, cp850("─═                          ═─"));
  PrintInColour(screen, 2, 45, kWhite, kGreen, "CONSULTOR DE LEGISLACION");
}

// A grey panel with a sunken frame and a raised rim on the blue surface;
// `top` and `bottom` are the rows of its frame.
void DrawMenuPanel(Screen& screen, int top, int bottom) {
  screen.SetColour(kLightGrey, kBlue);
  DrawSolidBlock(screen, top, 3, bottom + 1, 29);
  DrawSingleBox(screen, top, 5, bottom, 27, kDarkGrey, kWhite, kLightGrey);
  // The rim is printed over the left column and bottom row of the solid block, so it has to come
  // after it. Its upper edge uses lower half blocks in row top - 1, half a row above the panel.
  screen.SetColour(kWhite, kBlue);
  PrintRepeated(screen, top - 1, 3, 27, '\xDC');
  for (int row = top; row <= bottom; ++row) PrintRepeated(screen, row, 3, 1, '\xDB');
  PrintRepeated(screen, bottom + 1, 3, 1, '\xDF');
  screen.SetColour(kDarkGrey, kBlue);
  PrintRepeated(screen, bottom + 1, 4, 26, '\xDF');
  for (int row = top; row <= bottom; ++row) PrintRepeated(screen, row, 29, 1, '\xDB');
}

}  // namespace

void DrawMainScreen(Screen& screen) {
  screen.ShowCursor(false);
  screen.SetColour(kWhite, kBlue);
  screen.ClearScreen();
  DrawPlatformNote(screen);
  DrawTitlePanels(screen);
  DrawMenuPanel(screen, 6, 15);
  DrawMenuPanel(screen, 19, 21);
  for (int pack = 1; pack <= 9; ++pack) DrawPackName(screen, pack, false);
  // Pack 1 was drawn with false in the loop, so this call must come after it to replace that
  // state.
  DrawPackName(screen, 1, true);
  DrawPresentationBox(screen, 1, true);
}

}  // namespace lexorva
