#include "print/print_entry.h"

#include <memory>

#include "platform/system/failure.h"
#include "platform/system/failure_log.h"
#include "print/line_sender.h"
#include "print/print_boxes.h"
#include "print/text_lines.h"

namespace lexorva {

namespace {

// One printout from the first line to the last. Finished, it is printed;
// left unfinished (a failure, the user giving up, the program ending) it is
// cancelled, which never fails.
class Printout {
 public:
  explicit Printout(Printer& printer) : printer_(printer) { printer_.BeginPrintout(); }
  ~Printout() {
    if (!finished_) printer_.CancelPrintout();
  }
  Printout(const Printout&) = delete;
  Printout& operator=(const Printout&) = delete;

  PrinterStatus Finish() {
    finished_ = true;
    return printer_.EndPrintout();
  }

 private:
  Printer& printer_;
  bool finished_ = false;
};

// The log's words for a printer that did not take what it was sent.
std::string PrinterTrouble(PrinterStatus status) {
  switch (status) {
    case PrinterStatus::OutOfPaper: return "la impresora no tiene papel";
    case PrinterStatus::IoError: return "la impresora da un error de entrada/salida";
    default: return "la impresora no responde";
  }
}

// After a printer failure: a signal that came during the printer's wait ends
// the program; keys typed while the program could not answer are dropped,
// so that none answers a dialog before it is seen. A time-out takes the
// general failure path; otherwise the user chooses: true for ENTER. The
// dialog says only that the printer failed; the log keeps which way.
bool AskAfterFailure(PrintContext& c, PrinterStatus status) {
  c.keyboard.ThrowIfProgramEnding();
  c.keyboard.DropTypedKeys();
  const std::string printer = c.printer.Describe();
  const std::string trouble = PrinterTrouble(status) + (printer.empty() ? "" : ": " + printer);
  if (status == PrinterStatus::TimeOut) throw RuntimeFailure(trouble);
  RecordFailure(trouble);
  return AskToRetryPrinter(c.screen, c.keyboard);
}

// Only ESC counts; a key typed meanwhile is used up.
bool EscapeTyped(PrintContext& c) { return c.keyboard.Poll() == kKeyEscape; }

enum class Lines { Sent, Stopped, GivenUp };

// Sends the line until the printer takes it.
Lines SendUntilTaken(PrintContext& c, TextLines& text, LineSender& sender) {
  const std::uint64_t lineStart = text.LineStart();
  for (;;) {
    const LineOutcome outcome = sender.SendLine(text);
    if (outcome.stopped) return Lines::Stopped;
    if (outcome.status == PrinterStatus::Sent) return Lines::Sent;
    if (!AskAfterFailure(c, outcome.status)) return Lines::GivenUp;
    text.Rewind(lineStart);
  }
}

// The keyboard is looked at after every line, and within a long line after
// every printed line.
Lines SendAllLines(PrintContext& c, TextLines& text) {
  LineSender sender(c.printer, [&c] { return !EscapeTyped(c); });
  while (!text.AtEnd()) {
    const Lines sent = SendUntilTaken(c, text, sender);
    if (sent != Lines::Sent) return sent;
    if (EscapeTyped(c)) return Lines::Stopped;
  }
  return Lines::Sent;
}

// A printout the printer refuses at its end is sent again whole, as a new
// one, after ENTER in the dialog.
NextStep PrintText(PrintContext& c, InputFile& file, const std::string& path) {
  TextLines text(file, path);
  for (;;) {
    Printout printout(c.printer);
    if (SendAllLines(c, text) == Lines::GivenUp) return NextStep::MainScreen();
    const PrinterStatus ended = printout.Finish();
    if (ended == PrinterStatus::Sent) return NextStep::RedrawPage();
    if (!AskAfterFailure(c, ended)) return NextStep::MainScreen();
    text.Rewind(0);
  }
}

}  // namespace

NextStep printEntry(PrintContext& c, int pack, int entry) {
  const std::string name = EntryFileName(pack, entry);
  if (entry != 0 && !c.files.IsOrdinaryFile(name)) return NextStep::RedrawPage();
  if (!ConfirmPrinting(c.screen, c.keyboard, c.catalogue.Entry(pack, entry).pages)) return NextStep::RedrawPage();
  ShowPrinting(c.screen);
  const Opened<InputFile> file = c.files.OpenForReading(name);
  if (!file) throw FileFailure("no se puede abrir el texto que se imprime", c.files.PathOf(name), file.error);
  return PrintText(c, *file, c.files.PathOf(name));
}

}  // namespace lexorva
