#include "search/full_text_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <functional>
#include <sstream>

#include "platform/error/runtime_failure.h"
#include "platform/signals/failure_log.h"
#include "platform/vga/cp850.h"
#include "tests/support/screen_dump.h"
#include "tests/support/search_fixture.h"
#include "textscan/file_list.h"
#include "textscan/folding.h"
#include "tests/support/read_file.h"
#include "tests/support/golden_screen.h"

namespace lexorva {
namespace {

using testing::RowAttributes;
using testing::RowText;

constexpr char kCancelLine[] = " ********************** BUSQUEDA CANCELADA SIN CONCLUIR ***********************";
constexpr char kErrorLine[] = " ********************* BUSQUEDA INTERRUMPIDA POR UN ERROR *********************";

std::string Cp(std::string_view utf8) { return Utf8ToCp850(utf8).bytes; }

// n looks at the keyboard that find no key: the user typed nothing meanwhile.
std::vector<KeyCode> Quiet(int n) { return std::vector<KeyCode>(static_cast<std::size_t>(n), kNothingTyped); }

std::vector<KeyCode> operator+(std::vector<KeyCode> keys, const std::vector<KeyCode>& more) {
  keys.insert(keys.end(), more.begin(), more.end());
  return keys;
}

struct SearchRun : testing::SearchFixture {
  // Typed words, as the fields give them (upper-cased); folded here.
  NextStep Search(int pack, std::array<const char*, 3> typed, const std::vector<KeyCode>& keys) {
    state.searchStrings = {};
    for (std::size_t k = 0; k < typed.size(); ++k) {
      state.searchStrings.strings[k] = TextFold(Cp(typed[k]));
      if (*typed[k] != '\0') ++state.searchStrings.count;
    }
    keyboard.keys.assign(keys.begin(), keys.end());
    return FullTextSearch(context, pack);
  }

  // The report's lines as UTF-8, each of which must have ended in CR LF.
  std::vector<std::string> ReportLines() const {
    const std::string& report = files.files.at("c:\\resulta.log");
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < report.size();) {
      const std::size_t end = report.find("\r\n", start);
      if (end == std::string::npos) {
        ADD_FAILURE() << "a report line without its CR LF";
        break;
      }
      lines.push_back(Cp850ToUtf8(report.substr(start, end - start)));
      start = end + 2;
    }
    return lines;
  }

