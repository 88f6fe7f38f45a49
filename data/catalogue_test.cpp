#include "data/catalogue.h"

#include <gtest/gtest.h>

#include "platform/error/runtime_failure.h"

namespace lexorva {
namespace {

// A resource of nine packs; pack p gets the rows given for it, or one row.
std::string Resource(const std::vector<std::pair<int, std::string>>& packRows, int skipEndMarkerOf = 0) {
  std::string out;
  for (int pack = 1; pack <= kPackCount; ++pack) {
    bool any = false;
    for (const auto& [p, row] : packRows) {
      if (p != pack) continue;
      out += row + "\r";
      any = true;
    }
    if (!any) out += "\"row of pack " + std::to_string(pack) + "\",1\r";
    if (pack != skipEndMarkerOf) out += "\"fin\",1\r";
  }
  return out + "\x1A";
}

TEST(LoadCatalogue, RowsEndMarkersAndLastRow) {
  const Catalogue catalogue = LoadCatalogue(Resource({
      {1, "\"27/12/78  Constitución, texto\",33"},
      {1, "\"FIN\",2"},
      {1, "\"*** LISTADO ***\",0"},
      {8, "\"notice\",1"},
  }));
  EXPECT_EQ(catalogue.LastRow(1), 2);
  EXPECT_EQ(catalogue.Entry(1, 0).text, "27/12/78  Constitución, texto") << "commas inside the quotes stay in the text";
  EXPECT_EQ(catalogue.Entry(1, 0).pages, 33);
  EXPECT_EQ(catalogue.Entry(1, 1).text, "FIN") << "the end marker compares case-sensitively";
  EXPECT_EQ(catalogue.Entry(1, 2).pages, 0);
  EXPECT_EQ(catalogue.Entry(1, 3).text, "fin");
  EXPECT_EQ(catalogue.Entry(1, 3).pages, 1);
  EXPECT_EQ(catalogue.LastRow(8), 0);
  EXPECT_EQ(catalogue.Entry(9, 0).text, "row of pack 9");
}

TEST(LoadCatalogue, ATableIndexOutOfRangeIsARunTimeFailure) {
  const Catalogue catalogue = LoadCatalogue(Resource({}));
  EXPECT_THROW(catalogue.Entry(1, 2), RuntimeFailure);
  EXPECT_THROW(catalogue.Entry(1, -1), RuntimeFailure);
  EXPECT_THROW(catalogue.Entry(0, 0), RuntimeFailure);
  EXPECT_THROW(catalogue.LastRow(10), RuntimeFailure);
}

TEST(LoadCatalogue, TheFailureOfAnIndexOutOfRangeIsWordedInSpanish) {
  // The message reaches the program's log.
  const Catalogue catalogue = LoadCatalogue(Resource({}));
  const auto message = [](const auto& call) {
    try {
      call();
    } catch (const RuntimeFailure& failure) {
      return std::string(failure.what());
    }
    return std::string("no failure");
  };
  EXPECT_EQ(message([&] { catalogue.LastRow(10); }), "no hay pack 10");
  EXPECT_EQ(message([&] { catalogue.Entry(1, 2); }), "no hay fila 2 en el pack 1");
  EXPECT_EQ(message([] { MonthName(13); }), "no hay mes 13");
}

TEST(LoadCatalogue, AcceptsAFullPackOf201Rows) {
  std::vector<std::pair<int, std::string>> rows;
  for (int i = 0; i < 200; ++i) rows.push_back({4, "\"row\",1"});
  const Catalogue catalogue = LoadCatalogue(Resource(rows));
  EXPECT_EQ(catalogue.LastRow(4), 199);
}

TEST(LoadCatalogue, FormatFailuresNameTheFaultThePackAndTheRow) {
  std::vector<std::pair<int, std::string>> tooMany;
  for (int i = 0; i < 201; ++i) tooMany.push_back({6, "\"row\",1"});
  struct Case {
    std::string resource;
    std::string message;
  };
  const Case cases[] = {
      {Resource({{2, "\"a\",1"}, {2, "\"b\""}}), "catalogue resource: pack 2, row 1: row without its number"},
      {Resource({{3, "\"a\","}}), "catalogue resource: pack 3, row 0: row without its number"},
      {Resource({{5, "\"a\",1234"}}), "catalogue resource: pack 5, row 0: number of more than three digits"},
      {Resource({{5, "a\",12"}}), "catalogue resource: pack 5, row 0: row without its quoted text"},
      {Resource({{7, "\"a,12"}}), "catalogue resource: pack 7, row 0: row without the closing quote of its text"},
      {Resource({{7, "\"a\",12x"}}), "catalogue resource: pack 7, row 0: unexpected characters after the row's number"},
      {Resource({}, 9), "catalogue resource: pack 9, row 1: missing end marker"},
      {Resource({{4, "\"fin\",1"}}), "catalogue resource: pack 4, row 0: end marker without any row before it"},
      {Resource(tooMany), "catalogue resource: pack 6, row 201: more than 201 rows without an end marker"},
      {"", "catalogue resource: pack 1, row 0: missing end marker"},
  };
  for (const Case& c : cases) {
    try {
      LoadCatalogue(c.resource);
      ADD_FAILURE() << "accepted: " << c.message;
    } catch (const CatalogueFormatError& error) {
      EXPECT_EQ(error.what(), c.message);
    }
  }
}

TEST(EmbeddedCatalogue, LoadsNinePacksWithTheConstitutionFirst) {
  const Catalogue catalogue = LoadCatalogue(EmbeddedCatalogueResource());
  for (int pack = 1; pack <= kPackCount; ++pack) {
    if (pack == 8) continue;
    EXPECT_EQ(catalogue.Entry(pack, 0).text.substr(0, 22), "27/12/78  Constituci\xA2n") << "pack " << pack;
    EXPECT_EQ(catalogue.Entry(pack, catalogue.LastRow(pack) + 1).text, "fin") << "pack " << pack;
  }
  EXPECT_TRUE(EmbeddedCatalogueResource().ends_with("\"fin\",1\r\x1A"));
}

TEST(MonthNames, SpanishMonths) {
  EXPECT_EQ(MonthName(1), "enero");
  EXPECT_EQ(MonthName(3), "marzo");
  EXPECT_EQ(MonthName(9), "septiembre");
  EXPECT_EQ(MonthName(12), "diciembre");
  EXPECT_THROW(MonthName(13), RuntimeFailure);
}

}  // namespace
}  // namespace lexorva
