#include "screen/message_box.h"

#include "screen/boxes.h"
#include "screen/colours.h"

namespace lexorva {

namespace {
constexpr TextAttribute kShadow = ColourAttribute(kDarkGrey, kBlack);
}  // namespace

void DrawMessageBox(Screen& screen, int bottom, std::string_view title) {
  DrawSingleBox(screen, 11, 22, bottom, 58, kBlack, kWhite, kCyan);
  PrintInColour(screen, 10, 22, kWhite, kRed, title);
  RecolourArea(screen, 11, 59, bottom - 10, 2, kShadow);
  RecolourArea(screen, bottom + 1, 24, 1, 37, kShadow);
  screen.SetColour(kBlack, kCyan);
}

}  // namespace lexorva
