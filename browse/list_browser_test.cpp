/*
 * Drives the list browser with scripted keys on a recorded screen and reads the frames back as
 * text and as colour attributes. A frame is recorded when a key is awaited, so frames[n] shows
 * what n keys have led to. Browse adds the ESC that ends a run; tests that fill the keyboard
 * themselves must add it. Rows and columns count from 1, and the page area starts at row 9, so
 * line n of a page is on screen row 9 + n.
 */
#include "browse/list_browser.h"

#include <gtest/gtest.h>

#include "browse/list_screen.h"
#include "platform/vga/cp850.h"
#include "tests/support/browse_fixture.h"
#include "tests/support/key_storm.h"
#include "tests/support/golden_screen.h"

namespace lexorva {
namespace {

using testing::BrowseFixture;
using testing::CellsChangedOutside;
using testing::CellsNotIn;
using testing::FixtureCatalogue;
using testing::Joined;
using testing::Repeat;
using testing::RowAttributes;
using testing::RowText;

// Converts the entry from code page 850 to UTF-8, the encoding of the literals that RowText is
// compared with.
std::string Shown(const Catalogue& catalogue, int pack, int entry) {
  return Cp850ToUtf8(catalogue.Entry(pack, entry).text);
}

TEST(MoveSelection, KeysMoveAsTheListKeyTableSays) {
  struct Case {
    int lastRow;
    ListPosition from;
    KeyCode key;
    ListPosition to;
  };
  const Case cases[] = {
      {76, {0, 0}, kKeyUp, {0, 0}},        {76, {0, 5}, kKeyUp, {0, 4}},       {76, {1, 0}, kKeyUp, {0, 13}},
      {76, {0, 13}, kKeyDown, {1, 0}},     {76, {1, 0}, kKeyDown, {1, 1}},     {76, {0, 3}, kKeySpace, {0, 4}},
      {76, {5, 11}, kKeyDown, {5, 11}},    {76, {0, 0}, kKeyPageUp, {0, 0}},   {76, {2, 7}, kKeyPageUp, {1, 0}},
      {76, {4, 7}, kKeyPageDown, {5, 0}},  {76, {5, 3}, kKeyPageDown, {5, 3}}, {76, {3, 9}, kKeyHome, {0, 0}},
      {76, {0, 4}, kKeyEnd, {5, 0}},       {26, {1, 12}, kKeyDown, {1, 13}},   {26, {1, 13}, kKeyDown, {1, 13}},
      {26, {0, 0}, kKeyEnd, {2, 0}},       {26, {1, 0}, kKeyPageDown, {2, 0}}, {26, {2, 0}, kKeyUp, {1, 13}},
      {0, {0, 0}, kKeyDown, {0, 0}},       {0, {0, 0}, kKeyEnd, {0, 0}},       {11, {0, 11}, kKeyDown, {0, 11}},
      {76, {0, 6}, kKeyPageUp, {0, 6}},    {76, {5, 0}, kKeyPageDown, {5, 0}}, {76, {0, 13}, kKeyPageUp, {0, 13}},
      {76, {1, 0}, kKeyHome, {0, 0}},      {76, {5, 9}, kKeyEnd, {5, 0}},      {76, {1, 5}, kKeySpace, {1, 6}},
  };
  for (const Case& c : cases) {
    ListPosition position = c.from;
    EXPECT_TRUE(MoveSelection(position, c.key, c.lastRow));
    EXPECT_EQ(position, c.to) << "lastRow " << c.lastRow << ", from (" << c.from.listPage << ", " << c.from.listLine
                              << "), key " << std::hex << c.key;
  }
  // A key that is not a movement key must leave the position alone, because the browser then goes
  // on to test the same key for its other meanings.
  ListPosition unchanged{1, 2};
  EXPECT_FALSE(MoveSelection(unchanged, 'x', 76));
  EXPECT_FALSE(MoveSelection(unchanged, kKeyLeft, 76));
  EXPECT_EQ(unchanged, (ListPosition{1, 2}));
}

// Entry 13 could also be shown as {0, 13}; the division picks {1, 0}. Entry 76 is 5 * 13 + 11,
// hence {5, 11}.
TEST(ListPosition, AFoundEntryLandsOnTheFirst13RowsOfItsPage) {
  EXPECT_EQ(ListPosition::On(13), (ListPosition{1, 0}));
  EXPECT_EQ(ListPosition::On(76), (ListPosition{5, 11}));
  EXPECT_EQ(ListPosition::On(12), (ListPosition{0, 12}));
}

TEST(ListScreen, FrameTitleDateAndLegend) {
  BrowseFixture f;
  const VideoBuffer& shown = f.Browse(4, {}).front();
  EXPECT_EQ(RowText(shown, 2, 6, 27), "LEXORVA 98  PACK - 4 -");
  // An attribute is a hexadecimal byte with the background in the high digit and the text colour
  // in the low one: 30 is black on cyan, 3F white on cyan.
  EXPECT_EQ(RowAttributes(shown, 2, 23, 27), "30 3F 3F 3F 30") << "the number in white between black";
  EXPECT_EQ(RowText(shown, 2, 35, 76), "█▓" + Repeat("▒", 38) + "▓█");
  EXPECT_EQ(RowText(shown, 5, 55, 80), "──05 de marzo de 1.998───┐") << "the date ends in column 76";
  EXPECT_EQ(RowAttributes(shown, 5, 56, 58), "78 7F 7F");
  EXPECT_EQ(RowText(shown, 7, 1, 80),
            "││ FECHA  ││ EXTRACTO DEL ASUNTO                     ││ RANGO      ││ NUM/AÑO ││");
  EXPECT_EQ(RowText(shown, 24, 1, 80),
            "  Av/Re Pág.│ ENTER-abrir texto │ C-consulta │ R-repetir consulta │ I-imprimir ▄");
  EXPECT_EQ(RowAttributes(shown, 24, 2, 16), "97 9E 9E 97 9E 9E 97 97 97 97 97 9F 97 9E 9E");
  EXPECT_EQ(RowAttributes(shown, 24, 67, 70), "9F 97 9E 97");
  EXPECT_EQ(RowText(shown, 25, 1, 80), "  " + Repeat("▀", 78));
  EXPECT_EQ(CellsNotIn(shown, 25, 3, 25, 80, 0x78), "");
  EXPECT_EQ(shown.Attribute(24, 80), 0x78);
  EXPECT_EQ(RowText(shown, 23, 1, 4), "└───");
  EXPECT_EQ(RowAttributes(shown, 23, 1, 2), "78 7F");
  testing::ExpectGoldenScreen(shown, "list.pack4_first_page");
}

TEST(ListScreen, FirstPageOfPack1InStripesWithEntry0Highlighted) {
  BrowseFixture f;
  const VideoBuffer& shown = f.Browse(1, {}).front();
  EXPECT_EQ(RowText(shown, 23, 66, 78), " Pág.: 1 / 6 ");
  EXPECT_EQ(RowAttributes(shown, 23, 66, 78), "7E 7E 7E 7E 7E 7E 7F 7F 7F 7F 7E 7E 7E");
  for (int i = 0; i < 14; ++i) {
    EXPECT_EQ(RowText(shown, 9 + i, 2, 78), Joined({" ", Shown(f.catalogue, 1, i)})) << "row " << i;
    // The highlight replaces the stripe of its row. The other rows alternate by their line on the
    // page: F0 on even lines, 70 on odd ones.
    const std::uint8_t stripe = i == 0 ? 0x0F : i % 2 == 0 ? 0xF0 : 0x70;
    EXPECT_EQ(CellsNotIn(shown, 9 + i, 2, 9 + i, 78, stripe), "") << "row " << i;
  }
  testing::ExpectGoldenScreen(shown, "list.pack1_first_page");
}

TEST(ListBrowser, DownOnThe14thRowFlipsThePageOnTheSameEntry) {
  BrowseFixture f;
  // Thirteen Downs reach entry 13 on row 22, the fourteenth flips the page without changing the
  // entry, and the fifteenth moves to entry 14. Two Ups undo the last two steps. With the ESC that
  // makes 18 keys, hence 18 frames.
  for (int i = 0; i < 15; ++i) f.keyboard.keys.push_back(kKeyDown);
  f.keyboard.keys.insert(f.keyboard.keys.end(), {kKeyUp, kKeyUp, kKeyEscape});
  RunListBrowser(f.context, 1);
  const auto& frames = f.screen.display.frames;
  ASSERT_EQ(frames.size(), 18u);
  const VideoBuffer& on13 = frames[13];
  EXPECT_EQ(RowText(on13, 22, 2, 78), Joined({" ", Shown(f.catalogue, 1, 13)}));
  EXPECT_EQ(on13.Attribute(22, 2), 0x0F);
  const VideoBuffer& flipped = frames[14];
  EXPECT_EQ(RowText(flipped, 23, 66, 78), " Pág.: 2 / 6 ");
  EXPECT_EQ(RowText(flipped, 9, 2, 78), Joined({" ", Shown(f.catalogue, 1, 13)}));
  EXPECT_EQ(flipped.Attribute(9, 2), 0x0F);
  testing::ExpectGoldenScreen(flipped, "list.pack1_second_page");
  EXPECT_EQ(frames[15].Attribute(10, 2), 0x0F) << "the next Down highlights entry 14";
  EXPECT_EQ(frames[16].Attribute(9, 2), 0x0F);
  const VideoBuffer& back = frames[17];
  EXPECT_EQ(back.Attribute(22, 2), 0x0F) << "Up on the first row shows entry 13 on the previous page's 14th row";
  EXPECT_EQ(RowText(back, 23, 66, 78), " Pág.: 1 / 6 ");
}

TEST(ListBrowser, EndShowsTheFirstRowOfTheLastPage) {
  BrowseFixture f;
  // End goes to 5 * 13 = 65, the first entry of the last page, not to the last entry. Entries 65
  // to 76 fill rows 9 to 20, which leaves rows 21 and 22 blank but still striped.
  const VideoBuffer& shown = f.Browse(1, {kKeyEnd}).back();
  EXPECT_EQ(RowText(shown, 23, 66, 78), " Pág.: 6 / 6 ");
  EXPECT_EQ(RowText(shown, 9, 2, 78), Joined({" ", Shown(f.catalogue, 1, 65)}));
  EXPECT_EQ(shown.Attribute(9, 2), 0x0F);
  EXPECT_EQ(RowText(shown, 20, 2, 78), Joined({" ", Shown(f.catalogue, 1, 76)}));
  EXPECT_EQ(RowText(shown, 21, 2, 78), std::string(77, ' ')) << "rows past the last entry stay blank";
  EXPECT_EQ(RowText(shown, 22, 2, 78), std::string(77, ' '));
  EXPECT_EQ(CellsNotIn(shown, 22, 2, 22, 78, 0x70), "");
  testing::ExpectGoldenScreen(shown, "list.pack1_last_page");
}

TEST(ListBrowser, APackWhoseLastRowIsAMultipleOf13EndsOnAPageOfOneEntry) {
  // Entry 26 is the last row and also 2 * 13, so it is shown twice: as the 14th row of page 2 and
  // alone on page 3. Page Up from there lands on the first row of page 2, entry 13.
  BrowseFixture f(FixtureCatalogue({26, 1, 1, 1, 1, 1, 1, 1, 1}));
  const auto& frames = f.Browse(1, {kKeyPageDown, kKeyPageDown, kKeyPageUp});
  EXPECT_EQ(RowText(frames[1], 22, 3, 14), "pack 1 row 2") << "the 14th row of page 2 is the results row";
  EXPECT_EQ(RowText(frames[2], 23, 66, 78), " Pág.: 3 / 3 ");
  EXPECT_EQ(RowText(frames[2], 9, 3, 14), "pack 1 row 2");
  EXPECT_EQ(frames[2].Attribute(9, 2), 0x0F);
  for (int row = 10; row <= 22; ++row) EXPECT_EQ(RowText(frames[2], row, 2, 78), std::string(77, ' ')) << row;
  EXPECT_EQ(RowText(frames[3], 9, 3, 15), "pack 1 row 13");
}

TEST(ListScreen, PageIndicatorWritesThePageAndTheCountEachInItsColour) {
  struct Case {
    int lastRow;
    std::vector<KeyCode> keys;
    int lastColumn;
    const char* shown;  // row 23 from column 66
    const char* attributes;
  };
  // The page count is lastRow / 13 + 1: 76 gives 6, 0 gives 1 and 130 gives 11. The text always
  // starts at column 66, so two-digit numbers push its end from column 78 to 80. White covers the
  // page number and the slash, yellow the label and the count.
  const Case cases[] = {
      {76, {}, 78, " Pág.: 1 / 6 ", "7E 7E 7E 7E 7E 7E 7F 7F 7F 7F 7E 7E 7E"},
      {76, {kKeyEnd}, 78, " Pág.: 6 / 6 ", "7E 7E 7E 7E 7E 7E 7F 7F 7F 7F 7E 7E 7E"},
      {0, {}, 78, " Pág.: 1 / 1 ", "7E 7E 7E 7E 7E 7E 7F 7F 7F 7F 7E 7E 7E"},
      {130, {kKeyEnd}, 80, " Pág.: 11 / 11 ", "7E 7E 7E 7E 7E 7E 7F 7F 7F 7F 7F 7E 7E 7E 7E"},
  };
  for (const Case& c : cases) {
    BrowseFixture f(FixtureCatalogue({c.lastRow, 1, 1, 1, 1, 1, 1, 1, 1}));
    f.keyboard.keys.assign(c.keys.begin(), c.keys.end());
    f.keyboard.keys.push_back(kKeyEscape);
    RunListBrowser(f.context, 1);
    const VideoBuffer& shown = f.screen.display.frames.back();
    EXPECT_EQ(RowText(shown, 23, 66, c.lastColumn), c.shown) << "lastRow " << c.lastRow;
    EXPECT_EQ(RowAttributes(shown, 23, 66, c.lastColumn), c.attributes) << "lastRow " << c.lastRow;
  }
}

// A keyboard that writes a mark in the screen's first cell as it hands out one
// chosen key: whatever redraws the whole screen after that key wipes it.
class MarkingKeyboard final : public Keyboard {
 public:
  // Keeps a reference to the buffer, which must outlive the keyboard. markAt counts from 0, so 0
  // marks the screen as the first key is handed out.
  MarkingKeyboard(VideoBuffer& buffer, const std::vector<KeyCode>& script, std::size_t markAt)
      : buffer_(buffer), keys_(script.begin(), script.end()), markAt_(markAt) {}
  std::optional<KeyCode> Poll() override {
    if (keys_.empty()) return std::nullopt;
    // The mark is written before the key is returned, so it is already on the screen when the
    // browser acts on that key. Marking later could miss the redraw under test.
    if (handedOut_++ == markAt_) buffer_.SetCharacter(1, 1, 'M');
    const KeyCode key = keys_.front();
    keys_.pop_front();
    return key;
  }
  void AwaitInput(unsigned) override {
    // A script that runs out throws instead of waiting, so a browser that asks for more keys than
    // expected fails the test rather than hanging it.
    if (keys_.empty()) throw ScriptedKeyboard::Exhausted();
  }