  std::vector<std::string> FoundLines() const {
    const std::vector<std::string> lines = ReportLines();
    return {lines.begin() + 16, lines.end()};
  }
};

// Pack 2 with the shared text and three of its own, and a stray name.
void AddPack2Library(MemoryFiles& files) {
  files.files = {
      {"0", Cp("Constitución\r\nde las Fuerzas Armadas y el régimen militar\r\n\x1A")},
      {"12.2", Cp("Reglamento de Explosivos\r\npara uso MILITAR\r\n")},
      {"3.2", Cp("Código Penal\r\nLibro II\r\n")},
      {"5.2", Cp("Seguridad Ciudadana\r\n")},
      {"notas.2", "militar"},
  };
}

std::string ExpectedReport(const char* name) {
  return testing::ReadWholeFile(std::string(LEXORVA_SEARCH_TESTDATA) + "/" + name);
}

TEST(FullTextSearch, WritesTheFramedReportByteForByte) {
  SearchRun run;
  AddPack2Library(run.files);
  run.screen.clock.timeOfDay = (9 * 3600 + 5 * 60 + 7) * 1000L + 499;
  run.Search(2, {"MILITAR", "", "R"}, Quiet(4) + std::vector<KeyCode>{'x'});
  // The expected report is kept in UTF-8 with LF line ends, to be read.
  std::string expected;
  std::istringstream lines(ExpectedReport("report_pack2.txt"));
  for (std::string line; std::getline(lines, line);) expected += Cp(line) + "\r\n";
  EXPECT_EQ(run.files.files.at("c:\\resulta.log"), expected);
}

TEST(FullTextSearch, ReportsTheTextsThatHoldEveryWordInEntryOrder) {
  struct Case {
    const char* what;
    std::array<const char*, 3> words;
    std::vector<int> entries;
  };
  const Case cases[] = {
      {"one word in three texts", {"MILITAR", "", ""}, {0, 12}},
      {"two words on different lines", {"CODIGO", "LIBRO", ""}, {3}},
      {"accents fold", {"RÉGIMEN", "", ""}, {0}},
      {"all three words", {"REGLAMENTO", "EXPLOSIVOS", "USO"}, {12}},
      {"three empty words find every text", {"", "", ""}, {0, 3, 5, 12}},
      {"nothing found", {"NOTARIO", "", ""}, {}},
  };
  for (const Case& c : cases) {
    SearchRun run;
    AddPack2Library(run.files);
    run.Search(2, c.words, Quiet(4) + std::vector<KeyCode>{'x'});
    std::vector<std::string> expected;
    for (const int entry : c.entries) expected.push_back("  " + Cp850ToUtf8(run.catalogue.Entry(2, entry).text));
    expected.push_back(" " + std::string(78, '*'));
    expected.push_back("  TOTAL DISPOSICIONES :  " + std::to_string(c.entries.size()) + " ");
    EXPECT_EQ(run.FoundLines(), expected) << c.what;
  }
}

TEST(FullTextSearch, SaysWhatItLooksForOverTheBox) {
  const std::pair<std::array<const char*, 3>, const char*> cases[] = {
      {{"", "", ""}, "Buscando disposiciones con esta cadena..."},
      {{"", "LEY", ""}, "Buscando disposiciones con esta cadena..."},
      {{"LEY", "", "PENAL"}, "Buscando textos con estas  2  cadenas..."},
      {{"A", "B", "C"}, "Buscando textos con estas  3  cadenas..."},
  };
  for (const auto& [words, message] : cases) {
    SearchRun run;
    AddPack2Library(run.files);
    run.Search(2, words, Quiet(4) + std::vector<KeyCode>{'x'});
    const VideoBuffer& firstText = run.screen.display.frames.front();
    const int end = 20 + static_cast<int>(std::string_view(message).size()) - 1;
    EXPECT_EQ(RowText(firstText, 11, 20, end), message);
    EXPECT_EQ(RowAttributes(firstText, 11, 20, 21), "9E 9E");
    testing::ExpectGoldenScreen(firstText,
                                testing::Joined({"full_text_search.progress_", words[0], "_", words[1], "_", words[2]}));
  }
}

// The bar as each text is read: cells of full blocks on the light shade.
std::vector<int> BarCells(const std::vector<VideoBuffer>& frames, std::size_t texts) {
  std::vector<int> cells;
  for (std::size_t k = 0; k < texts; ++k) {
    const std::string bar = RowText(frames[k], 17, 16, 64);
    cells.push_back(static_cast<int>(bar.find("░") / std::string("█").size()));
  }
  return cells;
}

TEST(FullTextSearch, TheProgressBarRoundsHalvesToTheEvenCell) {
  struct Case {
    int listed;
    std::vector<int> firstCells;
  };
  const Case cases[] = {
      {3, {0, 12, 24, 36}},                 // 48 / 4 a text
      {31, {0, 2, 3, 4, 6, 8, 9, 10, 12}},  // 1.5 a text: 1.5 -> 2, 4.5 -> 4, 7.5 -> 8
      {63, {0, 1, 2, 2, 3, 4, 4, 5, 6}},    // 0.75 a text: 1.5 -> 2, 2.25 -> 2, 4.5 -> 4
  };
  for (const Case& c : cases) {
    SearchRun run;
    run.files.files["0"] = "texto";
    for (int entry = 1; entry <= c.listed; ++entry) run.files.files[std::to_string(entry) + ".1"] = "texto";
    run.Search(1, {"", "", ""}, Quiet(c.listed + 1) + std::vector<KeyCode>{'x'});
    const auto& frames = run.screen.display.frames;
    const std::vector<int> cells = BarCells(frames, static_cast<std::size_t>(c.listed + 1));
    EXPECT_EQ(std::vector<int>(cells.begin(), cells.begin() + static_cast<long>(c.firstCells.size())), c.firstCells)
        << c.listed << " listed texts";
    EXPECT_LT(cells.back(), 49) << "the 49th cell stays light";
    EXPECT_EQ(RowAttributes(frames.front(), 17, 16, 17), "9F 9F");
  }
}

TEST(FullTextSearch, TheResultBoxCountsTextsAndFindsAndOpensTheReportOnEnter) {
  struct Case {
    const char* word;
    KeyCode key;
    NextStep step;
    const char* found;
    const char* bottom;
  };
  const Case cases[] = {
      {"MILITAR", kKeyEnter, NextStep::OpenResults(), " 2 ", "       ENTER para ver Informe de Resultado       "},
      {"MILITAR", kKeyDown, NextStep::RedrawPage(), " 2 ", "       ENTER para ver Informe de Resultado       "},
      {"NOTARIO", kKeyEnter, NextStep::OpenResults(), " 0 ", "         Pulse una tecla para continuar          "},
      {"NOTARIO", 'x', NextStep::RedrawPage(), " 0 ", "         Pulse una tecla para continuar          "},
  };
  for (const Case& c : cases) {
    SearchRun run;
    AddPack2Library(run.files);
    EXPECT_EQ(run.Search(2, {c.word, "", ""}, Quiet(4) + std::vector<KeyCode>{c.key}), c.step) << c.word;
    EXPECT_TRUE(run.keyboard.keys.empty());
    const VideoBuffer& shown = run.screen.buffer;
    EXPECT_EQ(RowText(shown, 11, 27, 47), "RESULTADO DE BUSQUEDA");
    EXPECT_EQ(RowText(shown, 13, 25, 54), "Disposiciones consultadas:  4 ") << "the shared text and three of the pack";
    EXPECT_EQ(RowText(shown, 14, 25, 54), std::string("Disposiciones encontradas: ") + c.found);
    EXPECT_EQ(RowText(shown, 15, 22, 59), "INFORME DE RESULTADO al final del PACK");
    EXPECT_EQ(RowText(shown, 17, 16, 64), c.bottom);
    EXPECT_EQ(RowAttributes(shown, 13, 25, 25) + RowAttributes(shown, 15, 22, 22), "9E9F");
    EXPECT_EQ(RowAttributes(shown, 17, 16, 16) + RowAttributes(shown, 17, 64, 64), "0F0F");
    testing::ExpectGoldenScreen(shown, std::string("full_text_search.result_") + c.word);
  }
}

TEST(FullTextSearch, EscapeAfterATextCancelsWithThePartialReport) {
  SearchRun run;
  AddPack2Library(run.files);
  run.files.refused.insert("5.2");  // read after the cancel, it would end the search
  // The key typed during the shared text is used up by the look after it.
  const NextStep step = run.Search(2, {"", "", ""}, {'a', kKeyEscape});
  EXPECT_EQ(step, NextStep::RedrawPage());
  EXPECT_TRUE(run.keyboard.keys.empty());
  EXPECT_EQ(run.FoundLines(), (std::vector<std::string>{"  " + Cp850ToUtf8(run.catalogue.Entry(2, 0).text),
                                                         "  " + Cp850ToUtf8(run.catalogue.Entry(2, 3).text), "",
                                                         kCancelLine}));
  EXPECT_NE(RowText(run.screen.buffer, 11, 27, 47), "RESULTADO DE BUSQUEDA");
  EXPECT_EQ(run.files.openFiles, 0);
}

constexpr int kLastReportKept = -1;
constexpr int kNoReport = -2;

TEST(FullTextSearch, AFailureEndsTheSearchWithEveryFileClosedAndTheReportMarked) {
  struct Case {
    const char* what;
    void (*breakIt)(MemoryFiles&);
    const char* word;
    int foundBeforeFailing;  // or what became of the report
  };
  // The texts are listed before the report is replaced: a listing that fails
  // leaves the last search's report as it was.
  const Case cases[] = {
      {"a folder that cannot be listed", [](MemoryFiles& f) { f.listingError = EIO; }, "", kLastReportKept},
      {"a text that cannot be opened", [](MemoryFiles& f) { f.refused.insert("5.2"); }, "", 2},
      {"a text that cannot be read part way", [](MemoryFiles& f) {
         f.files["5.2"] = std::string(100, 'x');
         f.readBlock = 10;
         f.failingReads.insert("5.2");
       }, "I", 2},
      {"a report that cannot be created", [](MemoryFiles& f) { f.refused.insert("c:\\resulta.log"); }, "", kNoReport},
      {"a list file that cannot be written", [](MemoryFiles& f) { f.refused.insert("c:\\lista98.tmp"); }, "",
       kLastReportKept},
      {"a disk too full for the list file", [](MemoryFiles& f) { f.spaceLeft = 5; }, "", kLastReportKept},
  };
  // However many threads read ahead, the search ends at the text that failed.
  for (const int threads : {1, 2, 8}) {
    for (const Case& c : cases) {
      SearchRun run;
      run.state.readAheadThreads = threads;
      AddPack2Library(run.files);
      run.files.files["c:\\resulta.log"] = "the last report";
      c.breakIt(run.files);
      const std::string what = std::string(c.what) + ", " + std::to_string(threads) + " threads";
      EXPECT_THROW(run.Search(2, {c.word, "", ""}, Quiet(4) + std::vector<KeyCode>{'x'}), RuntimeFailure) << what;
      EXPECT_EQ(run.files.openFiles, 0) << what;
      EXPECT_TRUE(run.files.locksHeld.empty()) << what;
      EXPECT_EQ(run.files.files.count("c:\\lista98.tmp"), 0u) << what;
      if (c.foundBeforeFailing == kNoReport) continue;
      if (c.foundBeforeFailing == kLastReportKept) {
        EXPECT_EQ(run.files.files["c:\\resulta.log"], "the last report") << what;
        continue;
      }
      const std::vector<std::string> found = run.FoundLines();
      ASSERT_EQ(found.size(), static_cast<std::size_t>(c.foundBeforeFailing + 2)) << what;
      EXPECT_EQ(found[found.size() - 2], "") << what;
      EXPECT_EQ(found.back(), kErrorLine) << what;
    }
  }
}

// A keyboard whose third look finds that a signal asked the program to end.
class SignalledKeyboard final : public Keyboard {
 public:
  std::optional<KeyCode> Poll() override {
    if (++looks_ == 3) throw EndRequested(15, false);
    return std::nullopt;
  }
  void AwaitInput(unsigned) override {}

