/*
 * Runs the whole program through RunLexorva against a recording host, with keys scripted in
 * advance, and checks the exit status, the order of events, the frames shown and the lines logged.
 * A test fills the keyboard's queue and may set a hook that runs before each key is handed out,
 * either to keep the frame on show or to throw as a failing screen would. The host puts companion
 * runs, terminal opening and closing, and failure messages into one list, so their relative order
 * can be compared. A script must hold enough keys to end the program, since waiting on an empty
 * queue throws.
 */
#include "programs/lexorva/lexorva.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <functional>
#include <new>
#include <stdexcept>

#include "data/catalogue.h"
#include "handover/search_words.h"
#include "platform/error/runtime_failure.h"
#include "platform/printer/fault_printer.h"
#include "platform/signals/failure_log.h"
#include "tests/support/screen_dump.h"
#include "tests/support/golden_screen.h"

namespace lexorva {
namespace {

using testing::CellsNotIn;
using testing::RowText;

// A keyboard that runs a hook before handing out each key, so a test can look
// at the frame on show or make the key fail.
class HookedKeyboard final : public Keyboard {
 public:
  // The key leaves the queue before the hook runs, so a hook that throws has used up its key and
  // the next call hands out the following one.
  std::optional<KeyCode> Poll() override {
    if (keys.empty()) return std::nullopt;
    const KeyCode key = keys.front();
    keys.pop_front();
    if (beforeKey) beforeKey(key);
    return key;
  }
  // Returns at once while keys remain. With none left it throws, so a script that is too short
  // ends the run instead of waiting for ever.
  void AwaitInput(unsigned) override {
    if (keys.empty()) throw ScriptedKeyboard::Exhausted();
  }
  std::deque<KeyCode> keys;
  std::function<void(KeyCode)> beforeKey;
};

class RecordingHost final : public Host {
 public:
  RecordingHost() {
    runner.onRun = [this](std::string_view line) {
      events.push_back("run " + std::string(line));
      // Keeps the frame on show while the companion runs. At start-up nothing has been presented
      // yet, so that run adds no frame and framesAtRun[0] belongs to the run at exit.
      if (!display.frames.empty()) framesAtRun.push_back(display.frames.back());
    };
  }
  ProgramRunner& Runner() override { return runner; }
  Clock& WaitClock() override { return clock; }
  Files& FileSystem() override { return files; }
  std::optional<TerminalDevices> OpenTerminal(std::string& error) override {
    // Recorded before the outcome is known, so an attempt that fails is in the list too.
    events.push_back("open terminal");
    if (!terminalWorks) {
      error = "lexorva: standard input is not a terminal";
      return std::nullopt;
    }
    // These are references to the host's own members, so the host must outlive the run.
    return TerminalDevices{display, keyboard, true};
  }
  Printer* OpenPrinter(std::string& error) override {
    // An empty printerError means the printer works. Opening it records no event, which is why the
    // expected lists below have no entry for it.
    error = printerError;
    return printerError.empty() ? &printer : nullptr;
  }
  void CloseTerminal() override { events.push_back("close terminal"); }
  CivilDate Today() override {
    ++datesRead;
    return today;
  }
  std::string_view CatalogueResource() override { return resource; }
  void ReportStartupFailure(std::string_view message) override { events.push_back("failure " + std::string(message)); }

