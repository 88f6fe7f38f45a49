#include "search/search_box.h"

#include "screen/boxes.h"
#include "screen/colours.h"

namespace lexorva {

void DrawSearchBox(Screen& screen) {
  ZoomOpenBox(screen, 11, 15, 18, 65);
  screen.SetColour(OnBright(kLightBlue), kLightBlue);
  DrawSolidBlock(screen, 11, 16, 18, 64);
  DrawSingleBox(screen, 11, 15, 18, 65, OnBright(kWhite), OnBright(kBlack), kLightBlue);
  DrawSingleBox(screen, 12, 20, 16, 60, OnBright(kBlack), OnBright(kWhite), kLightBlue);
}

void PrintOnSearchBox(Screen& screen, int foreground, int row, int column, std::string_view text) {
  screen.SetColour(OnBright(foreground), kLightBlue);
  screen.Locate(row, column);
  screen.PrintText(text);
}

}  // namespace lexorva