 private:
  int looks_ = 0;
};

TEST(FullTextSearch, ASignalDuringTheSearchEndsTheReportAsCancelled) {
  for (const int threads : {1, 2, 8}) {
    SearchRun run;
    run.state.readAheadThreads = threads;
    AddPack2Library(run.files);
    SignalledKeyboard keyboard;
    Devices devices{run.screen.screen, keyboard, run.runner, run.files, run.screen.clock, run.printer};
    SearchContext context{devices, run.catalogue, run.state, run.startDate};
    EXPECT_THROW(FullTextSearch(context, 2), EndRequested) << threads << " threads";
    const std::vector<std::string> found = run.FoundLines();
    ASSERT_EQ(found.size(), 5u) << "the three texts read, an empty line and the cancel line; " << threads;
    EXPECT_EQ(found.back(), kCancelLine) << threads << " threads";
    EXPECT_EQ(run.files.openFiles, 0) << threads << " threads";
  }
}

// A text that never ends: the signal is seen while the search waits for it,
// and the worker reading it stops within a block (else the search would
// never return).
TEST(FullTextSearch, ASignalWhileAWorkerReadsAnEndlessTextStopsItAndEndsTheReport) {
  for (const int threads : {1, 2, 8}) {
    SearchRun run;
    run.state.readAheadThreads = threads;
    AddPack2Library(run.files);
    run.files.endless.insert("5.2");
    run.files.readBlock = 4096;
    int checks = 0;
    run.keyboard.endingCheck = [&checks] {
      if (++checks == 3) throw EndRequested(2, false);
    };
    EXPECT_THROW(run.Search(2, {"MILITAR", "", ""}, Quiet(4)), EndRequested) << threads << " threads";
    const std::vector<std::string> found = run.FoundLines();
    ASSERT_FALSE(found.empty());
    EXPECT_EQ(found.back(), kCancelLine) << threads << " threads";
    EXPECT_EQ(run.files.openFiles, 0) << threads << " threads: every worker has let its text go";
  }
}

// Looked for after every block, not only after every text: a signal or a
// terminal gone ends the search within a huge text, and leaves typed keys be.
TEST(FullTextSearch, ASignalOrATerminalGoneEndsTheSearchWithinAText) {
  const struct {
    const char* what;
    std::function<void()> end;
  } cases[] = {
      {"SIGTERM", [] { throw EndRequested(15, false); }},
      {"terminal gone", [] { throw TerminalGone(); }},
  };
  for (const auto& c : cases) {
    SearchRun run;
    AddPack2Library(run.files);
    run.files.files["3.2"] = Cp("Código Penal\r\n") + std::string(1 << 20, 'x');
    run.files.readBlock = 1024;
    int checks = 0;
    run.keyboard.endingCheck = [&] {
      if (++checks == 20) c.end();
    };
    EXPECT_THROW(run.Search(2, {"MILITAR", "", ""}, Quiet(4)), ProgramEnding) << c.what;
    EXPECT_EQ(checks, 20) << c.what;
    EXPECT_EQ(run.keyboard.keys.size(), 3u) << c.what << ": keys are looked at only after the text before";
    const std::vector<std::string> found = run.FoundLines();
    ASSERT_FALSE(found.empty()) << c.what;
    EXPECT_EQ(found.back(), kCancelLine) << c.what;
    EXPECT_EQ(run.files.openFiles, 0) << c.what;
  }
}

// Pack 1 with texts of many lines, some holding the words and some not, in
// the order the list reads them.
void AddPack1Library(MemoryFiles& files, int texts) {
  const char* lines[] = {"Ley Orgánica de la Defensa Nacional\r\n", "del régimen disciplinario\r\n",
                         "las Fuerzas Armadas y los actos anticonstitucionales\r\n", "y su reglamento\r\n"};
  files.files["0"] = Cp("Constitución Española\r\n");
  for (int entry = 1; entry <= texts; ++entry) {
    std::string text;
    for (int line = 0; line < 40 * entry; ++line) text += Cp(lines[(line * entry / 7 + entry) % 4]);
    files.files[std::to_string(entry) + ".1"] = text;
  }
}

// What the user sees and what the report holds do not depend on how many
// texts are read at once: frame by frame, byte by byte.
TEST(FullTextSearch, EveryThreadCountGivesTheSameScreensAndReport) {
  // Words of the longest length a field takes (20) and the shortest.
  const std::array<const char*, 3> requests[] = {
      {"DEFENSA", "", ""},         {"REGIMEN", "ARMADAS", ""}, {"ORGANICA", "REGLAMENTO", "DISCIPLINARIO"},
      {"", "", ""},                {"ANTICONSTITUCIONALES", "", "Y"}, {"", "Q", ""}};
  for (const auto& words : requests) {
    std::string firstReport;
    std::vector<VideoBuffer> firstFrames;
    for (const int threads : {1, 2, 8}) {
      SearchRun run;
      run.state.readAheadThreads = threads;
      AddPack1Library(run.files, 60);
      run.files.readBlock = 512;
      EXPECT_EQ(run.Search(1, words, Quiet(61) + std::vector<KeyCode>{kKeyEnter}), NextStep::OpenResults());
      const std::string& report = run.files.files.at("c:\\resulta.log");
      const std::vector<VideoBuffer>& frames = run.screen.display.frames;
      if (threads == 1) {
        firstReport = report;
        firstFrames = frames;
        continue;
      }
      EXPECT_EQ(report, firstReport) << threads << " threads, first word " << words[0];
      ASSERT_EQ(frames.size(), firstFrames.size()) << threads << " threads";
      for (std::size_t k = 0; k < frames.size(); ++k) {
        EXPECT_TRUE(frames[k].Bytes() == firstFrames[k].Bytes()) << threads << " threads, frame " << k;
      }
      EXPECT_EQ(run.files.openFiles, 0);
    }
  }
}

// Texts of 0 bytes hold no line: none is found, however many threads read them.
TEST(FullTextSearch, TwoHundredEmptyTextsAreReadAndNoneIsFound) {
  for (const int threads : {1, 2, 8}) {
    SearchRun run;
    run.state.readAheadThreads = threads;
    for (int entry = 1; entry <= 200; ++entry) run.files.files[std::to_string(entry) + ".4"] = "";
    run.files.files["0"] = "";
    const int read = static_cast<int>(BuildFileList(run.files, 4, run.catalogue.LastRow(4)).size());
    EXPECT_EQ(run.Search(4, {"", "", ""}, Quiet(read) + std::vector<KeyCode>{'x'}), NextStep::RedrawPage());
    EXPECT_EQ(RowText(run.screen.buffer, 13, 25, 56), "Disposiciones consultadas:  " + std::to_string(read) + " ");
    EXPECT_EQ(RowText(run.screen.buffer, 14, 25, 54), "Disposiciones encontradas:  0 ") << threads << " threads";
    EXPECT_EQ(run.files.openFiles, 0);
  }
}

// ESC seen after the shared text: the workers, that had read ahead, stop at
// once, and no text beyond those they had taken is opened.
TEST(FullTextSearch, EscapeWithEightWorkersStopsThemAtOnce) {
  SearchRun run;
  run.state.readAheadThreads = 8;
  AddPack1Library(run.files, 70);
  for (int entry = 1; entry <= 70; entry += 7) run.files.endless.insert(std::to_string(entry) + ".1");
  EXPECT_EQ(run.Search(1, {"DEFENSA", "", ""}, {kKeyEscape}), NextStep::RedrawPage());
  EXPECT_EQ(run.FoundLines(), (std::vector<std::string>{"", kCancelLine}));
  EXPECT_EQ(run.files.openFiles, 0) << "every worker has stopped and let its text go";
  const auto texts = std::count_if(run.files.opened.begin(), run.files.opened.end(),
                                   [](const std::string& name) { return name == "0" || name.ends_with(".1"); });
  EXPECT_LE(texts, 1 + 2 * 8) << "the shared text and at most two texts a worker ahead of it";
}

TEST(FullTextSearch, OnlyThePacksOwnTextsAreReadAndCounted) {
  SearchRun run;
  // Pack 9: its row 20 is the report's; 3abc.9 and 012.9 stand for no entry.
  run.files.files = {{"0", "texto"},      {"12.9", "texto"},   {"012.9", "texto"}, {"3abc.9", "texto"},
                     {"4 copia.9", "texto"}, {"0.9", "texto"}, {"20.9", "texto"},  {"250.9", "texto"}};
  run.files.refused = {"3.9", "4.9", "20.9", "250.9", "012.9", "0.9"};
  ASSERT_EQ(run.catalogue.LastRow(9), 20);
  EXPECT_EQ(run.Search(9, {"", "", ""}, Quiet(2) + std::vector<KeyCode>{kKeyEnter}), NextStep::OpenResults());
  EXPECT_EQ(RowText(run.screen.buffer, 13, 25, 54), "Disposiciones consultadas:  2 ");
  const std::vector<std::string> found = run.FoundLines();
  EXPECT_EQ(found, (std::vector<std::string>{"  " + Cp850ToUtf8(run.catalogue.Entry(9, 0).text),
                                              "  " + Cp850ToUtf8(run.catalogue.Entry(9, 12).text),
                                              " " + std::string(78, '*'), "  TOTAL DISPOSICIONES :  2 "}));
}

TEST(FullTextSearch, WithoutTheSharedTextTheOthersAreStillSearched) {
  SearchRun run;
  AddPack2Library(run.files);
  run.files.files.erase("0");
  run.files.refused.insert("0");
  EXPECT_EQ(run.Search(2, {"MILITAR", "", ""}, Quiet(3) + std::vector<KeyCode>{kKeyEnter}), NextStep::OpenResults());
  EXPECT_EQ(RowText(run.screen.buffer, 13, 25, 54), "Disposiciones consultadas:  3 ");
  EXPECT_EQ(run.FoundLines(), (std::vector<std::string>{"  " + Cp850ToUtf8(run.catalogue.Entry(2, 12).text),
                                                         " " + std::string(78, '*'), "  TOTAL DISPOSICIONES :  1 "}));
}

// Records, at each look at the keyboard, whether the report's lock is held.
class LockWatchingKeyboard final : public Keyboard {
 public:
  explicit LockWatchingKeyboard(MemoryFiles& files) : files_(files) {}
  std::optional<KeyCode> Poll() override {
    held.push_back(files_.locksHeld.count("c:\\resulta.lck") != 0);
    return held.size() == 5 ? std::optional<KeyCode>('x') : std::nullopt;
  }
  void AwaitInput(unsigned) override {}
  std::vector<bool> held;