  RecordingRunner runner;
  RecordingClock clock;
  MemoryFiles files;
  FaultInjectingPrinter printer;
  std::string printerError;
  RecordingDisplay display;
  HookedKeyboard keyboard;
  std::vector<std::string> events;
  std::vector<VideoBuffer> framesAtRun;
  bool terminalWorks = true;
  CivilDate today{1998, 3, 5};
  int datesRead = 0;
  // Starts as a copy of the built-in catalogue, which a test may replace before the run.
  // CatalogueResource hands out a view into this string, so it must not change while the program
  // reads it.
  std::string resource{EmbeddedCatalogueResource()};
};

TEST(StartUp, CompanionFirstThenTheTerminalThenTheProgramLook) {
  RecordingHost host;
  host.keyboard.keys = {kKeyEscape};
  EXPECT_EQ(RunLexorva(host), 0);
  ASSERT_GE(host.events.size(), 2u);
  EXPECT_EQ(host.events[0], "run deve \xFF");
  EXPECT_EQ(host.events[1], "open terminal");
  EXPECT_EQ(host.runner.calls[0].terminal, ChildTerminal::Untouched);
  ASSERT_FALSE(host.display.frames.empty());
  const VideoBuffer& first = host.display.frames.front();
  EXPECT_FALSE(first.blinkEnabled);
  // The DAC keeps six bits of each component: 225 - 192 = 33 and 250 - 192 = 58, from the 225,
  // 225, 250 that SetUpProgramLook asks for.
  EXPECT_EQ(first.dac[1], (DacColour{33, 33, 58}));
  EXPECT_EQ(RowText(first, 2, 45, 68), "CONSULTOR DE LEGISLACION");
  testing::ExpectGoldenScreen(first, "lexorva.first_frame");
}

// Words left in our own environment by whoever started us were looked for by
// nobody in this run: no child of ours finds them, the companion included.
TEST(StartUp, NoChildFindsSearchWordsBeforeTheFirstSearch) {
  RecordingHost host;
  host.keyboard.keys = {kKeyDown, kKeyEscape};
  EXPECT_EQ(RunLexorva(host), 0);
  // The two runs are the companion at start-up and the one in the exit sequence.
  ASSERT_EQ(host.runner.calls.size(), 2u);
  for (const RecordingRunner::Call& call : host.runner.calls) {
    // The entry must be there and hold no value: an absent entry would mean that the run said
    // nothing of the variable, and at() would throw on it.
    ASSERT_TRUE(call.variables.contains(kSearchWordsVariable)) << call.commandLine;
    EXPECT_EQ(call.variables.at(kSearchWordsVariable), std::nullopt) << call.commandLine;
  }
}

TEST(Exit, CompanionRunsOverTheMainScreenThenTheScreenIsLeftClearInTheStandardLook) {
  RecordingHost host;
  host.keyboard.keys = {kKeyDown, kKeyEscape};
  EXPECT_EQ(RunLexorva(host), 0);
  const std::vector<std::string> tail(host.events.end() - 2, host.events.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"run deve n", "close terminal"}));
  // Two runs but one frame, because the first came before anything was presented.
  ASSERT_EQ(host.framesAtRun.size(), 1u);
  const VideoBuffer& duringDeve = host.framesAtRun[0];
  EXPECT_EQ(RowText(duringDeve, 12, 46, 68), "PACK LEGISLATIVO - 2 - ") << "the box redrawn by ESC is on show";
  EXPECT_FALSE(duringDeve.blinkEnabled);
  const VideoBuffer& last = host.display.frames.back();
  // Attribute 07h is colour 7 on background 0, as RunExitSequence sets it before clearing; an
  // empty result means that no cell of the 25 x 80 differs.
  EXPECT_EQ(CellsNotIn(last, 1, 1, 25, 80, 0x07), "");
  EXPECT_EQ(RowText(last, 2), std::string(80, ' '));
  EXPECT_TRUE(last.blinkEnabled);
  EXPECT_EQ(last.dac[1], (DacColour{0, 0, 38})) << "0, 0, E6h as the DAC keeps it";
}

TEST(StartUp, AMissingCompanionProgramDoesNotStopTheProgram) {
  RecordingHost host;
  host.runner.missing = {"deve"};
  host.keyboard.keys = {kKeyEscape};
  EXPECT_EQ(RunLexorva(host), 0);
  EXPECT_EQ(host.events.front(), "run deve \xFF");
  EXPECT_EQ(host.events[1], "open terminal");
  EXPECT_EQ(host.events.back(), "close terminal");
}

