/*
 * Checks how metadata from the bulletin is read, folded and placed on the catalogue, with the
 * built-in catalogue as the data. Expected texts are spelt out for chosen cases, and a sweep then
 * turns catalogue rows back into metadata and asks for the same rows. Both go through Key, so
 * reading and placing are tested together. Results are compared as text names such as "10.1",
 * which makes a failure readable and the order of the rows part of the check.
 */
#include "programs/import/catalogue_match.h"

#include <gtest/gtest.h>

#include <map>

#include "platform/vga/cp850.h"
#include "programs/import/testing/built_in_catalogue.h"

namespace lexorva {
namespace {

// The check here does not stop the test, since a function that returns a value cannot use
// ASSERT_TRUE. Its message names the metadata at fault, and std::get then throws, so no test goes
// on with a key that did not read.
ProvisionKey Key(const std::string& rank, const std::string& date, const std::string& number) {
  const auto key = ReadProvisionKey({"BOE-A-0000-1", rank, date, number, "t"});
  EXPECT_TRUE(std::holds_alternative<ProvisionKey>(key)) << rank << " " << date << " " << number;
  return std::get<ProvisionKey>(key);
}

std::vector<std::string> Names(const std::vector<RowPlace>& rows) {
  std::vector<std::string> names;
  for (const RowPlace& row : rows) names.push_back(TextName(row));
  return names;
}

TEST(CatalogueMatch, PlacesTheBulletinsMetadataOnTheRealCatalogue) {
  struct Case {
    std::string what, rank, date, number;
    std::vector<std::string> names;      // the texts written
    std::vector<std::string> undecided;  // the rows listed for --as
  };
  // Names are compared in order: the five texts of 1/1994 come by pack, 3, 4, 6, 7 and 9, not by
  // row number. An empty number is accepted and gives a key without one.
  const Case cases[] = {
      {"in two packs", "Ley Orgánica", "19851209", "13/1985", {"10.1", "88.2"}, {}},
      {"the Constitution, one shared text", "Constitución", "19781227", "", {"0"}, {}},
      {"a legislative decree in five packs", "Real Decreto Legislativo", "19940620", "1/1994",
       {"65.3", "107.4", "68.6", "45.7", "14.9"}, {}},
      {"a row without a number, on its own that day", "Ley", "19570608", "", {}, {"11.4", "98.4"}},
      {"two rows without a number the same day", "Ley", "19541216", "", {}, {"26.4", "27.4"}},
      {"a row without a rank", "Real Decreto", "18880522", "", {"3.9"}, {}},
      {"the same day and rank, another number", "Ley Orgánica", "19851209", "99/1985", {}, {}},
      {"another rank the same day", "Real Decreto", "19851209", "13/1985", {}, {}},
      {"no row that day", "Ley", "19900102", "1/1990", {}, {}},
  };
  for (const Case& c : cases) {
    const Placement placement = PlaceProvision(RealCatalogue(), Key(c.rank, c.date, c.number));
    EXPECT_EQ(placement.names, c.names) << c.what;
    std::vector<std::string> undecided;
    // Flattened, so a case lists the rows of all its undecided packs in one run; which rows share
    // a pack shows only in the part after the point.
    for (const auto& pack : placement.undecided) {
      for (const std::string& name : Names(pack)) undecided.push_back(name);
    }
    EXPECT_EQ(undecided, c.undecided) << c.what;
  }
}

// The two keys separate the two ways of being close. 99/1985 exists nowhere, so its rows come from
// the day alone; moving the day to 19851210 leaves only the number 13/1985 to match, and 20.1,
// which shared just the day, drops out.
TEST(CatalogueMatch, WithoutARowShowsTheRowsOfTheSameDayOrNumber) {
  const auto closest = Names(ClosestRows(RealCatalogue(), Key("Ley Orgánica", "19851209", "99/1985")));
  EXPECT_EQ(closest, (std::vector<std::string>{"10.1", "20.1", "88.2"}));
  const auto sameNumber = Names(ClosestRows(RealCatalogue(), Key("Ley Orgánica", "19851210", "13/1985")));
  EXPECT_EQ(sameNumber, (std::vector<std::string>{"10.1", "88.2"}));
  // RowPlace gives the pack first and the name gives the row first, so {1, 10} is "10.1".
  EXPECT_EQ(RowSummary(RealCatalogue(), {1, 10}), "10.1 09/12/85 LEY ORGANICA 13/85 «Código Penal Militar»");
}

TEST(CatalogueMatch, RefusesMetadataThatDoNotRead) {
  struct Case {
    ProvisionMetadata metadata;
    std::string fault;
  };
  // 19850230 has the eight digits but is no day of February, and 13/85 fails because the year
  // needs four digits.
  const Case cases[] = {
      {{"id", "Ley", "1985-12-09", "13/1985", ""}, "fecha_disposicion «1985-12-09» no es una fecha AAAAMMDD"},
      {{"id", "Ley", "19850230", "13/1985", ""}, "fecha_disposicion «19850230» no es una fecha AAAAMMDD"},
      {{"id", "Ley", "19851209", "trece", ""}, "numero_oficial «trece» no tiene la forma número/año"},
      {{"id", "Ley", "19851209", "13/85", ""}, "numero_oficial «13/85» no tiene la forma número/año"},
      {{"id", "", "19851209", "13/1985", ""}, "los metadatos no dicen el rango"},
  };
  for (const Case& c : cases) {
    const auto key = ReadProvisionKey(c.metadata);
    ASSERT_TRUE(std::holds_alternative<std::string>(key)) << c.fault;
    EXPECT_EQ(std::get<std::string>(key), c.fault);
  }
  // A ministry's prefix is no fault: the number is the part just before the year.
  EXPECT_EQ(std::get<ProvisionKey>(ReadProvisionKey({"id", "Orden", "19900101", "INT/123/1990", ""})).number, 123);
}

// The first two checks compare two folded spellings, which a function returning the same text for
// everything would also pass; the last two pin the folded text itself.
TEST(CatalogueMatch, FoldsRanksAsTheCatalogueWritesThem) {
  EXPECT_EQ(FoldedRank("Real Decreto-ley"), FoldedRank("REAL DECRETO LEY"));
  EXPECT_EQ(FoldedRank("Real Decreto Legislativo"), FoldedRank("R.D.LEGISLATIVO"));
  EXPECT_EQ(FoldedRank("Ley Orgánica"), "LEYORGANICA");
  EXPECT_EQ(FoldedRank("Constitución"), "CONSTITUCION");
}

// The bulletin's spelling of each rank the catalogue writes.
const std::map<std::string, std::string> kBulletinRanks = {
    {"LEY", "Ley"},
    {"LEY ORGANICA", "Ley Orgánica"},
    {"REAL DECRETO", "Real Decreto"},
    {"R.D.LEGISLATIVO", "Real Decreto Legislativo"},
    {"REAL DECRETO LEY", "Real Decreto-ley"},
    {"DECRETO", "Decreto"},
    {"ORDEN", "Orden"},
    {"CONSTITUCION", "Constitución"},
    {"CONVENIO", "Instrumento de ratificación"},
    {"TRATADO", "Instrumento de ratificación"},
    {"ACUERDO", "Acuerdo"},
    {"REGLAMENTO CGPJ", "Acuerdo"},
};

// Every row with a plain date (dd/mm/yy), a rank and a number (n/yy) is found
// from the metadata the bulletin would give for it, in every pack it is in.
// The only rows that cannot be told apart are the two pairs of laws without a
// number passed the same day and listed in the same pack.
TEST(CatalogueMatch, FindsEveryPlainRowOfTheCatalogue) {
  int plainRows = 0;
  std::vector<std::string> undecided;
  for (const RowPlace& place : ProvisionRows(RealCatalogue())) {
    const std::string row = Cp850TextToUtf8(RealCatalogue().Entry(place.pack, place.row).text);
    // The row ends in a fixed 23 bytes holding the rank, padding blanks and the number. With "LEY
    // ORGANICA" and "13/85" there, the last blank stands before the 13, and the search back from
    // it stops at the final A, leaving the rank without its padding.
    const std::string date = row.substr(0, 10), tail = row.substr(row.size() - 23);
    const std::size_t lastBlank = tail.find_last_of(' ');
    const std::string rank = tail.substr(0, tail.find_last_not_of(' ', lastBlank) + 1);
    const std::string number = tail.substr(lastBlank + 1);
    // The length is tested first because a short row gives a short date, which must not be
    // indexed. The two blanks after the year keep out rows that write more in the date column.
    const bool plainDate = date.size() == 10 && date[2] == '/' && date[5] == '/' && date.substr(8) == "  ";
    const std::size_t slash = number.find('/');
    if (!plainDate || !kBulletinRanks.count(rank) || slash == std::string::npos || number[0] == '-') continue;
    ++plainRows;
    // Rows write two digits of the year and the bulletin four. "09/12/85" with "13/85" becomes
    // 19851209 and 13/1985; the century is taken as 19 for both.
    const std::string year = "19" + number.substr(slash + 1);
    const ProvisionKey key =
        Key(kBulletinRanks.at(rank), year.substr(0, 2) + date.substr(6, 2) + date.substr(3, 2) + date.substr(0, 2),
            number.substr(0, slash) + "/" + year);
    const Placement placement = PlaceProvision(RealCatalogue(), key);
    const std::vector<std::string> found = Names(placement.rows);
    EXPECT_NE(std::find(found.begin(), found.end(), TextName(place)), found.end()) << row;
    if (!placement.undecided.empty()) {
      undecided.push_back(TextName(place));
    } else {
      EXPECT_NE(std::find(placement.names.begin(), placement.names.end(), TextName(place)), placement.names.end())
          << row;
    }
  }
  // Guards the sweep itself: if the filter above skipped nearly every row, the checks in the loop
  // would pass without testing anything.
  EXPECT_GT(plainRows, 550);
  EXPECT_EQ(undecided, std::vector<std::string>{});
}

}  // namespace
}  // namespace lexorva
