/*
 * Checks the reading of catalogue rows and of text file names against tables of input and expected
 * result. Row builds a full-width row from UTF-8 parts, and each heading that is read also goes
 * through TitleLine, so one case covers both steps. The file name tests work in two directions: a
 * fixed list of accepted and refused names, then names written by EntryFileName and read back.
 */
#include "data/catalogue_row.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>

#include "data/catalogue.h"
#include "platform/vga/cp850.h"

namespace lexorva {
namespace {

// Columns are counted in code page 850 bytes, so text is converted before it is padded; in UTF-8
// an accented letter would take two bytes and shift the later columns.
std::string Cp(std::string_view utf8) { return Utf8ToCp850(utf8).bytes; }

// A 76-column catalogue row: date, extract, two blanks, rank left and number right.
std::string Row(std::string_view date, std::string_view subject, std::string_view rank, std::string_view number) {
  // The text must not be longer than the width: the subtraction is unsigned and would wrap to a
  // huge count.
  const auto padded = [](std::string text, std::size_t width) { return text + std::string(width - text.size(), ' '); };
  // The rank is padded to what the number leaves free, so "85/78" gets 18 columns before it and
  // ends at the row's last column.
  const std::string rankField = padded(Cp(rank), 23 - number.size()) + std::string(number);
  return padded(std::string(date), 10) + padded(Cp(subject), 41) + "  " + rankField;
}

TEST(ReadHeading, ReadsTheColumnsOfACatalogueRow) {
  struct Case {
    std::string row;
    std::string rank, number, date, subject, title;  // UTF-8
  };
  // The first row is spelled out in full, so the column layout is also tested without the help of
  // Row. In the later cases month 13 and "1996-98" leave the date empty, and "abc" lies wholly in
  // the date column, so every field is empty and the title falls back to its default word.
  const Case cases[] = {
      {Cp("28/12/78  RROO de las FAS (tres ejércitos)           LEY               85/78"), "LEY", "85/1978",
       "28 de diciembre de 1978", "RROO de las FAS (tres ejércitos)", "LEY 85/1978, de 28 de diciembre de 1978"},
      {Row("22/5/1888", "Código Civil (actualizado e índice)", "", "1888"), "", "", "22 de mayo de 1888",
       "Código Civil (actualizado e índice)", "Disposición de 22 de mayo de 1888"},
      {Row("01/07/85", "Ley Orgánica del Poder Judicial", "LEY ORGANICA", "13/85"), "LEY ORGANICA", "13/1985",
       "1 de julio de 1985", "Ley Orgánica del Poder Judicial", "LEY ORGANICA 13/1985, de 1 de julio de 1985"},
      {Row("08/02/46", "Ley Hipotecaria (actualizada)", "DECRETO", "--/46"), "DECRETO", "", "8 de febrero de 1946",
       "Ley Hipotecaria (actualizada)", "DECRETO, de 8 de febrero de 1946"},
      {Row("03/2/1881", "Ley de Enjuiciamiento Civil (actualizada)", "LEY", "1882"), "LEY", "", "3 de febrero de 1881",
       "Ley de Enjuiciamiento Civil (actualizada)", "LEY, de 3 de febrero de 1881"},
      {Row("22/12/89", "T.R. Ley de Sociedades Anónimas", "R.D.LEGISLATIVO", "1564/89"), "R.D.LEGISLATIVO",
       "1564/1989", "22 de diciembre de 1989", "T.R. Ley de Sociedades Anónimas",
       "R.D.LEGISLATIVO 1564/1989, de 22 de diciembre de 1989"},
      {Row("1996-98", "Disposiciones recientes", "ORDEN", "5/90"), "ORDEN", "5/1990", "", "Disposiciones recientes",
       "ORDEN 5/1990"},
      {Row("31/13/90", "Mes imposible", "ORDEN", ""), "ORDEN", "", "", "Mes imposible", "ORDEN"},
      {"abc", "", "", "", "", "Disposición"},
  };
  for (const Case& c : cases) {
    const ProvisionHeading heading = ReadHeading(c.row);
    SCOPED_TRACE(Cp850ToUtf8(c.row));
    // Rank, subject and title may hold accents and are compared in code page 850; number and date
    // are plain ASCII here and need no conversion.
    EXPECT_EQ(heading.rank, Cp(c.rank));
    EXPECT_EQ(heading.number, c.number);
    EXPECT_EQ(heading.date, c.date);
    EXPECT_EQ(heading.subject, Cp(c.subject));
    EXPECT_EQ(TitleLine(heading), Cp(c.title));
  }
}

// The one reading of a text's name: what EntryFileName writes, nothing else.
TEST(ReadEntryFileName, ReadsOnlyTheNamesTheProgramWrites) {
  struct Case {
    std::string_view name;
    std::optional<std::pair<int, int>> place;  // pack, row
  };
  const Case cases[] = {
      {"0", std::pair{0, 0}}, {"12.2", std::pair{2, 12}}, {"999.9", std::pair{9, 999}},
      {"1.1", std::pair{1, 1}}, {"012.2", std::nullopt}, {"1000.2", std::nullopt},
      {"12.02", std::nullopt}, {"12", std::nullopt}, {".2", std::nullopt},
      {"12.", std::nullopt}, {"1a.2", std::nullopt}, {"12.2.3", std::nullopt},
      {"+1.2", std::nullopt}, {"", std::nullopt}, {"00", std::nullopt},
  };
  for (const Case& c : cases) {
    const std::optional<EntryPlace> place = ReadEntryFileName(c.name);
    ASSERT_EQ(place.has_value(), c.place.has_value()) << c.name;
    // Both sides may be empty at this point. The assertion above has matched them, so a place that
    // was read means c.place can be dereferenced too.
    if (place) {
      EXPECT_EQ(std::pair(place->pack, place->row), *c.place) << c.name;
    }
  }
  for (const int pack : {1, 2, 9}) {
    for (const int row : {0, 1, 57, 999}) {
      const std::optional<EntryPlace> place = ReadEntryFileName(EntryFileName(pack, row));
      ASSERT_TRUE(place) << pack << " " << row;
      EXPECT_EQ(place->row, row);
      // Row 0 is written as "0" whatever the pack, so the pack cannot be recovered from the name.
      if (row != 0) {
        EXPECT_EQ(place->pack, pack);
      }
    }
  }
}

}  // namespace
}  // namespace lexorva