TEST(StartUp, ATerminalThatCannotBeSetUpStopsWithAMessageAndDrawsNothing) {
  RecordingHost host;
  host.terminalWorks = false;
  EXPECT_EQ(RunLexorva(host), 1);
  EXPECT_EQ(host.events, (std::vector<std::string>{"run deve \xFF", "open terminal",
                                                   "failure lexorva: standard input is not a terminal"}));
  // No "close terminal" is expected above either: RunLexorva returns before there is a screen to
  // draw on or a terminal to give back.
  EXPECT_TRUE(host.display.frames.empty());
}

TEST(StartUp, ABadCatalogueStopsWithItsOneLineMessageAndAGivenBackTerminal) {
  RecordingHost host;
  // The end marker is the first row, ended by a carriage return and followed by 1Ah, the DOS
  // end-of-file character, so the pack has no entry before it.
  host.resource = "\"fin\",1\r\x1A";
  EXPECT_EQ(RunLexorva(host), 1);
  ASSERT_EQ(host.events.size(), 4u);
  // The terminal is given back before the message is reported, so the message does not land on the
  // program's screen. The companion does not run again, because this return comes before the exit
  // sequence.
  EXPECT_EQ(host.events[2], "close terminal");
  EXPECT_EQ(host.events[3], "failure catalogue resource: pack 1, row 0: end marker without any row before it");
}

TEST(StartUp, APrinterSettingThatNamesNoPrinterStopsWithItsMessageBeforeTheTerminal) {
  RecordingHost host;
  host.printerError = "LEXORVA_PRINTER=\"laser\" names no printer";
  EXPECT_EQ(RunLexorva(host), 1);
  // The printer is opened before the terminal, so the list has no "open terminal" and there is
  // nothing to close.
  EXPECT_EQ(host.events, (std::vector<std::string>{"run deve \xFF", "failure LEXORVA_PRINTER=\"laser\" names no printer"}));
  EXPECT_TRUE(host.display.frames.empty());
}

TEST(FailureHandling, APrinterThatDoesNotAnswerComesBackToTheMainScreenWithoutADialog) {
  RecordingHost host;
  host.files.files = {{"0", "uno\r\ndos\r\n"}};
  // Positions count from 0: with the fault at 2, the printer has taken "u" and "n" of "uno" when
  // it stops answering.
  host.printer.faults = {{2, PrinterStatus::TimeOut}};
  // Pack 1, I and ENTER on entry 0; the ESC is then the main screen's.
  host.keyboard.keys = {kKeyEnter, 'i', kKeyEnter, kKeyEscape};
  std::vector<VideoBuffer> shownAtKey;
  host.keyboard.beforeKey = [&](KeyCode) { shownAtKey.push_back(host.display.frames.back()); };
  EXPECT_EQ(RunLexorva(host), 0);
  EXPECT_EQ(host.printer.received, "un");
  EXPECT_EQ(host.printer.printoutsCancelled, 1);
  ASSERT_EQ(shownAtKey.size(), 4u);
  // Capitals show the highlighted pack, and pack n stands on row 6 + n. The fourth key therefore
  // finds the main screen with pack 1 highlighted, so its ESC ends the program with status 0.
  EXPECT_EQ(RowText(shownAtKey[3], 7, 6, 26), "PACK DE LEGISLACION 1");
  EXPECT_EQ(host.events.back(), "close terminal");
}

