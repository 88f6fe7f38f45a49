#include "bulletin/text_layout.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "programs/import/testing/built_in_catalogue.h"
#include "programs/import/text_import.h"
#include "tests/support/read_file.h"
#include "tests/support/temp_folder.h"

namespace lexorva {
namespace {

std::string LaidOut(const std::vector<TextPiece>& pieces, std::string_view title = {}) {
  std::string bytes;
  TextLayout layout([&](std::string_view block) { bytes += block; });
  if (!title.empty()) layout.AddTitle(title);
  for (const TextPiece& piece : pieces) layout.Add(piece);
  layout.Finish();
  return bytes;
}

TEST(TextLayout, BreaksAtBlanksWithinSeventyEightColumns) {
  const std::string word78(78, 'a'), word80(80, 'b');
  struct Case {
    std::string name;
    std::vector<TextPiece> pieces;
    std::string bytes;
  };
  const Case cases[] = {
      {"a line of exactly 78 stays one line", {{word78}}, word78 + "\r\n\x1A"},
      {"the 79th character moves its word", {{std::string(75, 'a') + " bcd"}},
       std::string(75, 'a') + "\r\nbcd\r\n\x1A"},
      {"a word longer than a line is cut at 78", {{"x " + word80 + " y"}},
       "x\r\n" + word80.substr(0, 78) + "\r\nbb y\r\n\x1A"},
      {"a megabyte without blanks makes full lines", {{std::string(78 * 3 + 5, 'c'), false, 4}},
       "    " + std::string(74, 'c') + "\r\n    " + std::string(74, 'c') + "\r\n    " + std::string(74, 'c') +
           "\r\n    " + std::string(17, 'c') + "\r\n\x1A"},
      {"blanks and line ends inside are one blank", {{"  uno \r\n\t dos  "}}, "uno dos\r\n\x1A"},
      {"one blank line between pieces", {{"uno"}, {"dos"}}, "uno\r\n\r\ndos\r\n\x1A"},
      {"a piece that follows on has none", {{"uno"}, {"dos", false, 0, true}}, "uno\r\ndos\r\n\x1A"},
      {"an empty piece leaves no blank line", {{"uno"}, {"  "}, {"dos"}}, "uno\r\n\r\ndos\r\n\x1A"},
      {"centred on 78 columns", {{"abcd", true}}, std::string(37, ' ') + "abcd\r\n\x1A"},
      {"indented, also when broken", {{std::string(73, 'a') + " b", false, 4}},
       "    " + std::string(73, 'a') + "\r\n    b\r\n\x1A"},
  };
  for (const Case& c : cases) EXPECT_EQ(LaidOut(c.pieces), c.bytes) << c.name;
  TextPiece item{std::string(72, 'a') + " bbbb " + std::string(70, 'c'), false, 2};
  item.hanging = 2;  // an item of a list: its lines after the first further in
  EXPECT_EQ(LaidOut({item}), "  " + std::string(72, 'a') + "\r\n    bbbb\r\n    " + std::string(70, 'c') + "\r\n\x1A");
}

TEST(TextLayout, ATableIsInColumnsWhereItFitsAndRowByRowWhereNot) {
  TextPiece fits{{}, false, 2};
  fits.rows = {{"Clase", "Plazo"}, {"Leve", "Un mes"}, {"Muy grave", ""}, {"Grave", "Un a\xA4o", "nota"}};
  fits.headerRows = 1;
  EXPECT_EQ(LaidOut({{"antes"}, fits}),
            "antes\r\n\r\n"
            "  Clase      Plazo\r\n"
            "  ---------  ------  ----\r\n"
            "  Leve       Un mes\r\n"
            "  Muy grave\r\n"
            "  Grave      Un a\xA4o  nota\r\n\x1A");
  TextPiece wide;
  wide.rows = {{std::string(40, 'a'), std::string(37, 'b')}, {"", "c"}};
  EXPECT_EQ(LaidOut({wide}), std::string(40, 'a') + " |\r\n  " + std::string(37, 'b') + "\r\n| c\r\n\x1A");
  wide.rows[0][1].pop_back();  // 40 + 2 + 36 = 78: now it fits
  EXPECT_EQ(LaidOut({wide}), std::string(40, 'a') + "  " + std::string(36, 'b') + "\r\n" + std::string(42, ' ') +
                                 "c\r\n\x1A");
}

// A tariff as the bulletin gives it: heading cells of three paragraphs, and
// a first row whose second cell is empty.
TEST(TextLayout, HeadingsOfSeveralParagraphsStackAndAnEmptyCellKeepsItsPlace) {
  TextPiece tariff;
  tariff.rows = {{"Base liquidable\n-\nHasta euros", "Cuota \xA1ntegra\n-\nEuros", "Resto base liquidable\n-\nHasta euros",
                  "Tipo aplicable\n-\nPorcentaje"},
                 {"0,00", "", "7.993,46", "7,65"},
                 {"7.993,46", "611,50", "7.987,45", "11,90"}};
  tariff.headerRows = 1;
  EXPECT_EQ(LaidOut({tariff}),
            "Base liquidable  Cuota \xA1ntegra  Resto base liquidable  Tipo aplicable\r\n"
            "-                -              -                      -\r\n"
            "Hasta euros      Euros          Hasta euros            Porcentaje\r\n"
            "---------------  -------------  ---------------------  --------------\r\n"
            "0,00                            7.993,46               7,65\r\n"
            "7.993,46         611,50         7.987,45               11,90\r\n\x1A");
  // Ten columns more than the line has: row by row, the empty cell in its
  // place, a row that wraps continuing under its first cell.
  tariff.indent = 10;
  EXPECT_EQ(LaidOut({tariff}),
            "          Base liquidable - Hasta euros | Cuota \xA1ntegra - Euros | Resto base\r\n"
            "            liquidable - Hasta euros | Tipo aplicable - Porcentaje\r\n"
            "          0,00 |  | 7.993,46 | 7,65\r\n"
            "          7.993,46 | 611,50 | 7.987,45 | 11,90\r\n\x1A");
}

TEST(TextLayout, TheTitleIsCentredOverABlankLine) {
  EXPECT_EQ(LaidOut({{"texto"}}, "Ley 1/1990"), std::string(34, ' ') + "Ley 1/1990\r\n\r\ntexto\r\n\x1A");
}

// One document with every kind of block and paragraph, tables, quotations,
// images and notes, against the text the packs would hold for it.
TEST(TextLayout, EveryElementOfADocumentAsThePacksTextsAre) {
  testing::TempFolder library;
  ImportOptions options;
  options.library = library.Path();
  options.as = "10.1";
  const ImportOutcome outcome =
      ImportFile(LEXORVA_IMPORT_TESTDATA "/every_element.xml", options, RealCatalogue(), std::nullopt);
  ASSERT_TRUE(outcome.ok) << outcome.report;
  EXPECT_EQ(testing::ReadWholeFile(library.Path("10.1")), testing::ReadWholeFile(LEXORVA_IMPORT_TESTDATA "/every_element.expected"));
}

// The whole document as the service serves it (analysis, ELI metadata, an
// initial note, a heading that expired in 1981, an article reworded in 1990
// and again from 2027 with its former wording as a note until 2000, text
// outside paragraphs, tables that fit and do not, a nested one, an address
// longer than a line, characters code page 850 lacks) as it stood on three days.
TEST(TextLayout, TheWholeDocumentAsItStoodOnThreeDays) {
  for (const std::string day : {"1980-06-30", "1998-06-30", "2030-01-01"}) {
    testing::TempFolder library;
    ImportOptions options;
    options.library = library.Path();
    options.as = "10.1";
    options.inForceOn = *ParseIsoDate(day);
    const ImportOutcome outcome =
        ImportFile(LEXORVA_IMPORT_TESTDATA "/whole_document.xml", options, RealCatalogue(), std::nullopt);
    ASSERT_TRUE(outcome.ok) << day << ": " << outcome.report;
    EXPECT_EQ(testing::ReadWholeFile(library.Path("10.1")),
              testing::ReadWholeFile(LEXORVA_IMPORT_TESTDATA "/whole_document." + day + ".expected"))
        << day;
  }
}

}  // namespace
}  // namespace lexorva
