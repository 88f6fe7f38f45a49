#include "search/strings_dialog.h"

#include "platform/vga/cp850.h"
#include "screen/boxes.h"
#include "screen/colours.h"
#include "screen/input_line.h"
#include "search/folding.h"

namespace lexorva {

namespace {

// What the PC's character set shows as a check mark and as a Greek phi.
constexpr char kUsedMark = '\xFB';
constexpr char kUnusedMark = '\xED';

void PrintIn(Screen& screen, int foreground, int row, int column, std::string_view text) {
  screen.SetColour(OnBright(foreground), kLightBlue);
  screen.Locate(row, column);
  screen.PrintText(text);
}

void DrawStringsBox(Screen& screen) {
  screen.SetColour(OnBright(kDarkGrey), kLightBlue);
  ZoomOpenBox(screen, 11, 15, 18, 65);
  screen.SetColour(OnBright(kLightBlue), kLightBlue);
  DrawSolidBlock(screen, 11, 16, 18, 64);
  DrawSingleBox(screen, 11, 15, 18, 65, OnBright(kWhite), OnBright(kBlack), kLightBlue);
  DrawSingleBox(screen, 12, 20, 16, 60, OnBright(kBlack), OnBright(kWhite), kLightBlue);
  PrintIn(screen, kYellow, 11, 23, "Entre palabras que desea encontrar");
  PrintIn(screen, kYellow, 17, 25, "confirme entrada pulsando");
  PrintIn(screen, kWhite, 17, 50, " ENTER");
  for (int k = 1; k <= kSearchStringCount; ++k) {
    PrintIn(screen, kLightRed, 12 + k, 25, "Cadena" + std::to_string(k) + ":");
  }
}

}  // namespace

SearchStrings RunStringsDialog(Screen& screen, Keyboard& keyboard) {
  DrawStringsBox(screen);
  SearchStrings words;
  for (int k = 1; k <= kSearchStringCount; ++k) {
    screen.SetColour(OnBright(kWhite), kDarkGrey);
    std::string& word = words.strings[k - 1];
    word = InputLine(screen, keyboard, 12 + k, 34, kSearchStringLength);
    PrintIn(screen, kYellow, 12 + k, 23, std::string(1, word.empty() ? kUnusedMark : kUsedMark));
    if (!word.empty()) ++words.count;
  }
  for (std::string& word : words.strings) word = TextFold(word);
  return words;
}

}  // namespace lexorva