TEST(FailureHandling, ARunTimeFailureComesBackToAFreshMainScreenWithoutAMessage) {
  RecordingHost host;
  // Two downs reach pack 3, where F fails. ENTER then opens pack 1, since the highlight starts
  // anew, and the two ESC leave the list and the program.
  host.keyboard.keys = {kKeyDown, kKeyDown, 'F', kKeyEnter, kKeyEscape, kKeyEscape};
  std::vector<VideoBuffer> shownAtKey;
  host.keyboard.beforeKey = [&](KeyCode key) {
    // The frame is kept before the throw, so the one shown at F is there as index 2 and the one
    // after the failure as index 3.
    shownAtKey.push_back(host.display.frames.back());
    if (key == 'F') throw RuntimeFailure("a file that cannot be opened");
  };
  EXPECT_EQ(RunLexorva(host), 0);
  ASSERT_EQ(shownAtKey.size(), 6u);
  EXPECT_EQ(RowText(shownAtKey[2], 9, 6, 26), "PACK DE LEGISLACION 3");
  const VideoBuffer& afterFailure = shownAtKey[3];
  EXPECT_EQ(RowText(afterFailure, 7, 6, 26), "PACK DE LEGISLACION 1");
  EXPECT_EQ(RowText(afterFailure, 9, 6, 26), "pack de legislación 3");
  EXPECT_EQ(RowText(afterFailure, 15, 40, 73), "unicamente a materia militar y con") << "drawn anew, first display";
  EXPECT_EQ(host.events.back(), "close terminal");
}

// Ctrl-C, SIGTERM or SIGHUP: the program leaves through its one way out, with
// the signal's status; where the terminal has gone nothing is drawn and the
// status is 1, as for any terminal gone.
TEST(Exit, ASignalThatAsksTheProgramToEndLeavesThroughTheExitSequence) {
  // The expected statuses are 130 for SIGINT, 143 for SIGTERM and 129 for SIGHUP, each 128 plus
  // the signal's number, and 1 for the last case, where the terminal has gone.
  const struct {
    int signalNumber;
    bool terminalGone;
  } cases[] = {{SIGINT, false}, {SIGTERM, false}, {SIGHUP, false}, {SIGHUP, true}};
  for (const auto& c : cases) {
    RecordingHost host;
    host.keyboard.keys = {kKeyEnter, 'S'};
    host.keyboard.beforeKey = [&c](KeyCode key) {
      // Thrown while the list of pack 1 is open. RunMainFlow catches only RuntimeFailure, so this
      // one passes through it and ends the program in RunUntilExit.
      if (key == 'S') throw EndRequested(c.signalNumber, c.terminalGone);
    };
    const std::string context = "signal " + std::to_string(c.signalNumber) + (c.terminalGone ? ", terminal gone" : "");
    EXPECT_EQ(RunLexorva(host), c.terminalGone ? 1 : 128 + c.signalNumber) << context;
    const std::vector<std::string> tail(host.events.end() - 2, host.events.end());
    if (c.terminalGone) {
      EXPECT_EQ(std::count(host.events.begin(), host.events.end(), "run deve n"), 0) << context;
    } else {
      EXPECT_EQ(tail, (std::vector<std::string>{"run deve n", "close terminal"})) << context;
    }
    EXPECT_EQ(host.events.back(), "close terminal") << context;
  }
}

// No memory left, or a broken invariant, in any screen: the program cannot go
// on, but it still leaves through its exit sequence, then says why.
TEST(Exit, AnyOtherExceptionStillLeavesThroughTheExitSequence) {
  // Each case carries a function that throws, so that every exception keeps its own type on its
  // way to the handlers of RunUntilExit.
  const struct {
    const char* what;
    std::function<void()> fail;
    const char* line;
  } cases[] = {
      {"out of memory", [] { throw std::bad_alloc(); }, "failure no queda memoria"},
      {"a broken invariant", [] { throw std::logic_error("an invariant broke"); }, "failure an invariant broke"},
  };
  for (const auto& c : cases) {
    RecordingHost host;
    host.keyboard.keys = {kKeyEnter, 'X'};
    host.keyboard.beforeKey = [&c](KeyCode key) {
      if (key == 'X') c.fail();
    };
    EXPECT_EQ(RunLexorva(host), 1) << c.what;
    // Three events, because the message comes last, once the terminal has been given back.
    const std::vector<std::string> tail(host.events.end() - 3, host.events.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"run deve n", "close terminal", c.line})) << c.what;
  }
}

