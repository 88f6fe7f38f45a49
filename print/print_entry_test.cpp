#include "print/print_entry.h"

#include <gtest/gtest.h>

#include "platform/error/runtime_failure.h"
#include "platform/printer/fault_printer.h"
#include "tests/support/screen_dump.h"

namespace lexorva {
namespace {

using testing::RowText;
using Fault = FaultInjectingPrinter::Fault;

// Keys the user types once the printer has taken so many bytes: an ESC
// while a line prints, or the dialog's key when the printer failed there.
class PrintingKeyboard final : public Keyboard {
 public:
  struct Typed {
    std::size_t afterByte;
    KeyCode key;
  };

  explicit PrintingKeyboard(const FaultInjectingPrinter& printer) : printer_(printer) {}

  std::optional<KeyCode> Poll() override {
    if (keys.empty() || keys.front().afterByte > printer_.received.size()) return std::nullopt;
    const KeyCode key = keys.front().key;
    keys.pop_front();
    return key;
  }
  void AwaitInput(unsigned) override {
    if (keys.empty() || keys.front().afterByte > printer_.received.size()) throw ScriptedKeyboard::Exhausted();
  }

  std::deque<Typed> keys;

 private:
  const FaultInjectingPrinter& printer_;
};

struct PrintFixture {
  // Prints entry 1 of pack 1 with `text` as its file: ENTER in the
  // confirmation, then the keys.
  NextStep PrintText(std::string text, std::vector<PrintingKeyboard::Typed> typed = {}) {
    files.files["1.1"] = std::move(text);
    keyboard.keys = {{0, kKeyEnter}};
    keyboard.keys.insert(keyboard.keys.end(), typed.begin(), typed.end());
    return printEntry(context, 1, 1);
  }

