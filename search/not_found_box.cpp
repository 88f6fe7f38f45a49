/*
 * Shows the searched text in a green box with a hint and blocks until a key is pressed, leaving
 * the box on the screen. The column of the text is worked out on its own, without a screen.
 */
#include "search/not_found_box.h"

#include "screen/boxes.h"
#include "screen/colours.h"
#include "screen/keys.h"

namespace lexorva {

namespace {
}  // namespace

int NotFoundTextColumn(std::string_view typed) {
  const auto first = typed.find_first_not_of(' ');
  const int length = first == std::string_view::npos ? 0 : static_cast<int>(typed.find_last_not_of(' ') - first + 1);
  const int twice = 80 - length;  // twice the column
  // An even length divides exactly: 6 gives 74 / 2 = 37. A blank text counts as length 0 and gives
  // 40.
  if (twice % 2 == 0) return twice / 2;
  const int below = (twice - 1) / 2;
  // Length 7 means 36.5 and gives 36; length 5 means 37.5 and gives 38.
  return below % 2 == 0 ? below : below + 1;
}

void ShowNotFoundBox(Screen& screen, Keyboard& keyboard, std::string_view typed) {
  screen.SetColour(kGreen, kGreen);
  DrawSolidBlock(screen, 10, 24, 16, 57);
  DrawSingleBox(screen, 10, 25, 15, 55, kBlack, kLightGreen, kGreen);
  screen.SetColour(kBlack, kGreen);
  screen.Locate(11, NotFoundTextColumn(typed));
  screen.PrintText(typed);
  screen.SetColour(kWhite, kGreen);
  screen.Locate(12, 32);
  screen.PrintText("- NO LOCALIZADO -");
  screen.SetColour(kBlack, kGreen);
  screen.Locate(13, 27);
  screen.PrintText("Utilice abreviados de texto.");
  screen.Locate(14, 32);
  screen.PrintText("Ej. Militar -> mil");
  WaitForKey(screen, keyboard);
}

}  // namespace lexorva