// Nothing can be shown or asked any more: no exit sequence, nothing drawn.
TEST(FailureHandling, ATerminalThatWentAwayEndsTheProgramAtOnceWithStatus1) {
  RecordingHost host;
  host.keyboard.keys = {kKeyEnter, 'G'};
  std::size_t framesBefore = 0;
  host.keyboard.beforeKey = [&](KeyCode key) {
    // Overwritten at each key, so it ends as the count just before G throws. An equal count after
    // the run proves that nothing more was presented.
    framesBefore = host.display.frames.size();
    if (key == 'G') throw TerminalGone();
  };
  EXPECT_EQ(RunLexorva(host), 1);
  EXPECT_EQ(host.events.back(), "close terminal");
  EXPECT_EQ(std::count(host.events.begin(), host.events.end(), "run deve n"), 0);
  EXPECT_EQ(host.display.frames.size(), framesBefore);
}

// The screen stays as silent as ever; the log keeps one line for each cause.
TEST(FailureLog, EveryFailureAndEveryEndingSignalIsOneLineOfTheLog) {
  struct Case {
    const char* what;
    std::vector<KeyCode> keys;
    // Runs once the case's keys are in the queue, so it can add to them as well as set files,
    // faults or a hook.
    std::function<void(RecordingHost&)> setUp;
    // The whole log in order; it is empty for ESC on the main screen, which is no failure.
    std::vector<std::string> lines;
  };
  // Pack 1, C, the texts, three empty words.
  const std::vector<KeyCode> search = {kKeyEnter, 'c', kKeyDown, kKeyEnter, kKeyEnter, kKeyEnter, kKeyEnter};
  const std::vector<KeyCode> printEntry0 = {kKeyEnter, 'i', kKeyEnter};
  const Case cases[] = {
      {"ESC on the main screen", {kKeyEscape}, [](RecordingHost&) {}, {}},
      {"a run-time failure", {'F'},
       [](RecordingHost& h) {
         h.keyboard.beforeKey = [](KeyCode key) {
           if (key == 'F') throw RuntimeFailure("no se puede abrir un texto del pack: 3.1: permiso denegado");
         };
       },
       {"no se puede abrir un texto del pack: 3.1: permiso denegado"}},
      {"a folder that cannot be listed", search,
       [](RecordingHost& h) {
         h.files.files = {{"0", "ley"}, {"1.1", "ley"}};
         // The system's error code reaches the log in words: EACCES becomes "permiso denegado".
         h.files.listingError = EACCES;
       },
       {"no se puede leer la carpeta de los textos: .: permiso denegado"}},
      {"another search writing the report", search,
       [](RecordingHost& h) {
         h.files.files = {{"0", "ley"}, {"1.1", "ley"}};
         h.files.lockedElsewhere = {"c:\\resulta.lck"};
       },
       {"otra búsqueda está escribiendo el informe: c:\\resulta.lck: no está disponible ahora"}},
      {"a printer out of paper, then one that does not answer", printEntry0,
       [](RecordingHost& h) {
         h.files.files = {{"0", "uno\r\ndos\r\n"}};
         h.printer.faults = {{2, PrinterStatus::OutOfPaper}, {4, PrinterStatus::TimeOut}};
         // The ENTER after the paper fault at position 2 lets the printout go on to the second
         // fault at position 4, which is how one run logs two lines.
         h.keyboard.keys.push_back(kKeyEnter);
       },
       {"la impresora no tiene papel", "la impresora no responde"}},
      {"SIGTERM", {'S'},
       [](RecordingHost& h) {
         h.keyboard.beforeKey = [](KeyCode key) {
           if (key == 'S') throw EndRequested(SIGTERM, false);
         };
       },
       {"el programa termina por la señal 15 (terminada)"}},
      {"the terminal gone", {'G'},
       [](RecordingHost& h) {
         h.keyboard.beforeKey = [](KeyCode key) {
           if (key == 'G') throw TerminalGone();
         };
       },
       {"el programa termina: el terminal se ha cerrado"}},
  };
  for (const Case& c : cases) {
    MemoryFailureLog log;
    // Failures go to this case's log for as long as this object lives. It is declared after the
    // log, so it is destroyed first and never refers to a log that is gone.
    const FailureLogInUse logInUse(log);
    RecordingHost host;
    host.keyboard.keys.assign(c.keys.begin(), c.keys.end());
    c.setUp(host);
    // Whatever screen the case ends on, ESC leaves it.
    host.keyboard.keys.insert(host.keyboard.keys.end(), 4, kKeyEscape);
    SCOPED_TRACE(c.what);
    // The status is not checked here, as it differs from case to case; only the log matters.
    RunLexorva(host);
    EXPECT_EQ(log.lines, c.lines) << c.what;
  }
}