  Catalogue catalogue = LoadCatalogue(EmbeddedCatalogueResource());
  testing::ScreenFixture screen;
  FaultInjectingPrinter printer;
  PrintingKeyboard keyboard{printer};
  MemoryFiles files;
  RecordingRunner runner;  // printing starts no program
  Devices devices{screen.screen, keyboard, runner, files, screen.clock, printer};
  PrintContext context{devices, catalogue};
};

std::string Chars(char byte, std::size_t n) { return std::string(n, byte); }

// What the printer gets for a line of n 'a' sent from `column`.
std::string Wrapped(std::size_t n, std::size_t column) {
  std::string out;
  for (std::size_t i = 0; i < n; ++i) {
    out += 'a';
    if (++column == 80) {
      out += "\r\n";
      column = 0;
    }
  }
  return out + "\r\n";
}

TEST(PrintEntry, TheBytesThePrinterGets) {
  struct Case {
    const char* what;
    std::string text;
    std::string sent;
    std::vector<Fault> faults = {};
    std::vector<PrintingKeyboard::Typed> keys = {};
    NextStep::Kind next = NextStep::Kind::RedrawPage;
  };
  const std::string a60 = Chars('a', 60);
  const std::string b60 = Chars('b', 60);
  const Case cases[] = {
      {"100 printable characters", Chars('x', 100) + "\r\n", Chars('x', 80) + "\r\n" + Chars('x', 20) + "\r\n"},
      {"exactly 80: an empty printed line follows", Chars('x', 80) + "\r\n", Chars('x', 80) + "\r\n\r\n"},
      {"81 characters", Chars('x', 81) + "\r\n", Chars('x', 80) + "\r\n" + "x\r\n"},
      {"tabs are sent and not counted", "\t\t\t" + Chars('x', 80) + "\r\n", "\t\t\t" + Chars('x', 80) + "\r\n\r\n"},
      {"a form feed is sent as it is", "uno\r\n\fdos\r\n", "uno\r\n\fdos\r\n"},
      {"a CR alone ends a line", "uno\rdos\r", "uno\r\ndos\r\n"},
      {"an LF alone ends a line and the count", Chars('x', 50) + "\n" + Chars('y', 50) + "\n",
       Chars('x', 50) + "\r\n" + Chars('y', 50) + "\r\n"},
      {"CR CR LF is a line and an empty one", "a\r\r\nb", "a\r\n\r\nb\r\n"},
      {"byte 26 ends the text; the bytes after it are not sent", "uno\r\n\x1A" "detrás\r\n", "uno\r\n"},
      {"byte 26 in a line ends it", "uno\x1A" "dos", "uno\r\n"},
      {"an empty text sends nothing", "", ""},
      {"a last line without its line end", "uno\r\ndos", "uno\r\ndos\r\n"},
      {"binary bytes as they are; those from 32 count", std::string("\0\x01\x1B\x7F\xFF", 5) + Chars('x', 78) + "\r\n",
       std::string("\0\x01\x1B\x7F\xFF", 5) + Chars('x', 78) + "\r\n\r\n"},
      {"code page 850 unchanged", "Espa\xA4" "a y Arag\xA2n\r\n", "Espa\xA4" "a y Arag\xA2n\r\n"},
      {"out of paper in a line: ENTER sends the whole line again on a new line", a60 + "\r\n" + b60 + "\r\n",
       Chars('a', 30) + "\r\n" + a60 + "\r\n" + b60 + "\r\n", {{30, PrinterStatus::OutOfPaper}}, {{30, kKeyEnter}}},
      {"an error after the automatic line end: the line again from where the column stands",
       Chars('a', 100) + "\r\n", Chars('a', 80) + "\r\n" + Chars('a', 8) + Wrapped(100, 8),
       {{90, PrinterStatus::IoError}}, {{90, kKeyEnter}}},
      {"a second failure shows the dialog again", a60 + "\r\n",
       Chars('a', 30) + "\r\n" + Chars('a', 20) + a60 + "\r\n\r\n",
       {{30, PrinterStatus::OutOfPaper}, {52, PrinterStatus::IoError}}, {{30, kKeyEnter}, {52, kKeyEnter}}},
      {"a failure on the text's last byte", "uno\r\ndos\r\n", "uno\r\ndos\rdos\r\n",
       {{9, PrinterStatus::OutOfPaper}}, {{9, kKeyEnter}}},
      {"ESC in the error dialog: nothing more is sent", a60 + "\r\n" + b60 + "\r\n", Chars('a', 30),
       {{30, PrinterStatus::OutOfPaper}}, {{30, kKeyEscape}}, NextStep::Kind::MainScreen},
      {"other keys in the error dialog wait", a60 + "\r\n", Chars('a', 30) + "\r\n" + a60 + "\r\n",
       {{30, PrinterStatus::IoError}}, {{30, 'x'}, {30, kKeyDown}, {30, kKeyEnter}}},
      {"ESC after the first line", "uno\r\ndos\r\ntres\r\n", "uno\r\n", {}, {{5, kKeyEscape}}},
      {"ESC while the second line is sent: it is finished", "uno\r\ndos\r\ntres\r\n", "uno\r\ndos\r\n", {},
       {{6, kKeyEscape}}},
      {"ESC after the last line", "uno\r\n", "uno\r\n", {}, {{5, kKeyEscape}}},
      {"other keys while printing are used up", "uno\r\ndos\r\ntres\r\n", "uno\r\ndos\r\ntres\r\n", {},
       {{0, 'x'}, {0, kKeyEnter}}},
  };
  for (const Case& c : cases) {
    PrintFixture f;
    f.printer.faults.assign(c.faults.begin(), c.faults.end());
    EXPECT_EQ(f.PrintText(c.text, c.keys).kind, c.next) << c.what;
    EXPECT_EQ(f.printer.received, c.sent) << c.what;
    EXPECT_TRUE(f.keyboard.keys.empty()) << c.what << ": keys left";
    EXPECT_EQ(f.printer.printoutsBegun, 1) << c.what;
    const bool givenUp = c.next == NextStep::Kind::MainScreen;
    EXPECT_EQ(f.printer.printoutsEnded, givenUp ? 0 : 1) << c.what;
    EXPECT_EQ(f.printer.printoutsCancelled, givenUp ? 1 : 0) << c.what;
  }
}

// The most printable characters between two line feeds in what the printer got.
std::size_t LongestPrintedLine(const std::string& sent) {
  std::size_t longest = 0;
  std::size_t column = 0;
  for (const char byte : sent) {
    if (byte == '\n') column = 0;
    if (static_cast<unsigned char>(byte) >= 32) longest = std::max(longest, ++column);
  }
  return longest;
}

// The printer took the 80th character and failed before the line end: the
// line sent again (and every later one) is still broken at 80 columns.
TEST(PrintEntry, AFailureRightAfterThe80thCharacterStillBreaksTheLinesAfterIt) {
  const struct {
    const char* what;
    std::size_t failAt;
  } cases[] = {{"before the CR", 80}, {"between the CR and the LF", 81}};
  for (const auto& c : cases) {
    PrintFixture f;
    f.printer.faults = {{c.failAt, PrinterStatus::OutOfPaper}};
    f.PrintText(Chars('a', 180) + "\r\n" + Chars('b', 180) + "\r\n", {{c.failAt, kKeyEnter}});
    EXPECT_LE(LongestPrintedLine(f.printer.received), 80u) << c.what;
    const std::string b = Chars('b', 80) + "\r\n" + Chars('b', 80) + "\r\n" + Chars('b', 20) + "\r\n";
    EXPECT_EQ(f.printer.received.substr(c.failAt), "\r\n" + Wrapped(180, 0) + b) << c.what;
  }
}

// A text line of any length is stopped by ESC at the end of one of its
// printed lines, not only at its own end.
TEST(PrintEntry, ESCStopsALongLineAfterAnyOfItsPrintedLines) {
  PrintFixture f;
  f.PrintText(Chars('a', 100000) + "\r\nfin\r\n", {{200, kKeyEscape}});
  EXPECT_EQ(f.printer.received, Wrapped(240, 0).substr(0, 246));
  EXPECT_EQ(f.printer.printoutsEnded, 1) << "what was sent is printed";
}

// A signal during a printer's wait ends the program, whatever the printer
// said; a time-out or a failure drops the keys typed while nothing answered,
// so that none of them answers the dialog or acts on the main screen.
TEST(PrintEntry, AfterAPrinterFailureASignalEndsTheProgramAndTypedKeysAreDropped) {
  const PrinterStatus failures[] = {PrinterStatus::TimeOut, PrinterStatus::IoError};
  for (const PrinterStatus failure : failures) {
    PrintFixture ending;
    ending.printer.faults = {{10, failure}};
    ScriptedKeyboard keyboard{kKeyEnter};
    keyboard.endingCheck = [] { throw EndRequested(15, false); };
    Devices devices{ending.screen.screen, keyboard, ending.runner, ending.files, ending.screen.clock, ending.printer};
    PrintContext context{devices, ending.catalogue};
    ending.files.files["1.1"] = Chars('a', 60) + "\r\n";
    EXPECT_THROW(printEntry(context, 1, 1), EndRequested);
    EXPECT_EQ(ending.printer.printoutsCancelled, 1);
  }
  PrintFixture timedOut;
  timedOut.printer.faults = {{10, PrinterStatus::TimeOut}};
  ScriptedKeyboard keyboard{kKeyEnter};
  Devices devices{timedOut.screen.screen, keyboard, timedOut.runner, timedOut.files, timedOut.screen.clock,
                  timedOut.printer};
  PrintContext context{devices, timedOut.catalogue};
  timedOut.files.files["1.1"] = Chars('a', 60) + "\r\n";
  EXPECT_THROW(printEntry(context, 1, 1), RuntimeFailure);
  EXPECT_EQ(keyboard.drops, 1);
}

// The print service may refuse the document only when it is closed: that is
// the printer-error dialog, and ENTER sends the whole printout again.
TEST(PrintEntry, APrintoutRefusedAtItsEndIsSentAgainWholeAfterEnter) {
  PrintFixture f;
  f.printer.endings = {PrinterStatus::IoError};
  // The look after the last line uses up the x; ENTER answers the dialog.
  EXPECT_EQ(f.PrintText("uno\r\ndos\r\n", {{10, 'x'}, {10, kKeyEnter}}).kind, NextStep::Kind::RedrawPage);
  EXPECT_EQ(f.printer.received, "uno\r\ndos\r\nuno\r\ndos\r\n");
  EXPECT_EQ(f.printer.printoutsBegun, 2);
  EXPECT_EQ(f.printer.printoutsEnded, 2);

  PrintFixture givenUp;
  givenUp.printer.endings = {PrinterStatus::OutOfPaper};
  EXPECT_EQ(givenUp.PrintText("uno\r\n", {{5, 'x'}, {5, kKeyEscape}}).kind, NextStep::Kind::MainScreen);
  EXPECT_EQ(givenUp.printer.printoutsBegun, 1);
}

TEST(PrintEntry, APrinterTimeOutIsARunTimeFailureThatEndsThePrintout) {
  PrintFixture f;
  f.printer.faults = {{10, PrinterStatus::TimeOut}};
  EXPECT_THROW(f.PrintText(Chars('a', 60) + "\r\n"), RuntimeFailure);
  EXPECT_EQ(f.printer.received, Chars('a', 10));
  EXPECT_EQ(f.printer.printoutsCancelled, 1);
  EXPECT_EQ(f.printer.printoutsEnded, 0);
  EXPECT_NE(RowText(f.screen.buffer, 10, 22, 58), " ■ IMPRESION: error !!               ") << "no dialog";
}

// ESC while the printer stalls is seen during the wait: the printout is
// cancelled, not printed and not a failure, and the list comes back; a key
// that is not ESC leaves the wait to its time-out.
TEST(PrintEntry, ESCWhileThePrinterStallsCancelsThePrintout) {
  PrintFixture f;
  f.printer.faults = {{10, PrinterStatus::Cancelled}};
  EXPECT_EQ(f.PrintText(Chars('a', 60) + "\r\n", {{10, kKeyEscape}}).kind, NextStep::Kind::RedrawPage);
  EXPECT_EQ(f.printer.received, Chars('a', 10));
  EXPECT_EQ(f.printer.printoutsCancelled, 1);
  EXPECT_EQ(f.printer.printoutsEnded, 0);
  EXPECT_NE(RowText(f.screen.buffer, 10, 22, 58), " ■ IMPRESION: error !!               ") << "no dialog";

  PrintFixture other;
  other.printer.faults = {{10, PrinterStatus::Cancelled}};
  EXPECT_THROW(other.PrintText(Chars('a', 60) + "\r\n", {{10, 'x'}}), RuntimeFailure);
  EXPECT_EQ(other.printer.printoutsCancelled, 1);
}

TEST(PrintEntry, AnAbsentTextPrintsNothingAndShowsNoBox) {
  PrintFixture f;
  f.keyboard.keys = {{0, kKeyEnter}};
  EXPECT_EQ(printEntry(f.context, 2, 5).kind, NextStep::Kind::RedrawPage);
  EXPECT_EQ(f.printer.printoutsBegun, 0);
  EXPECT_EQ(f.keyboard.keys.size(), 1u) << "no key read";
  EXPECT_EQ(RowText(f.screen.buffer, 10, 22, 58), std::string(37, ' '));
}

// The estimate of a text the importer wrote is counted from its lines, 93 an
// A-4 page; a demo text or one written by hand keeps the catalogue's.
TEST(PrintEntry, TheEstimateOfAnImportedTextIsCountedFromIt) {
  const auto imported = [](int lines, std::string_view head) {
    std::string text = "                     Ley de prueba\r\n\r\nBOE-A-1985-90001\r\n" + std::string(head) + "\r\n";
    for (int line = 4; line < lines; ++line) text += "Texto.\r\n";
    return text + "\x1A";
  };
  PrintFixture probe;
  const int catalogues = probe.catalogue.Entry(1, 1).pages;
  ASSERT_GT(catalogues, 3) << "a figure no count below gives";
  struct Case {
    std::string name;
    std::string text;
    int pages;
  } cases[] = {
      {"one line", imported(4, "Vigente a 30/06/1998"), 1},
      {"a page full", imported(93, "Vigente a 30/06/1998"), 1},
      {"a line more", imported(94, "Vigente a 30/06/1998"), 2},
      {"the daily bulletin's", imported(258, "Texto original publicado el 29/12/1978, sin las modificaciones"), 3},
      {"after byte 26 nothing counts", imported(93, "Vigente a 30/06/1998") + "m\xA0s\r\n", 1},
      {"written by hand", "Ley de prueba\r\n" + std::string(500, '\n'), catalogues},
      {"a head far into the text is the text's", std::string(20, '\n') + "Vigente a 30/06/1998\r\n", catalogues},
  };
  for (const Case& c : cases) {
    PrintFixture f;
    f.files.files["1.1"] = c.text;
    f.keyboard.keys = {{0, kKeyEscape}};
    printEntry(f.context, 1, 1);
    EXPECT_TRUE(RowText(f.screen.buffer, 13, 23, 57).starts_with(" imprimir ocupará :  " + std::to_string(c.pages) + " "))
        << c.name << ": " << RowText(f.screen.buffer, 13, 23, 57);
  }
}

TEST(PrintEntry, ESCInTheConfirmationSendsNothing) {
  PrintFixture f;
  f.files.files["1.1"] = "uno\r\n";
  f.keyboard.keys = {{0, 'x'}, {0, kKeyDown}, {0, kKeyEscape}};
  EXPECT_EQ(printEntry(f.context, 1, 1).kind, NextStep::Kind::RedrawPage);
  EXPECT_EQ(f.printer.printoutsBegun, 0);
  EXPECT_EQ(f.printer.received, "");
  EXPECT_TRUE(f.keyboard.keys.empty());
}

TEST(PrintEntry, Entry0PrintsTheSharedTextOfEveryPackWithoutAFileCheck) {
  for (const int pack : {1, 9}) {
    PrintFixture f;
    f.files.files["0"] = "CONSTITUCION\r\n";
    f.keyboard.keys = {{0, kKeyEnter}};
    EXPECT_EQ(printEntry(f.context, pack, 0).kind, NextStep::Kind::RedrawPage);
    EXPECT_EQ(f.printer.received, "CONSTITUCION\r\n") << "pack " << pack;
  }
  PrintFixture missing;
  missing.keyboard.keys = {{0, kKeyEnter}};
  EXPECT_THROW(printEntry(missing.context, 3, 0), RuntimeFailure) << "a missing 0 takes the general path";
  EXPECT_EQ(missing.printer.printoutsBegun, 0);
}

TEST(PrintEntry, ATextThatCannotBeReadIsARunTimeFailure) {
  PrintFixture f;
  f.files.failingReads = {"1.1"};
  f.files.readBlock = 2;  // the line's end is never read
  EXPECT_THROW(f.PrintText("uno\r\n"), RuntimeFailure);
  EXPECT_EQ(f.printer.received, "");
  EXPECT_EQ(f.printer.printoutsCancelled, 1);
}

TEST(PrintEntry, ALineOfMegabytesGoesOutInPiecesAndAgainFromItsStart) {
  const std::size_t length = 3u << 20;
  PrintFixture whole;
  whole.PrintText(Chars('a', length) + "\r\nfin\r\n");
  EXPECT_EQ(whole.printer.received, Wrapped(length, 0) + "fin\r\n");
  EXPECT_LE(whole.printer.largestSend, 8192u) << "the line is never held whole";

  // The failure falls in a later block of the file than the line's start,
  // right after the CR of a printed line's end: the column stands at the
  // edge, so the line sent again starts on a new printed line.
  const std::size_t failAt = 200000;
  PrintFixture failed;
  failed.printer.faults = {{failAt, PrinterStatus::OutOfPaper}};
  const std::size_t lineLength = 300000;
  failed.PrintText("x\r\n" + Chars('a', lineLength) + "\r\nfin\r\n", {{failAt, kKeyEnter}});
  const std::string before = ("x\r\n" + Wrapped(lineLength, 0)).substr(0, failAt);
  ASSERT_EQ(before.substr(before.size() - 2), "a\r");
  EXPECT_EQ(failed.printer.received == before + "\r\n" + Wrapped(lineLength, 0) + "fin\r\n", true);
}

}  // namespace
}  // namespace lexorva
