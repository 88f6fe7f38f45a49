/*
 * Plays scripted keys into the dialog and checks three things: the step returned, the words kept
 * in the state, and the keys left over, which tell how far the dialog went. Calls on one fixture
 * share state and files, so a second call acts as a later opening of the dialog.
 */
#include "search/consult_dialog.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "platform/error/runtime_failure.h"
#include "platform/vga/cp850.h"
#include "tests/support/key_storm.h"
#include "tests/support/screen_dump.h"
#include "tests/support/search_fixture.h"

namespace lexorva {
namespace {

using testing::Keys;
using testing::RowText;
using testing::TypedKeys;

struct ConsultFixture : testing::SearchFixture {
  NextStep Consult(int pack, std::vector<KeyCode> keys) {
    // Replaces keys an earlier call left over, so a count taken afterwards belongs to the last
    // call alone.
    keyboard.keys.assign(keys.begin(), keys.end());
    return RunConsultDialog(context, pack);
  }
};

// The full-text search ran to its result box.
bool ShowsResultBox(const VideoBuffer& shown) { return RowText(shown, 11, 27, 47) == "RESULTADO DE BUSQUEDA"; }

TEST(ConsultDialog, EscapeLeavesEverythingAsItWas) {
  ConsultFixture f;
  f.state.listQuery = {"mil", "MIL"};
  EXPECT_EQ(f.Consult(1, {kKeyDown, kKeyEscape}), NextStep::RedrawPage());
  EXPECT_EQ(f.state.listQuery.typed, "mil");
  EXPECT_TRUE(f.keyboard.keys.empty());
}

TEST(ConsultDialog, TheCatalogueScopeAsksForTheTextThenSearches) {
  ConsultFixture f;
  EXPECT_EQ(f.Consult(1, Keys({kKeyEnter}, "mil", {kKeyEnter})), NextStep::PositionOn(10));
  EXPECT_EQ(f.state.listQuery.typed, "mil");
  EXPECT_EQ(f.state.listQuery.folded, "MIL");
  // Two steps down bring the menu round to the catalogue again. END goes behind the kept "mil",
  // and "itar p" completes it.
  EXPECT_EQ(f.Consult(1, Keys({kKeyDown, kKeyDown, kKeyEnter}, "", {kKeyEnd, 'i', 't', 'a', 'r', ' ', 'p', kKeyEnter})),
            NextStep::PositionOn(13))
      << "the field opens with the text of the time before: \"militar p\" is first in entry 13";
}

// The scope is not remembered: after the texts were chosen, ENTER at once
// takes the catalogue search again.
TEST(ConsultDialog, EveryOpeningStartsOnTheCatalogueSearch) {
  ConsultFixture f;
  f.files.files = {{"0", ""}, {"1.1", ""}};
  // DOWN and ENTER choose the texts, three ENTERs leave the string fields empty, two looks follow
  // the texts "0" and "1.1", and 'x' closes the result box.
  EXPECT_EQ(f.Consult(1, {kKeyDown, kKeyEnter, kKeyEnter, kKeyEnter, kKeyEnter, kNothingTyped, kNothingTyped, 'x'}),
            NextStep::RedrawPage());
  ASSERT_TRUE(ShowsResultBox(f.screen.buffer)) << "the texts were chosen the first time";
  EXPECT_EQ(f.Consult(1, Keys({kKeyEnter}, "mil", {kKeyEnter})), NextStep::PositionOn(10));
  EXPECT_TRUE(f.keyboard.keys.empty());
  EXPECT_EQ(f.state.listQuery.folded, "MIL");
  EXPECT_EQ(f.Consult(1, {kKeySpace, kKeyEscape}), NextStep::RedrawPage());
  EXPECT_EQ(f.Consult(1, {kKeyEnter, kKeyEnter}), NextStep::PositionOn(10))
      << "after an ESC on the texts, the catalogue again, with the last text";
}

TEST(ConsultDialog, TheTextsScopeNeedsAFileOfThePack) {
  struct Case {
    std::map<std::string, std::string> files;
    bool searches;
  };
  const Case cases[] = {
      {{}, false},
      {{{"0", ""}, {"4.12", ""}, {"c:\\7.4", ""}}, false},
      {{{"0", ""}, {"12.4", ""}}, true},
  };
  for (const Case& c : cases) {
    ConsultFixture f;
    f.files.files = c.files;
    const NextStep step =
        f.Consult(4, {kKeyDown, kKeyEnter, kKeyEnter, kKeyEnter, kKeyEnter, kNothingTyped, kNothingTyped, 'x'});
    EXPECT_EQ(step, NextStep::RedrawPage());
    EXPECT_EQ(ShowsResultBox(f.screen.buffer), c.searches) << ::testing::PrintToString(c.files);
    // Both outcomes return RedrawPage, so the keys tell them apart: without a text only DOWN and
    // ENTER of the eight are used, which leaves six.
    EXPECT_EQ(f.keyboard.keys.size(), c.searches ? 0u : 6u) << ::testing::PrintToString(c.files);
  }
}

TEST(ConsultDialog, AFolderThatCannotBeListedIsARunTimeFailure) {
  ConsultFixture f;
  f.files.files = {{"0", ""}, {"12.4", ""}};
  // A text of the pack is there, so only the listing error can stop the search.
  f.files.listingError = EACCES;
  EXPECT_THROW(f.Consult(4, {kKeyDown, kKeyEnter}), RuntimeFailure) << "not taken for a pack without texts";
}

TEST(ConsultDialog, TheStringsAreKeptFoldedForTheFullTextSearch) {
  ConsultFixture f;
  f.files.files = {{"0", ""}, {"3.1", ""}};
  f.state.listQuery = {"mil", "MIL"};
  // ESC in the second field drops its 'x' and goes on to the third, which is why the middle string
  // is empty and the count is 2.
  const std::vector<KeyCode> keys =
      Keys({kKeySpace, kKeyEnter}, "régimen", {kKeyEnter, 'x', kKeyEscape, 'l', 'e', 'y', kKeyEnter, kNothingTyped, kNothingTyped, 'x'});
  EXPECT_EQ(f.Consult(1, keys), NextStep::RedrawPage());
  EXPECT_EQ(f.state.searchStrings.strings, (std::array<std::string, 3>{"REGIMEN", "", "LEY"}));
  EXPECT_EQ(f.state.searchStrings.count, 2);
  EXPECT_EQ(f.state.listQuery.typed, "mil") << "the list query is not touched";
}

}  // namespace
}  // namespace lexorva