TEST(MainFlow, EnterOpensTheHighlightedPackAndEscComesBackWithPack1Highlighted) {
  RecordingHost host;
  // Five downs move from pack 1 to pack 6. ENTER is key 5, so frame 6 is the open list and frame 7
  // the main screen after the first ESC.
  host.keyboard.keys = {kKeyDown, kKeyDown, kKeyDown, kKeyDown, kKeyDown, kKeyEnter, kKeyEscape, kKeyEscape};
  std::vector<VideoBuffer> shownAtKey;
  host.keyboard.beforeKey = [&](KeyCode) { shownAtKey.push_back(host.display.frames.back()); };
  EXPECT_EQ(RunLexorva(host), 0);
  ASSERT_EQ(shownAtKey.size(), 8u);
  EXPECT_EQ(RowText(shownAtKey[6], 2, 6, 27), "LEXORVA 98  PACK - 6 -");
  EXPECT_EQ(RowText(shownAtKey[6], 5, 57, 76), "05 de marzo de 1.998");
  EXPECT_EQ(RowText(shownAtKey[7], 7, 6, 26), "PACK DE LEGISLACION 1");
  // Pack 6 is on row 12 in small letters: the highlight did not stay on the pack just left.
  EXPECT_EQ(RowText(shownAtKey[7], 12, 6, 26), "pack de legislación 6");
  testing::ExpectGoldenScreen(shownAtKey[6], "lexorva.pack6_list");
  testing::ExpectGoldenScreen(shownAtKey[7], "lexorva.back_on_the_main_screen");
}

TEST(StartDate, ARunPastMidnightKeepsShowingTheDateReadAtStartUp) {
  RecordingHost host;
  host.keyboard.keys = {kKeyEnter, kKeyEscape, kKeyEnter, kKeyEscape, kKeyEscape};
  std::vector<VideoBuffer> shownAtKey;
  host.keyboard.beforeKey = [&](KeyCode) {
    shownAtKey.push_back(host.display.frames.back());
    // Set at the first key already, after RunLexorva has read the date, so any later reading would
    // give the 6th.
    host.today = {1998, 3, 6};  // midnight has passed
  };
  EXPECT_EQ(RunLexorva(host), 0);
  ASSERT_EQ(shownAtKey.size(), 5u);
  EXPECT_EQ(RowText(shownAtKey[1], 5, 57, 76), "05 de marzo de 1.998");
  EXPECT_EQ(RowText(shownAtKey[3], 5, 57, 76), "05 de marzo de 1.998") << "the second visit to a pack";
  // The count also catches a second reading whose result is never shown.
  EXPECT_EQ(host.datesRead, 1);
}

}  // namespace
}  // namespace lexorva
