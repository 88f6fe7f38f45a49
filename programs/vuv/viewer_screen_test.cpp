#include "programs/vuv/viewer_screen.h"

#include <gtest/gtest.h>

#include "platform/vga/cp850.h"
#include "tests/support/screen_dump.h"
#include "tests/support/golden_screen.h"

namespace lexorva {
namespace {

using testing::DumpScreen;
using testing::Joined;
using testing::Repeat;
using testing::RowAttributes;
using testing::RowText;
using testing::ScreenFixture;

// Screen cells in a UTF-8 text: its characters.
std::size_t Cells(std::string_view utf8) {
  std::size_t cells = 0;
  for (const char byte : utf8) cells += (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
  return cells;
}

// A UTF-8 row text filled with blanks to the screen's width.
std::string Padded(std::string text) { return text + std::string(80 - Cells(text), ' '); }

// Lines "línea 1" .. "línea n", CR LF, in code page 850.
std::string NumberedLines(int n) {
  std::string bytes;
  for (int i = 1; i <= n; ++i) bytes += "l\xA1nea " + std::to_string(i) + "\r\n";
  return bytes;
}

TEST(ViewerScreenTest, StatusRowShowsNameLinesAndPercentage) {
  const struct {
    int lines;
    std::size_t top;
    std::size_t left;
    const char* right;
  } cases[] = {
      {30, 0, 0, "líneas 1-23 de 30  76% "},
      {30, 7, 0, "líneas 8-30 de 30 100% "},
      {30, 7, 20, "col. 21  líneas 8-30 de 30 100% "},
      {5, 0, 0, "líneas 1-5 de 5 100% "},
      {0, 0, 0, "líneas 0-0 de 0 100% "},
  };
  for (const auto& c : cases) {
    ScreenFixture f;
    const TextDocument document(NumberedLines(c.lines));
    DrawViewerPage(f.screen, {document, "12.3", c.top, c.left, std::nullopt});
    const std::string left = " LEXORVA 98 │ 12.3";
    const std::string right = c.right;
    const std::size_t gap = 80 - Cells(left) - Cells(right);
    EXPECT_EQ(RowText(f.buffer, 1), left + std::string(gap, ' ') + right) << c.lines << " lines from " << c.top;
    EXPECT_EQ(RowAttributes(f.buffer, 1, 13, 18), "30 30 3F 3F 3F 3F") << "the name in white on cyan";
    testing::ExpectGoldenScreen(f.buffer, "viewer.page_" + std::to_string(c.lines) + "_lines_from_" + std::to_string(c.top) + "_" + std::to_string(c.left));
  }
}

// In a window larger than 80 x 25 the page is the whole window: the top row,
// as many text rows as it has between that and the key line, each as wide.
TEST(ViewerScreenTest, ThePageTakesTheWholeBuffer) {
  const struct {
    int rows;
    int columns;
    const char* right;
  } cases[] = {
      {25, 80, "líneas 1-23 de 100  23% "},
      {40, 120, "líneas 1-38 de 100  38% "},
      {60, 200, "líneas 1-58 de 100  58% "},
  };
  for (const auto& c : cases) {
    ScreenFixture f;
    f.buffer.Resize(c.rows, c.columns);
    const TextDocument document(std::string(250, 'x') + "\r\n" + NumberedLines(99));
    DrawViewerPage(f.screen, {document, "12.3", 0, 0, std::nullopt});
    DrawKeyLegend(f.screen);
    const std::string top = RowText(f.buffer, 1, 1, c.columns);
    EXPECT_TRUE(top.starts_with(" LEXORVA 98 │ 12.3 ")) << top;
    EXPECT_TRUE(top.ends_with(c.right)) << top;
    EXPECT_EQ(RowText(f.buffer, 2, 1, c.columns), std::string(static_cast<std::size_t>(c.columns), 'x'));
    EXPECT_EQ(RowText(f.buffer, c.rows - 1, 1, 9), "línea " + std::to_string(c.rows - 3) + " ");
    EXPECT_EQ(testing::CellsNotIn(f.buffer, 2, 1, c.rows - 1, c.columns, 0x1F), "") << c.columns << " columns";
    EXPECT_EQ(RowText(f.buffer, c.rows, 1, 13), " ↑↓ Re/Av Pág");
    EXPECT_EQ(RowAttributes(f.buffer, c.rows, c.columns - 1, c.columns), "30 30") << "the key line's ground";
  }
}

// The provision's catalogue line in place of the file's name, cut at its end
// where it does not fit; a UTF-8 text says so, and so does a text that is
// not today's law.
TEST(ViewerScreenTest, TheTopRowGivesTheTitleCutToFit) {
  const std::string title = Utf8ToCp850("27/12/78  Constitución  CONSTITUCION  112/78").bytes;
  const struct {
    int columns;
    bool utf8;
    std::string inForce;
    std::string row;
  } cases[] = {
      // The subject gives way, never the number that says which provision it is.
      {80, false, "", " LEXORVA 98 │ 27/12/78  Constitu..  CONSTITUCION  112/78 líneas 1-23 de 30  76% "},
      {80, true, "", " LEXORVA 98 │ 27/12/78  C..  CONSTITUCION  112/78 UTF-8  líneas 1-23 de 30  76% "},
      {100, true, "",
       Joined({" LEXORVA 98 │ 27/12/78  Constitución  CONSTITUCION  112/78", Repeat(" ", 12),
               "UTF-8  líneas 1-23 de 30  76% "})},
      {80, false, "vigente a 30/06/1998",
       " LEXORVA 98 │ 27/12/78  Constitu.. vigente a 30/06/1998  líneas 1-23 de 30  76% "},
  };
  for (const auto& c : cases) {
    ScreenFixture f;
    f.buffer.Resize(25, c.columns);
    const TextDocument document(NumberedLines(30));
    ViewerPage page{document, "0", 0, 0, std::nullopt, title};
    page.utf8 = c.utf8;
    page.inForce = c.inForce;
    DrawViewerPage(f.screen, page);
    EXPECT_EQ(RowText(f.buffer, 1, 1, c.columns), c.row);
  }
}

TEST(ViewerScreenTest, TextRowsShowTheLinesFromTopWithTabsAndGlyphs) {
  ScreenFixture f;
  const TextDocument document("primera\r\na\tb\x01z\r\n\tfin\r\n" + NumberedLines(30));
  DrawViewerPage(f.screen, {document, "0", 1, 0, std::nullopt});
  EXPECT_EQ(RowText(f.buffer, 2), Padded("a       b☺z"));
  EXPECT_EQ(RowText(f.buffer, 3), Padded("        fin"));
  EXPECT_EQ(RowText(f.buffer, 4), Padded("línea 1"));
  EXPECT_EQ(RowText(f.buffer, 24), Padded("línea 21"));
  EXPECT_EQ(testing::CellsNotIn(f.buffer, 2, 1, 24, 80, 0x1F), "") << "white on blue\n" << DumpScreen(f.buffer);
}

TEST(ViewerScreenTest, RowsPastTheEndAreBlankBlue) {
  ScreenFixture f;
  const TextDocument document("uno\r\ndos\r\n");
  DrawViewerPage(f.screen, {document, "0", 0, 0, std::nullopt});
  EXPECT_EQ(RowText(f.buffer, 3), Padded("dos"));
  EXPECT_EQ(RowText(f.buffer, 4), Padded(""));
  EXPECT_EQ(RowText(f.buffer, 24), Padded(""));
  EXPECT_EQ(testing::CellsNotIn(f.buffer, 4, 1, 24, 80, 0x1F), "");
}

TEST(ViewerScreenTest, LongLinesShowFromTheFirstColumnShown) {
  ScreenFixture f;
  std::string wide;
  for (int i = 0; i < 20; ++i) wide += Joined({"<", std::to_string(i % 10), "--------"});
  const TextDocument document(wide + "\r\ncorta\r\n\t\tx");
  DrawViewerPage(f.screen, {document, "0", 0, 10, std::nullopt});
  EXPECT_EQ(RowText(f.buffer, 2), wide.substr(10, 80));
  EXPECT_EQ(RowText(f.buffer, 3), Padded(""));
  EXPECT_EQ(RowText(f.buffer, 4), Padded("      x")) << "the second tab runs from column 8 to 15";
}

// Drawing skips the bytes before the first column shown without walking
// them; a tab among them still moves what follows.
TEST(ViewerScreenTest, FarColumnsOfLongLinesShowWhatLiesThere) {
  const std::string digits = "0123456789";
  std::string plain;
  for (int i = 0; i < 100000; ++i) plain += digits;  // 1 MB: column n shows n % 10
  const struct {
    std::string line;
    std::size_t left;
    std::string shown;
  } cases[] = {
      {plain, 999950, Repeat(digits, 5) + std::string(30, ' ')},
      {plain, 1000000, Padded("")},
      {plain, 2000000, Padded("")},
      {"ab\tcd" + plain, 100, Repeat(digits, 8)},         // the tab takes columns 2 to 7
      {plain.substr(0, 200) + "\t" + "xyz", 195, Padded("56789        xyz")},  // the tab: 200 to 207
      {"\t\t" + plain, 15, Joined({" ", Repeat(digits, 8).substr(0, 79)})},
      {"x", 1, Padded("")},
  };
  for (const auto& c : cases) {
    ScreenFixture f;
    const TextDocument document(c.line + "\r\n");
    DrawViewerPage(f.screen, {document, "0", 0, c.left, std::nullopt});
    EXPECT_EQ(RowText(f.buffer, 2), c.shown) << "from column " << c.left << " of " << c.line.substr(0, 12);
  }
}

TEST(ViewerScreenTest, TheMatchIsHighlighted) {
  ScreenFixture f;
  const TextDocument document("uno\r\nel r\x82gimen\r\n");
  DrawViewerPage(f.screen, {document, "0", 0, 0, TextMatch{1, 3, 7}});
  EXPECT_EQ(RowText(f.buffer, 3, 1, 12), "el régimen  ");
  EXPECT_EQ(RowAttributes(f.buffer, 3, 1, 12), "1F 1F 1F 70 70 70 70 70 70 70 1F 1F");
  EXPECT_EQ(RowAttributes(f.buffer, 2, 4, 6), "1F 1F 1F") << "the same columns of another line";
  testing::ExpectGoldenScreen(f.buffer, "viewer.match");
}

// Every occurrence on the screen, also one cut by the left edge, in the
// colours of a match; the accents and the case folded as the search folds them.
TEST(ViewerScreenTest, EveryOccurrenceOfTheWordsShownIsHighlighted) {
  ScreenFixture f;
  const TextDocument document(Utf8ToCp850("el Régimen y el código\r\nsin nada\r\nCÓDIGO y codigo, REGIMEN\r\n").bytes);
  TextSearch words(document);
  words.SetWords({"REGIMEN", "CODIGO"});
  ViewerPage page{document, "0", 0, 0, std::nullopt};
  page.words = &words;
  DrawViewerPage(f.screen, page);
  EXPECT_EQ(RowAttributes(f.buffer, 2, 3, 11), "1F 70 70 70 70 70 70 70 1F");
  EXPECT_EQ(RowAttributes(f.buffer, 2, 16, 23), "1F 70 70 70 70 70 70 1F");
  EXPECT_EQ(testing::CellsNotIn(f.buffer, 3, 1, 3, 80, 0x1F), "");
  EXPECT_EQ(RowAttributes(f.buffer, 4, 1, 16), "1F 1F 1F 1F 1F 1F 1F 1F 1F 70 70 70 70 70 70 1F")
      << "CÓDIGO keeps the capital Ó, which the search does not fold";
  EXPECT_EQ(RowAttributes(f.buffer, 4, 18, 25), "70 70 70 70 70 70 70 1F");
  testing::ExpectGoldenScreen(f.buffer, "viewer.words");

  page.left = 5;
  DrawViewerPage(f.screen, page);
  EXPECT_EQ(RowText(f.buffer, 2, 1, 6), "gimen ");
  EXPECT_EQ(RowAttributes(f.buffer, 2, 1, 6), "70 70 70 70 70 1F");
}

TEST(ViewerScreenTest, KeyLegendNamesTheKeysInWhite) {
  ScreenFixture f;
  DrawKeyLegend(f.screen);
  EXPECT_EQ(RowText(f.buffer, 25),
            Padded(" ↑↓ Re/Av Pág Inicio Fin  ←→ columnas │ B-buscar │ S-siguiente │ ESC-salir"));
  EXPECT_EQ(RowAttributes(f.buffer, 25, 2, 4), "3F 3F 30");
  EXPECT_EQ(RowAttributes(f.buffer, 25, 40, 42), "30 3F 30") << "B";
  EXPECT_EQ(RowAttributes(f.buffer, 25, 51, 53), "30 3F 30") << "S";
  EXPECT_EQ(RowAttributes(f.buffer, 25, 65, 69), "30 3F 3F 3F 30") << "ESC";
  testing::ExpectGoldenScreen(f.buffer, "viewer.key_legend");
}

TEST(ViewerScreenTest, ProblemScreenCentresItsMessageInTheFrame) {
  ScreenFixture f;
  DrawProblemScreen(f.screen, "c:\\falta.txt", "No se encuentra el fichero c:\\falta.txt");
  EXPECT_EQ(RowText(f.buffer, 1), Padded(" LEXORVA 98 │ c:\\falta.txt"));
  EXPECT_EQ(RowText(f.buffer, 13), Padded(Repeat(" ", 20) + "No se encuentra el fichero c:\\falta.txt"));
  EXPECT_EQ(RowAttributes(f.buffer, 13, 20, 21), "1F 1E");
  EXPECT_EQ(RowText(f.buffer, 25), Padded(" Pulse una tecla para salir"));
  testing::ExpectGoldenScreen(f.buffer, "viewer.problem");
}

}  // namespace
}  // namespace lexorva
