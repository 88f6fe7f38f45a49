#include "search/catalogue_search.h"

#include <gtest/gtest.h>

#include "data/catalogue.h"
#include "platform/vga/cp850.h"
#include "search/list_query_dialog.h"
#include "search/not_found_box.h"
#include "tests/support/key_storm.h"
#include "tests/support/screen_dump.h"
#include "tests/support/search_fixture.h"
#include "tests/support/golden_screen.h"

namespace lexorva {
namespace {

using testing::CellsChangedOutside;
using testing::PatternedBuffer;
using testing::Repeat;
using testing::RowAttributes;
using testing::RowText;

// Pack 1 holds `rows` ("pack 1 row n" padded to 76 characters), the last being
// its results row; the other packs one provision and their results row.
Catalogue SmallCatalogue(int lastRow) {
  std::string resource;
  for (int pack = 1; pack <= 9; ++pack) {
    for (int row = 0; row <= (pack == 1 ? lastRow : 1); ++row) {
      std::string text = "pack " + std::to_string(pack) + " row " + std::to_string(row);
      text.resize(76, ' ');
      resource += "\"" + text + "\",1\r";
    }
    resource += "\"fin\",1\r";
  }
  return LoadCatalogue(resource + "\x1A");
}

struct SearchFixture : testing::SearchFixture {
  using testing::SearchFixture::SearchFixture;

