/*
 * Feeds scripted keys to the list browser and checks what opening an entry leads to: the viewer's
 * command line, the variables it finds, the look of the screen, or a note shown instead.
 * BrowseFixture holds the file table, the key queue, a runner that records its calls and the
 * screen, so a test fills these in, browses and reads them back. In the frames Browse returns,
 * frames[n] is the screen while the key with index n is awaited. The onRun hook acts while the
 * viewer would be running, the moment to look at the screen or to change state for later runs.
 */
#include "browse/open_entry.h"

#include <gtest/gtest.h>

#include "handover/search_words.h"
#include "handover/vga_state.h"
#include "platform/vga/cp850.h"
#include "tests/support/browse_fixture.h"
#include "tests/support/golden_screen.h"

namespace lexorva {
namespace {

using testing::BrowseFixture;
using testing::CellsNotIn;
using testing::RowText;

// The value the viewer of `call` finds for the search words; none when they
// were kept from it.
std::optional<std::string> SearchWordsFoundBy(const RecordingRunner::Call& call) {
  // at() throws when the runner recorded no such variable, so nullopt means that the variable was
  // recorded as having no value.
  return call.variables.at(kSearchWordsVariable);
}

// The VGA state the viewer of `call` finds.
std::optional<VgaState> VgaStateFoundBy(const RecordingRunner::Call& call) {
  const std::optional<std::string>& value = call.variables.at(kVgaStateVariable);
  // DecodeVgaState takes a C string, so a variable without a value has to become nullopt before
  // c_str() is reached.
  return value ? DecodeVgaState(value->c_str()) : std::nullopt;
}

// Has to be copied while the viewer runs, since RunViewer puts the program palette back as soon as
// Run returns.
struct LookAtRun {
  bool blinkEnabled;
  DacColour register1;
};

// Entry e of pack p opens file e.p: twelve Downs from entry 0 in pack 3 give 12.3. Entry 0 gives
// plain 0 in packs 3 and 7 alike, and the last row gives the report's path.
TEST(OpenEntry, CommandLinesForEachKindOfEntry) {
  struct Case {
    int pack;
    std::vector<KeyCode> keys;  // to reach the entry, before ENTER
    std::string commandLine;
  };
  const Case cases[] = {
      {3, {}, "vuv 0"},
      {7, {}, "vuv 0"},
      {3, {kKeyDown, kKeyDown, kKeyDown, kKeyDown, kKeyDown, kKeyDown, kKeyDown, kKeyDown, kKeyDown, kKeyDown,
           kKeyDown, kKeyDown},
       "vuv 12.3"},
      {2, {kKeyPageDown, kKeyDown}, "vuv 14.2"},
      {5, {kKeyEnd, kKeyPageDown, kKeyDown, kKeyDown, kKeyDown, kKeyDown, kKeyDown, kKeyDown, kKeyDown, kKeyDown,
           kKeyDown, kKeyDown, kKeyDown, kKeyDown, kKeyDown},
       "vuv c:\\resulta.log"},
  };
  for (const Case& c : cases) {
    BrowseFixture f;
    // File 0 is not in the table, yet the first two cases still run the viewer: openEntry checks
    // for a text's file just when the entry is not 0.
    f.files.files = {{"12.3", "x"}, {"14.2", "x"}, {"c:\\resulta.log", "x"}};
    f.keyboard.keys.assign(c.keys.begin(), c.keys.end());
    f.keyboard.keys.push_back(kKeyEnter);
    f.keyboard.keys.push_back(kKeyEscape);
    RunListBrowser(f.context, c.pack);
    // Fatal, because calls[0] below would be out of range if nothing had run; it ends the whole
    // test, so later cases are then not tried.
    ASSERT_EQ(f.runner.calls.size(), 1u) << c.commandLine;
    EXPECT_EQ(f.runner.calls[0].commandLine, c.commandLine);
    EXPECT_EQ(f.runner.calls[0].terminal, ChildTerminal::HandedOver);
  }
}

// The viewer lands on the words of the run's last full-text search in a
// text; before any search, and in the report, it is given none.
TEST(OpenEntry, TextsOpenOnTheWordsOfTheLastFullTextSearch) {
  BrowseFixture f;
  f.files.files = {{"c:\\resulta.log", "x"}, {"1.9", "x"}};
  // RunViewer hands the words over before it calls Run, so what the hook sets during the first run
  // is too late for that run and is found by the later ones.
  f.runner.onRun = [&f](std::string_view) { f.search.searchStrings = {{"REGIMEN", "", "C\x80" "DIGO"}, 2}; };
  f.Browse(9, {kKeyEnter, kKeyDown, kKeyEnter, kKeyEnd, kKeyDown, kKeyDown, kKeyDown, kKeyDown, kKeyDown, kKeyDown,
               kKeyDown, kKeyEnter, kKeyHome, kKeyEnter});
  ASSERT_EQ(f.runner.calls.size(), 4u);
  EXPECT_EQ(SearchWordsFoundBy(f.runner.calls[0]), std::nullopt) << "before any search";
  EXPECT_EQ(f.runner.calls[1].commandLine, "vuv 1.9");
  // The empty middle string is dropped and the other two are joined by one space. The literal is
  // split after \x80 because D is a hex digit and would be read as part of the escape.
  EXPECT_EQ(SearchWordsFoundBy(f.runner.calls[1]), "REGIMEN C\x80" "DIGO");
  EXPECT_EQ(f.runner.calls[2].commandLine, "vuv c:\\resulta.log");
  // The search strings are still set at this point. For the report RunViewer hands over an empty
  // list, which must also clear the words left from the run before.
  EXPECT_EQ(SearchWordsFoundBy(f.runner.calls[2]), std::nullopt);
  EXPECT_EQ(f.runner.calls[3].commandLine, "vuv 0");
  // Home leads back to entry 0, which found no words in the first run and finds them now: the
  // words are taken afresh at each opening.
  EXPECT_EQ(SearchWordsFoundBy(f.runner.calls[3]), "REGIMEN C\x80" "DIGO");
}

TEST(OpenEntry, TextsOpenInTheStandardLookAndTheReportInTheProgramLook) {
  BrowseFixture f;
  f.files.files = {{"c:\\resulta.log", "x"}};
  std::vector<LookAtRun> looks;
  f.runner.onRun = [&](std::string_view) { looks.push_back({f.screen.buffer.blinkEnabled, f.screen.buffer.dac[1]}); };
  f.Browse(9, {kKeyEnter, kKeyEnd, kKeyDown, kKeyDown, kKeyDown, kKeyDown, kKeyDown, kKeyDown, kKeyDown, kKeyEnter});
  ASSERT_EQ(looks.size(), 2u);
  EXPECT_TRUE(looks[0].blinkEnabled);
  EXPECT_EQ(looks[0].register1, (DacColour{0, 0, 38}));
  // The report runs after a text, so this also shows that the standard palette of the first run
  // did not stay on.
  EXPECT_FALSE(looks[1].blinkEnabled);
  EXPECT_EQ(looks[1].register1, (DacColour{33, 33, 58}));
  EXPECT_FALSE(f.screen.buffer.blinkEnabled) << "the program's look comes back after every viewer call";
  EXPECT_EQ(f.screen.buffer.dac[1], (DacColour{33, 33, 58}));
}

// The state is taken from the buffer after the palette is chosen. In the other order the text's
// viewer would be told the list's look, blink off and {33, 33, 58}.
TEST(OpenEntry, TheViewerIsHandedTheLookItStartsIn) {
  BrowseFixture f;
  f.files.files = {{"c:\\resulta.log", "x"}};
  f.Browse(9, {kKeyEnter, kKeyEnd, kKeyDown, kKeyDown, kKeyDown, kKeyDown, kKeyDown, kKeyDown, kKeyDown, kKeyEnter});
  ASSERT_EQ(f.runner.calls.size(), 2u);
  EXPECT_EQ(f.runner.calls[0].commandLine, "vuv 0");
  EXPECT_EQ(VgaStateFoundBy(f.runner.calls[0]), (VgaState{true, {0, 0, 38}}));
  EXPECT_EQ(f.runner.calls[1].commandLine, "vuv c:\\resulta.log");
  EXPECT_EQ(VgaStateFoundBy(f.runner.calls[1]), (VgaState{false, {33, 33, 58}}));
}

TEST(OpenEntry, AfterTheViewerTheWholeScreenIsRedrawnAtTheSamePosition) {
  BrowseFixture f;
  f.files.files = {{"2.3", "x"}};
  // Wiping the screen during the run stands in for a viewer that draws over it, so what the last
  // frame shows must have been drawn again afterwards.
  f.runner.onRun = [&](std::string_view) {
    f.screen.screen.SetColour(7, 0);
    f.screen.screen.ClearScreen();
  };
  const auto& frames = f.Browse(3, {kKeyDown, kKeyDown, kKeyEnter});
  const VideoBuffer& after = frames.back();
  EXPECT_EQ(RowText(after, 2, 6, 27), "LEXORVA 98  PACK - 3 -");
  EXPECT_EQ(RowText(after, 24, 3, 4), "Av");
  // On the first page entry n is on row 9 + n, so entry 2 is on row 11.
  EXPECT_EQ(after.Attribute(11, 2), 0x0F) << "entry 2 still highlighted";
  EXPECT_EQ(RowText(after, 23, 66, 78), " Pág.: 1 / 7 ");
}

TEST(OpenEntry, TheResultsEntryWithoutAReportShowsTheNoteAndTakesOneWholeKey) {
  BrowseFixture f;
  const auto& frames = f.Browse(8, {kKeyEnd, kKeyDown, kKeyDown, kKeyDown, kKeyDown, kKeyDown, kKeyDown, kKeyDown,
                                    kKeyDown, kKeyDown, kKeyDown, kKeyDown, kKeyEnter, kKeyDown, kKeyUp});
  EXPECT_TRUE(f.runner.calls.empty());
  const VideoBuffer& note = frames[13];  // awaiting the key that closes the note
  // The box spans rows 10 to 17 and columns 22 to 58: 35 characters of text with a frame column on
  // each side.
  EXPECT_EQ(RowText(note, 10, 22, 58), " ■ NOTA IMPORTANTE !!!               ");
  EXPECT_EQ(CellsNotIn(note, 10, 22, 10, 58, 0x4F), "");
  EXPECT_EQ(RowText(note, 11, 22, 58), "┌───────────────────────────────────┐");
  EXPECT_EQ(note.Attribute(11, 22), 0x30);
  EXPECT_EQ(note.Attribute(11, 58), 0x3F);
  EXPECT_EQ(RowText(note, 12, 22, 58), "│ El LISTADO CON RESULTADOS DE      │");
  EXPECT_EQ(RowText(note, 13, 23, 57), " BUSQUEDA carece actualmente de    ");
  EXPECT_EQ(RowText(note, 14, 23, 57), " contenido al no haberse efectuado ");
  EXPECT_EQ(RowText(note, 15, 23, 57), " consulta alguna de este tipo.     ");
  EXPECT_EQ(RowText(note, 16, 23, 57), "   Pulse una tecla para continuar  ");
  EXPECT_EQ(CellsNotIn(note, 12, 23, 15, 57, 0x30), "");
  EXPECT_EQ(CellsNotIn(note, 16, 23, 16, 57, 0x3F), "");
  EXPECT_EQ(CellsNotIn(note, 11, 59, 17, 60, 0x08), "") << "shadow right of the box";
  EXPECT_EQ(CellsNotIn(note, 18, 24, 18, 60, 0x08), "") << "shadow below the box";
  testing::ExpectGoldenScreen(note, "list.no_report_note");
  const VideoBuffer& back = frames[14];
  // The results entry is number 11 in this pack, reached by eleven Downs, and so is on row 20.
  EXPECT_EQ(back.Attribute(20, 2), 0x0F) << "the Down that closed the note did not move the selection";
  EXPECT_EQ(back.Attribute(12, 59), 0x70) << "the page was redrawn over the note's shadow";
  EXPECT_EQ(back.Attribute(11, 59), 0xF0);
  EXPECT_EQ(RowText(back, 10, 2, 78), " " + Cp850ToUtf8(f.catalogue.Entry(8, 1).text));
}

TEST(OpenEntry, AMissingTextOpensNothingAndSaysSo) {
  BrowseFixture f;
  const auto& frames = f.Browse(3, {kKeyDown, kKeyEnter, 'x'});
  EXPECT_TRUE(f.runner.calls.empty());
  EXPECT_EQ(RowText(frames[2], 12, 23, 57), " El texto de esta disposición no   ");
  // Seven spaces, the name, then padding up to 35 characters, so that the line fills the box to
  // its right edge.
  EXPECT_EQ(RowText(frames[2], 15, 23, 57), "       1.3                         ");
  EXPECT_EQ(frames[3].Attribute(10, 2), 0x0F);
  EXPECT_EQ(RowText(frames[3], 12, 2, 78), " " + Cp850ToUtf8(f.catalogue.Entry(3, 3).text)) << "page redrawn";
}

// The run is recorded although it ends in NotFound. RunViewer restores the palette before it looks
// at the outcome, so the note appears in the program's colours and not in the standard ones set
// for the text.
TEST(OpenEntry, AMissingViewerIsToldInANoteAndTheLookComesBack) {
  BrowseFixture f;
  f.runner.missing = {"vuv"};
  const auto& frames = f.Browse(1, {kKeyEnter, 'x'});
  ASSERT_EQ(f.runner.calls.size(), 1u);
  EXPECT_EQ(RowText(frames[1], 12, 23, 57), " No se encuentra el visor de textos");
  EXPECT_EQ(RowText(frames[1], 15, 23, 57), " poder consultar las disposiciones.");
  EXPECT_FALSE(frames[1].blinkEnabled);
  EXPECT_EQ(frames[1].dac[1], (DacColour{33, 33, 58}));
}

TEST(OpenEntry, InAPackOfOnlyItsResultsEntryEntry0OpensTheReport) {
  struct Case {
    bool report;
    std::vector<std::string> commandLines;
    const char* row12;  // columns 23 to 57 while the key after ENTER is awaited
  };
  const Case cases[] = {
      {true, {"vuv c:\\resulta.log"}, "                                   "},
      {false, {}, " El LISTADO CON RESULTADOS DE      "},
  };
  for (const Case& c : cases) {
    // Pack 1 has no texts, so its row 0 is also its last row. openEntry has to test for the last
    // row first; file 0 exists here so that the wrong order would show up as "vuv 0".
    BrowseFixture f(testing::FixtureCatalogue({0, 1, 1, 1, 1, 1, 1, 1, 1}));
    f.files.files = {{"0", "x"}};
    if (c.report) f.files.files["c:\\resulta.log"] = "x";
    const auto& frames = f.Browse(1, {kKeyEnter, 'x'});
    std::vector<std::string> commandLines;
    for (const auto& call : f.runner.calls) commandLines.push_back(call.commandLine);
    EXPECT_EQ(commandLines, c.commandLines) << "report " << c.report;
    EXPECT_EQ(RowText(frames[1], 12, 23, 57), c.row12) << "report " << c.report;
  }
}

TEST(OpenEntry, FileNames) {
  EXPECT_EQ(EntryFileName(2, 0), "0");
  EXPECT_EQ(EntryFileName(2, 12), "12.2");
  EXPECT_EQ(EntryFileName(9, 100), "100.9");
}

}  // namespace
}  // namespace lexorva