 private:
  MemoryFiles& files_;
};

TEST(FullTextSearch, OneSearchAtATimeWritesTheReport) {
  SearchRun run;
  AddPack2Library(run.files);
  LockWatchingKeyboard keyboard(run.files);
  Devices devices{run.screen.screen, keyboard, run.runner, run.files, run.screen.clock, run.printer};
  SearchContext context{devices, run.catalogue, run.state, run.startDate};
  FullTextSearch(context, 2);
  EXPECT_EQ(keyboard.held, (std::vector<bool>{true, true, true, true, false}))
      << "held while the texts are read, let go before the result box waits";

  run.files.lockedElsewhere.insert("c:\\resulta.lck");
  run.files.files["c:\\resulta.log"] = "the other program's report";
  run.files.created.clear();
  try {
    FullTextSearch(context, 2);
    ADD_FAILURE() << "a second search went on";
  } catch (const RuntimeFailure& failure) {
    EXPECT_STREQ(failure.what(),
                 "otra búsqueda está escribiendo el informe: c:\\resulta.lck: no está disponible ahora");
  }
  EXPECT_EQ(run.files.files.at("c:\\resulta.log"), "the other program's report");
  EXPECT_TRUE(run.files.created.empty()) << "neither the report nor the list file is touched";
}

TEST(FullTextSearch, AReportThatCannotBeFinishedOnAFullDiskIsDeleted) {
  MemoryFailureLog log;
  const FailureLogInUse logInUse(log);
  SearchRun run;
  AddPack2Library(run.files);
  run.files.spaceLeft = 1000;  // the header and part of the list file
  try {
    run.Search(2, {"MILITAR", "", ""}, Quiet(4));
    ADD_FAILURE() << "the search went on";
  } catch (const RuntimeFailure& failure) {
    EXPECT_STREQ(failure.what(), "no se puede escribir el informe: c:\\resulta.log: no queda espacio en el disco");
  }
  EXPECT_EQ(run.files.files.count("c:\\resulta.log"), 0u) << "no report without its last line";
  EXPECT_EQ(log.lines, std::vector<std::string>{"se borra el informe, que no puede terminarse: no se puede escribir "
                                                "el informe: c:\\resulta.log: no queda espacio en el disco"});
}

TEST(FullTextSearch, TheTimeOfDayIsRoundedToTheNearestSecond) {
  const std::pair<long, const char*> cases[] = {
      {(12 * 3600 + 34 * 60 + 56) * 1000L + 499, "12:34:56"},
      {(12 * 3600 + 34 * 60 + 56) * 1000L + 500, "12:34:57"},
      {(12 * 3600 + 34 * 60 + 59) * 1000L + 700, "12:35:00"},
      {(9 * 3600 + 59 * 60 + 59) * 1000L + 500, "10:00:00"},
      {(23 * 3600 + 59 * 60 + 59) * 1000L + 900, "00:00:00"},
      {0, "00:00:00"},
  };
  for (const auto& [milliseconds, text] : cases) EXPECT_EQ(TimeOfDayText(milliseconds), text) << milliseconds;
}

}  // namespace
}  // namespace lexorva
