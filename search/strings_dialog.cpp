#include "search/strings_dialog.h"

#include "platform/vga/cp850.h"
#include "screen/boxes.h"
#include "screen/colours.h"
#include "screen/input_line.h"
#include "search/search_box.h"
#include "textscan/folding.h"

namespace lexorva {

namespace {

// What the PC's character set shows as a check mark and as a Greek phi.
constexpr char kUsedMark = '\xFB';
constexpr char kUnusedMark = '\xED';

void DrawStringsBox(Screen& screen) {
  // The box zooms open in the colour the scope menu's options left.
  screen.SetColour(OnBright(kDarkGrey), kLightBlue);
  DrawSearchBox(screen);
  PrintOnSearchBox(screen, kYellow, 11, 23, "Entre palabras que desea encontrar");
  PrintOnSearchBox(screen, kYellow, 17, 25, "confirme entrada pulsando");
  PrintOnSearchBox(screen, kWhite, 17, 50, " ENTER");
  for (int k = 1; k <= kSearchStringCount; ++k) {
    PrintOnSearchBox(screen, kLightRed, 12 + k, 25, "Cadena" + std::to_string(k) + ":");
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
    PrintOnSearchBox(screen, kYellow, 12 + k, 23, std::string(1, word.empty() ? kUnusedMark : kUsedMark));
    if (!word.empty()) ++words.count;
  }
  for (std::string& word : words.strings) word = TextFold(word);
  return words;
}

}  // namespace lexorva
