// C and R in the list: the consult dialog and the catalogue searches, seen
// through the page that the browser shows afterwards.

#include <algorithm>

#include <gtest/gtest.h>

#include "browse/list_browser.h"
#include "platform/vga/cp850.h"
#include "tests/support/browse_fixture.h"
#include "tests/support/key_storm.h"
#include "tests/support/golden_screen.h"

namespace lexorva {
namespace {

using testing::BrowseFixture;
using testing::FixtureCatalogue;
using testing::Keys;
using testing::RowText;
using testing::TypedKeys;
using testing::operator+;

// A catalogue search for `typed` from the list: C, ENTER on the catalogue scope, the text, ENTER.
std::vector<KeyCode> SearchFor(std::string_view typed) { return Keys({'c', kKeyEnter}, typed, {kKeyEnter}); }

struct Shown {
  std::string indicator;  // " Pág.: p / n "
  int highlightedRow;     // screen row of the highlight, 9..22
  std::string line;       // the highlighted line, columns 3 to 78
};

// Finds the highlight by its colour in column 2 of the page rows. highlightedRow stays 0 and the
// line empty when no row has it. The indicator is read up to column 78, which suits page numbers
// and counts of one digit.
Shown ShownPage(const VideoBuffer& frame) {
  Shown shown{RowText(frame, 23, 66, 78), 0, ""};
  for (int row = 9; row <= 22; ++row) {
    if (frame.Attribute(row, 2) == 0x0F) shown = {shown.indicator, row, RowText(frame, row, 3, 78)};
  }
  return shown;
}

std::string Line(const Catalogue& catalogue, int pack, int entry) {
  return Cp850ToUtf8(catalogue.Entry(pack, entry).text);
}

// Runs the browser on pack 1 with the keys and returns the page shown after
// each of them (the frame on which the next key was awaited).
struct SearchRun {
  // The whole run happens in the constructor, so a test inspects a browser that has already
  // returned. The ESC is added here and must not be in the keys, unless a dialog is to take one of
  // its own.
  explicit SearchRun(std::vector<KeyCode> keys, Catalogue catalogue = LoadCatalogue(EmbeddedCatalogueResource()),
                     int pack = 1)
      : f(std::move(catalogue)) {
    f.keyboard.keys.assign(keys.begin(), keys.end());
    f.keyboard.keys.push_back(kKeyEscape);
    RunListBrowser(f.context, pack);
  }
  // The last frame was recorded while the closing ESC was awaited, so it shows the effect of the
  // last key of the script.
  Shown Last() const { return ShownPage(f.screen.display.frames.back()); }
  BrowseFixture f;
};

TEST(ListSearch, MilSelectsEntry10AndRWalksTheNextMatches) {
  SearchRun run(SearchFor("mil") + Keys({'r', 'R', 'r', 'R'}));
  const auto& frames = run.f.screen.display.frames;
  // The last five frames are the page after the search and after each of the four R keys. Counting
  // from the end keeps the frames of the dialog and of the typing out of the sum.
  const std::size_t found = frames.size() - 5;
  struct Step {
    const char* indicator;
    int row, entry;
  };
  // Entry 13 appears as page 2, row 9, although it would also fit on row 22 of page 1, because a
  // found entry is placed by division. Entry 15 is 13 + 2, hence row 11; entry 14 does not match
  // and is skipped.
  const Step steps[] = {
      {" Pág.: 1 / 6 ", 19, 10}, {" Pág.: 1 / 6 ", 20, 11}, {" Pág.: 1 / 6 ", 21, 12},
      {" Pág.: 2 / 6 ", 9, 13},  {" Pág.: 2 / 6 ", 11, 15},
  };
  for (std::size_t i = 0; i < 5; ++i) {
    const Shown shown = ShownPage(frames[found + i]);
    EXPECT_EQ(shown.indicator, steps[i].indicator) << "step " << i;
    EXPECT_EQ(shown.highlightedRow, steps[i].row) << "step " << i;
    EXPECT_EQ(shown.line, Line(run.f.catalogue, 1, steps[i].entry)) << "step " << i;
  }
  EXPECT_EQ(run.f.search.listQuery.typed, "mil");
}

TEST(ListSearch, FoundEntriesOfPack1) {
  struct Case {
    const char* typed;
    const char* indicator;
    int row, entry;
  };
  const Case cases[] = {
      {"jurisdicción", " Pág.: 1 / 6 ", 21, 12}, {"JURISDICCION", " Pág.: 1 / 6 ", 21, 12},
      {"Jurisdiccion", " Pág.: 1 / 6 ", 21, 12}, {"busqueda", " Pág.: 6 / 6 ", 20, 76},
      {"", " Pág.: 1 / 6 ", 9, 0},               {"  ", " Pág.: 1 / 6 ", 9, 0},
  };
  for (const Case& c : cases) {
    // The first three keys move the selection to entry 27. Entry 12 lies before it, so a search
    // that merely ran on from the selection would miss it, and the return to entry 0 becomes
    // visible.
    SearchRun run(Keys({kKeyPageDown, kKeyPageDown, kKeyDown}) + SearchFor(c.typed));
    const Shown shown = run.Last();
    EXPECT_EQ(shown.indicator, c.indicator) << c.typed;
    EXPECT_EQ(shown.highlightedRow, c.row) << c.typed;
    EXPECT_EQ(shown.line, Line(run.f.catalogue, 1, c.entry)) << c.typed;
  }
}

TEST(ListSearch, ATextThatIsNowhereShowsTheBoxThenTheFirstPage) {
  SearchRun run(Keys({kKeyPageDown, kKeyPageDown}) + SearchFor("xyzzy") + Keys({kKeyDown}));
  const auto& frames = run.f.screen.display.frames;
  // The last frame but one is the box, shown while the Down was awaited. That key closes the box;
  // had it reached the list too, the highlight would be on row 10 instead of 9.
  const VideoBuffer& box = frames[frames.size() - 2];
  EXPECT_EQ(RowText(box, 11, 38, 42), "xyzzy");
  EXPECT_EQ(RowText(box, 12, 32, 48), "- NO LOCALIZADO -");
  testing::ExpectGoldenScreen(box, "list.not_found_box");
  const Shown after = run.Last();
  EXPECT_EQ(after.indicator, " Pág.: 1 / 6 ");
  EXPECT_EQ(after.highlightedRow, 9) << "the key that closes the box is used up";
  EXPECT_EQ(after.line, Line(run.f.catalogue, 1, 0));
}

TEST(ListSearch, RDoesNothingBeforeASearchOrAfterTheLastMatch) {
  struct Case {
    const char* what;
    std::vector<KeyCode> keys;
    int row;
    int entry;
  };
  // In the last case the blank search goes to entry 0 and the Down to entry 1, where R must leave
  // it: a search with blanks gives R nothing to repeat.
  const Case cases[] = {
      {"before any search", Keys({kKeyDown, 'r'}), 10, 1},
      {"after the last match", SearchFor("busqueda") + Keys({'r'}), 20, 76},
      {"after a search with blanks", Keys({kKeyDown}) + SearchFor("   ") + Keys({kKeyDown, 'r'}), 10, 1},
  };
  for (const Case& c : cases) {
    SearchRun run(c.keys);
    EXPECT_EQ(run.Last().highlightedRow, c.row) << c.what;
    EXPECT_EQ(run.Last().line, Line(run.f.catalogue, 1, c.entry)) << c.what;
  }
}

TEST(ListSearch, ConsultThenEscLeavesTheListWhereItWas) {
  SearchRun run(Keys({kKeyPageDown, kKeyDown, kKeyDown, 'C', kKeyDown, kKeyEscape}));
  const auto& frames = run.f.screen.display.frames;
  // Four frames from the end is the page on which the C was awaited; after it come the dialog, the
  // dialog after Down, and the page again.
  const VideoBuffer& before = frames[frames.size() - 4];
  const VideoBuffer& after = frames.back();
  EXPECT_EQ(testing::DumpScreen(after), testing::DumpScreen(before));
  EXPECT_EQ(after.Bytes(), before.Bytes()) << "the page area is repainted in full";
}

TEST(ListSearch, AFoundEntryIsShownOnTheFirst13RowsOfItsPage) {
  // Entry 13 is the 14th row of page 1; found, it is the first row of page 2.
  SearchRun run(SearchFor("pack 1 row 13"), FixtureCatalogue({26, 1, 1, 1, 1, 1, 1, 1, 1}));
  EXPECT_EQ(run.Last().indicator, " Pág.: 2 / 3 ");
  EXPECT_EQ(run.Last().highlightedRow, 9);
  SearchRun last(SearchFor("row 26"), FixtureCatalogue({26, 1, 1, 1, 1, 1, 1, 1, 1}));
  EXPECT_EQ(last.Last().indicator, " Pág.: 3 / 3 ");
  EXPECT_EQ(last.Last().highlightedRow, 9);
  // Page 3 holds entry 26 alone, so the row below it is blank.
  EXPECT_EQ(RowText(last.f.screen.display.frames.back(), 10, 2, 78), std::string(77, ' '));
}

TEST(ListSearch, TheQueryOutlivesTheChangeOfPack) {
  BrowseFixture f;
  const std::vector<KeyCode> first = SearchFor("ley");
  f.keyboard.keys.assign(first.begin(), first.end());
  f.keyboard.keys.push_back(kKeyEscape);
  RunListBrowser(f.context, 1);
  // Both runs share one fixture, and with it the search state that keeps the query. Clearing the
  // frames lets the indices below count from the start of the second run.
  f.screen.display.frames.clear();
  f.keyboard.keys = {'r', 'c', kKeyEnter, kKeyEscape, kKeyEscape};
  RunListBrowser(f.context, 2);
  const auto& frames = f.screen.display.frames;
  // Entry 1 of pack 2 is "Ley de Enjuiciamiento Criminal".
  EXPECT_EQ(ShownPage(frames[1]).line, Line(f.catalogue, 2, 1)) << "R repeats the search in the new pack";
  EXPECT_EQ(RowText(frames[3], 13, 41, 57), "ley" + std::string(14, ' ')) << "the field opens with the last text";
}

TEST(ListSearch, TheTextsScopeWithoutTextsGoesBackToThePage) {
  // Down in the dialog picks the texts scope. With no texts to search, ENTER leads straight back
  // to the list, so the last Down moves the highlight from row 10 to row 11.
  SearchRun without(Keys({kKeyDown, 'c', kKeyDown, kKeyEnter, kKeyDown}));
  EXPECT_EQ(without.Last().highlightedRow, 11) << "the next key moved the list";
}

TEST(ListSearch, TheTextsScopeAsksForTheStringsWhenThePackHasTexts) {
  BrowseFixture f;
  f.files.files = {{"0", ""}, {"2.1", ""}};
  const std::vector<KeyCode> keys =
      Keys({kKeyDown, 'c', kKeyUp, kKeyEnter}, "régimen", {kKeyEnter, kKeyEnter, kKeyEnter, kNothingTyped, kNothingTyped, 'x'});
  f.keyboard.keys.assign(keys.begin(), keys.end());
  f.keyboard.keys.push_back(kKeyEscape);
  RunListBrowser(f.context, 1);
  const auto& frames = f.screen.display.frames;
  // The box is looked for in all the frames, so the test does not depend on how many the search
  // draws before it.
  EXPECT_TRUE(std::any_of(frames.begin(), frames.end(), [](const VideoBuffer& shown) {
    return RowText(shown, 11, 27, 47) == "RESULTADO DE BUSQUEDA";
  })) << "the search ran to its result box";
  EXPECT_EQ(ShownPage(frames.back()).highlightedRow, 10) << "back on the page, the selection kept";
  // The string is kept in capitals without its accent, and the ENTERs on the empty fields add
  // nothing to the count.
  EXPECT_EQ(f.search.searchStrings.strings[0], "REGIMEN");
  EXPECT_EQ(f.search.searchStrings.count, 1);
}

}  // namespace
}  // namespace lexorva
