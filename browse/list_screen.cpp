/*
 * Paints the list in two layers. DrawListScreen clears the screen and draws the fixed parts:
 * panels, column titles, title, date and legend. DrawListPage then fills rows 9 to 22, the page
 * indicator in row 23 and the highlight, and touches nothing else, so a moved selection needs only
 * this second step. The order matters, since the clearing in DrawListScreen wipes the page too.
 */
#include "browse/list_screen.h"

#include <string>

#include "platform/vga/cp850.h"
#include "screen/boxes.h"
#include "screen/colours.h"
#include "screen/number_text.h"

namespace lexorva {

namespace {

void DrawPanels(Screen& screen) {
  screen.SetColour(kCyan, kLightGrey);
  DrawShadedBlock(screen, 1, 2, 4, 30);
  screen.SetColour(kGreen, kLightGrey);
  DrawShadedBlock(screen, 1, 33, 4, 79);
  DrawDoubleBox(screen, 1, 3, 3, 28, kLightCyan, kDarkGrey, kCyan);
  DrawDoubleBox(screen, 1, 34, 3, 77, kLightGreen, kDarkGrey, kGreen);
  DrawSingleBox(screen, 5, 1, 23, 80, kDarkGrey, kWhite, kLightGrey);
  PrintInColour(screen, 2, 35, kLightGreen, kGreen, cp850("█▓▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▓█"));
}

void DrawColumnTitles(Screen& screen) {
  PrintInColour(screen, 7, 4, kBlack, kLightGrey,
          cp850("FECHA     EXTRACTO DEL ASUNTO                        RANGO         NUM/AÑO"));
  constexpr int kColumns[][2] = {{2, 11}, {12, 54}, {55, 68}, {69, 79}};
  // The boxes are drawn around titles already printed in row 7, so this relies on DrawSingleBox
  // leaving its inside alone.
  for (const auto& [left, right] : kColumns) DrawSingleBox(screen, 6, left, 8, right, kWhite, kDarkGrey, kLightGrey);
}

void DrawTitle(Screen& screen, int pack, const StartDate& date) {
  PrintInColour(screen, 2, 6, kBlack, kCyan, "LEXORVA 98  PACK -" + NumberText(pack) + "-");
  // The text before the number is 18 cells wide and starts in column 6, so the number is printed
  // again in white from column 24. A change to that text moves this column.
  PrintInColour(screen, 2, 24, kWhite, kCyan, NumberText(pack));
  const std::string dateText = LongDate(date);
  // Right-aligned to end in column 76: a date of 20 characters starts in column 57.
  PrintInColour(screen, 5, 77 - static_cast<int>(dateText.size()), kWhite, kLightGrey, dateText);
}

void DrawKeyLegend(Screen& screen) {
  PrintInColour(screen, 24, 2, OnBright(kLightGrey), kLightBlue,
          cp850(" Av/Re Pág.  ENTER-abrir texto   C-consulta   R-repetir consulta   I-imprimir "));
  struct KeyName {
    int column;
    std::string_view name;
  };
  constexpr KeyName kKeyNames[] = {{15, "ENTER"}, {69, "I"}, {35, "C"}, {48, "R"}, {3, "Av"}, {6, "Re"}};
  // The key names are printed over the same letters of the legend, so these columns must follow
  // any change to its wording.
  for (const KeyName& key : kKeyNames) PrintInColour(screen, 24, key.column, OnBright(kYellow), kLightBlue, key.name);
  for (const int column : {13, 33, 46, 67}) PrintInColour(screen, 24, column, OnBright(kWhite), kLightBlue, cp850("│"));
  // The legend's shadow goes where printing at the cursor never writes.
  constexpr TextAttribute kShadow = 0x78;
  screen.PrintAt(25, 3, std::string(78, '\xDF'), kShadow);
  screen.PrintAt(24, 80, "\xDC", kShadow);
}

// Every piece at its own position; the numbers are one or two digits wide.
void DrawPageIndicator(Screen& screen, int page, int pages) {
  constexpr auto kLabel = cp850(" Pág.:");
  const std::string pageText = NumberText(page) + "/";
  const int pageColumn = 66 + static_cast<int>(kLabel.size);
  PrintInColour(screen, 23, 66, kYellow, kLightGrey, kLabel);
  PrintInColour(screen, 23, pageColumn, kWhite, kLightGrey, pageText);
  PrintInColour(screen, 23, pageColumn + static_cast<int>(pageText.size()), kYellow, kLightGrey, NumberText(pages));
}

}  // namespace

void DrawListScreen(Screen& screen, int pack, const StartDate& startDate) {
  screen.SetColour(kBlack, kLightGrey);
  screen.ClearScreen();
  DrawPanels(screen);
  DrawColumnTitles(screen);
  DrawTitle(screen, pack, startDate);
  DrawKeyLegend(screen);
}

void DrawListPage(Screen& screen, const Catalogue& catalogue, int pack, const ListPosition& position) {
  const int lastRow = catalogue.LastRow(pack);
  // The last page is lastRow / 13, counted from zero: 76 gives 6 pages, and 26 gives 3, the third
  // with one entry.
  DrawPageIndicator(screen, position.listPage + 1, lastRow / kPageStep + 1);
  for (int i = 0; i < kRowsPerPage; ++i) {
    // Stripes: black on bright white, then black on light grey.
    if (i % 2 == 0) {
      screen.SetColour(OnBright(kBlack), kWhite);
    } else {
      screen.SetColour(kBlack, kLightGrey);
    }
    screen.Locate(9 + i, 2);
    // The row is blanked over its full width before the text, and also when it has no entry;
    // otherwise parts of the page shown before would remain.
    screen.PrintText(std::string(77, ' '));
    const int entry = kPageStep * position.listPage + i;
    if (entry > lastRow) continue;
    screen.Locate(9 + i, 3);
    screen.PrintText(catalogue.Entry(pack, entry).text);
  }
  // Printed last, over the stripe of its row. The position must hold an existing entry, because
  // unlike the loop this lookup does not compare it with lastRow.
  PrintInColour(screen, 9 + position.listLine, 2, kWhite, kBlack, " " + catalogue.Entry(pack, position.Entry()).text);
}

}  // namespace lexorva