 private:
  VideoBuffer& buffer_;
  std::deque<KeyCode> keys_;
  std::size_t markAt_;
  std::size_t handedOut_ = 0;
};

TEST(ListBrowser, DialogsRepaintOnlyThePageAreaAndTheViewerTheWholeScreen) {
  // Pack 1 holds entry 0, entry 1 (its text "1.1" absent) and the results entry 2.
  struct Case {
    const char* what;
    std::vector<KeyCode> keys;  // then ESC
    std::size_t markAt;         // the key that starts what is looked at
    // Whether the report file exists, which decides if the results entry opens the viewer or shows
    // a note.
    bool report;
    // Whether the mark must be gone at the end, which also means that one program was run.
    bool wholeScreen;
  };
  // Keys after the marked one close the dialog or note it opened. In the missing text case, for
  // example, key 1 is the ENTER that brings up the note and the x dismisses it.
  const Case cases[] = {
      {"a cursor key", {kKeyDown}, 0, false, false},
      {"a key without a meaning", {'x'}, 0, false, false},
      {"R before any search", {'r'}, 0, false, false},
      {"the consult dialog left with ESC", {'c', kKeyEscape}, 0, false, false},
      {"the note on a missing text", {kKeyDown, kKeyEnter, 'x'}, 1, false, false},
      {"the note on the results entry without a report", {kKeyDown, kKeyDown, kKeyEnter, kKeyUp}, 2, false, false},
      {"the viewer on entry 0", {kKeyEnter}, 0, false, true},
      {"the viewer on the report", {kKeyDown, kKeyDown, kKeyEnter}, 2, true, true},
  };
  for (const Case& c : cases) {
    BrowseFixture f(FixtureCatalogue({2, 1, 1, 1, 1, 1, 1, 1, 1}));
    if (c.report) f.files.files = {{"c:\\resulta.log", "x"}};
    std::vector<KeyCode> script = c.keys;
    script.push_back(kKeyEscape);
    MarkingKeyboard keyboard(f.screen.buffer, script, c.markAt);
    // The devices are put together by hand so that the marking keyboard takes the place of the
    // fixture's own; the rest is still the fixture's, which is why its frames and runner can be
    // checked below.
    Devices devices{f.screen.screen, keyboard, f.runner, f.files, f.screen.clock, f.printer};
    BrowseContext context{devices, f.catalogue, f.startDate, f.search};
    RunListBrowser(context, 1);
    const VideoBuffer& last = f.screen.display.frames.back();
    // Column 1 of row 1 lies outside the page area, so a page redraw leaves the M standing and a
    // full redraw blanks it. The title is checked as well, since it must be there in both cases.
    EXPECT_EQ(RowText(last, 1, 1, 1), c.wholeScreen ? " " : "M") << c.what;
    EXPECT_EQ(RowText(last, 2, 6, 27), "LEXORVA 98  PACK - 1 -") << c.what;
    EXPECT_EQ(f.runner.calls.size(), c.wholeScreen ? 1u : 0u) << c.what;
  }
}

TEST(ListBrowser, IPrintsTheSelectedTextAndThePageComesBackAsItWas) {
  BrowseFixture f;
  // Two Downs select entry 2 of pack 1, whose text is the file 2.1.
  f.files.files = {{"2.1", "segundo\r\n"}};
  // The x is typed while the line prints, and used up.
  const auto& frames = f.Browse(1, {kKeyDown, kKeyDown, 'i', kKeyEnter, 'x'});
  EXPECT_EQ(f.printer.received, "segundo\r\n");
  ASSERT_EQ(frames.size(), 6u) << "the list, twice moved, the box, printing, the list again";
  // The rectangle of zeros covers no cell, as cells count from 1, so the whole screen is compared
  // with the page shown before the box opened.
  EXPECT_EQ(CellsChangedOutside(frames[2], frames.back(), 0, 0, 0, 0), "");
}

TEST(ListBrowser, IOnTheResultsEntryPrintsNothingAndShowsNoBox) {
  BrowseFixture f(FixtureCatalogue({2, 1, 1, 1, 1, 1, 1, 1, 1}));
  f.files.files = {{"c:\\resulta.log", "informe\r\n"}};
  // Entry 2 is the last row of this pack, the results entry. The Up then moves from row 11 to row
  // 10; had a box used that key, the highlight would still be on row 11.
  const auto& frames = f.Browse(1, {kKeyDown, kKeyDown, 'I', kKeyUp});
  EXPECT_EQ(f.printer.printoutsBegun, 0);
  EXPECT_EQ(frames.back().Attribute(10, 2), 0x0F) << "the Up after I moved the selection: no box took it";
}

TEST(ListBrowser, ESCInThePrinterErrorDialogLeavesTheListForTheMainScreen) {
  BrowseFixture f;
  f.files.files = {{"0", "uno\r\n"}};
  // The fault strikes once two bytes have been accepted, so the printer holds "un" out of "uno".
  f.printer.faults = {{2, PrinterStatus::OutOfPaper}};
  f.Browse(1, {'I', kKeyEnter, kKeyEscape});
  EXPECT_EQ(f.printer.received, "un");
  // The ESC typed in the dialog already ended the browser, so the one Browse added was not read.
  // An empty queue would mean that the list had gone on waiting for keys.
  EXPECT_EQ(f.keyboard.keys.size(), 1u) << "the list's own ESC is left";
}

TEST(ListBrowser, KeysWithoutAMeaningLeaveTheSelection) {
  BrowseFixture f;
  const auto& frames = f.Browse(2, {kKeyDown, 'x', 'q', kKeyLeft, kKeyInsert, kKeyDelete});
  // frames[1] is the page after Down, with entry 1 on row 10. The frames from 2 on follow the keys
  // without a meaning, and the highlight must stay on that row in all of them.
  for (std::size_t i = 2; i < frames.size(); ++i) EXPECT_EQ(frames[i].Attribute(10, 2), 0x0F) << "key " << i;
  EXPECT_TRUE(f.runner.calls.empty());
}

}  // namespace
}  // namespace lexorva