  void Query(std::string_view typedUtf8) {
    state.listQuery.typed = Utf8ToCp850(typedUtf8).bytes;
    state.listQuery.folded = FoldedListQuery(state.listQuery.typed);
  }
};

TEST(CatalogueSearch, FindsTheFirstMatchingEntryOfPack1) {
  struct Case {
    const char* typed;
    int entry;
  };
  const Case cases[] = {
      {"mil", 10},         {"MIL", 10},          {"jurisdicción", 12}, {"JURISDICCION", 12}, {"Jurisdiccion", 12},
      {"busqueda", 76},    {"BÚSQUEDA", 76},     {"", 0},              {"   ", 0},           {"  código penal", 10},
      {"27/12/78", 0},     {"12/85", 8},         {"LEY ORGANICA", 6},  {"ejército", 1},
  };
  for (const Case& c : cases) {
    SearchFixture f;
    f.Query(c.typed);
    EXPECT_EQ(CatalogueSearch(f.context, 1), NextStep::PositionOn(c.entry)) << c.typed;
    EXPECT_TRUE(f.screen.display.frames.empty()) << c.typed << ": no box when found";
  }
}

TEST(CatalogueSearch, NothingFoundShowsTheBoxAndGoesBackToEntry0AfterOneKey) {
  SearchFixture f;
  f.Query("zzz");
  f.keyboard.keys = {kKeyDown, 'x'};
  EXPECT_EQ(CatalogueSearch(f.context, 1), NextStep::PositionOn(0));
  ASSERT_EQ(f.screen.display.frames.size(), 1u);
  EXPECT_EQ(RowText(f.screen.display.frames[0], 12, 32, 48), "- NO LOCALIZADO -");
  EXPECT_EQ(f.keyboard.keys, std::deque<KeyCode>{'x'}) << "the box uses up exactly one key";
}

TEST(RepeatSearch, WalksForwardFromTheEntryAfterTheSelectedOne) {
  struct Case {
    const char* typed;
    int selected;
    NextStep step;
  };
  const Case cases[] = {
      {"mil", 10, NextStep::PositionOn(11)}, {"mil", 11, NextStep::PositionOn(12)},
      {"mil", 12, NextStep::PositionOn(13)}, {"mil", 13, NextStep::PositionOn(15)},
      {"mil", 0, NextStep::PositionOn(10)},  {"busqueda", 75, NextStep::PositionOn(76)},
      {"busqueda", 76, NextStep::RedrawPage()}, {"procesal", 11, NextStep::RedrawPage()},
      {"", 3, NextStep::RedrawPage()},       {"   ", 3, NextStep::RedrawPage()},
  };
  for (const Case& c : cases) {
    SearchFixture f;
    f.Query(c.typed);
    EXPECT_EQ(RepeatSearch(f.context, 1, c.selected), c.step) << c.typed << " after " << c.selected;
  }
}

TEST(RepeatSearch, BeforeAnySearchDoesNothing) {
  SearchFixture f;
  EXPECT_EQ(RepeatSearch(f.context, 1, 0), NextStep::RedrawPage());
}

// A pack whose last page holds only its results row.
TEST(CatalogueSearch, APackWhoseLastRowIsAMultipleOf13) {
  SearchFixture f(SmallCatalogue(26));
  f.Query("row 26");
  EXPECT_EQ(CatalogueSearch(f.context, 1), NextStep::PositionOn(26));
  f.Query("ROW 13");
  EXPECT_EQ(CatalogueSearch(f.context, 1), NextStep::PositionOn(13));
  f.Query("row 2");
  std::vector<int> walked;
  // Bounded, so that a search that stands still fails instead of hanging.
  for (NextStep step = CatalogueSearch(f.context, 1); step.kind == NextStep::Kind::PositionOn && walked.size() < 30;
       step = RepeatSearch(f.context, 1, step.entry)) {
    walked.push_back(step.entry);
  }
  EXPECT_EQ(walked, (std::vector<int>{2, 20, 21, 22, 23, 24, 25, 26}));
  f.Query("pack 2");
  EXPECT_EQ(CatalogueSearch(f.context, 2), NextStep::PositionOn(0));
  EXPECT_EQ(RepeatSearch(f.context, 2, 0), NextStep::PositionOn(1));
  EXPECT_EQ(RepeatSearch(f.context, 2, 1), NextStep::RedrawPage()) << "never past the pack's last row";
}

TEST(NotFoundBox, CentresTheTextWithoutItsBlanksOnColumn40) {
  struct Case {
    const char* typed;
    int column;
  };
  const Case cases[] = {
      {"x", 40},     {"ab", 39},       {"abc", 38},       {"abcd", 38},        {"abcde", 38},
      {"abcdef", 37}, {"abcdefg", 36}, {"abcdefghi", 36}, {"abcdefghijk", 34}, {"abcdefghijklm", 34},
      {"abcdefghijklmnopq", 32},       {"  abc", 38},     {"  abcdefg", 36},   {"a  b", 38},
      {"", 40},              {"   ", 40},        {"   x", 40},      {" abcdefghijklmnop", 32},
  };
  for (const Case& c : cases) EXPECT_EQ(NotFoundTextColumn(c.typed), c.column) << '"' << c.typed << '"';
}

TEST(NotFoundBox, EchoesTheTextAsTypedOnAGreenBox) {
  testing::ScreenFixture f;
  f.buffer = PatternedBuffer();
  ScriptedKeyboard keyboard{kKeyEnter};
  ShowNotFoundBox(f.screen, keyboard, Utf8ToCp850("  Milicia").bytes);
  const VideoBuffer& shown = f.display.frames.at(0);
  testing::ExpectGoldenScreen(shown, "dialogs.not_found_box");
  const std::vector<std::string> rows = {
      "█┌" + Repeat("─", 29) + "┐█",
      "█│" + Repeat("█", 10) + "  Milicia" + Repeat("█", 10) + "│█",
      "█│" + Repeat("█", 6) + "- NO LOCALIZADO -" + Repeat("█", 6) + "│█",
      "█│█Utilice abreviados de texto.│█",
      "█│" + Repeat("█", 6) + "Ej. Militar -> mil" + Repeat("█", 5) + "│█",
      "█└" + Repeat("─", 29) + "┘█",
  };
  for (int i = 0; i < 6; ++i) EXPECT_EQ(RowText(shown, 10 + i, 24, 56), rows[i]) << "row " << 10 + i;
  EXPECT_EQ(RowAttributes(shown, 10, 24, 26), "22 20 20");
  EXPECT_EQ(RowAttributes(shown, 10, 55, 56), "2A 22");
  EXPECT_EQ(RowAttributes(shown, 11, 35, 37), "22 20 20") << "the leading blanks are written too";
  EXPECT_EQ(testing::CellsNotIn(shown, 12, 32, 12, 48, 0x2F), "");
  EXPECT_EQ(testing::CellsNotIn(shown, 13, 27, 13, 54, 0x20), "");
  EXPECT_EQ(testing::CellsNotIn(shown, 14, 32, 14, 49, 0x20), "");
  EXPECT_EQ(RowAttributes(shown, 15, 25, 26), "20 2A");
  EXPECT_EQ(CellsChangedOutside(PatternedBuffer(), shown, 10, 24, 15, 56), "");
  EXPECT_TRUE(keyboard.keys.empty());
}

// The catalogue rows that the searches of pack 1 are known to find.
TEST(Folding, ThePack1RowsTheSearchesRelyOnMatch) {
  const Catalogue catalogue = LoadCatalogue(EmbeddedCatalogueResource());
  const auto all = [&](std::string_view folded) {
    std::vector<int> found;
    for (auto n = FindInCatalogue(catalogue, 1, folded, 0); n; n = FindInCatalogue(catalogue, 1, folded, *n + 1)) {
      found.push_back(*n);
    }
    return found;
  };
  const std::vector<int> mil = all("MIL");
  ASSERT_GE(mil.size(), 5u);
  EXPECT_EQ(std::vector<int>(mil.begin(), mil.begin() + 5), (std::vector<int>{10, 11, 12, 13, 15}));
  ASSERT_FALSE(all("JURISDICCION").empty());
  EXPECT_EQ(all("JURISDICCION").front(), 12);
  EXPECT_EQ(all("BUSQUEDA"), std::vector<int>{catalogue.LastRow(1)});
  EXPECT_EQ(catalogue.LastRow(1), 76);
}

}  // namespace
}  // namespace lexorva
