#include "print/print_entry.h"

#include <memory>

#include "platform/signals/failure_log.h"
#include "platform/system/failure.h"
#include "print/line_sender.h"
#include "print/page_estimate.h"
#include "print/print_boxes.h"
#include "print/text_lines.h"

namespace lexorva {

namespace {

// ESC, looked at between printed lines and while the printer keeps a send
// waiting; once seen it stays seen. A key typed meanwhile is used up.
class EscapeWatch {
 public:
  explicit EscapeWatch(Keyboard& keyboard) : keyboard_(keyboard) {}
  // Throws when the program is to end, as the keyboard does.
  bool Seen() {
    if (!seen_) seen_ = keyboard_.Poll() == kKeyEscape;
    return seen_;
  }
  // For the printer's wait, which must not throw: the program ending gives
  // the wait up too, and the caller then ends it.
  bool SeenOrEnding() noexcept {
    try {
      return Seen();
    } catch (...) {
      return true;
    }
  }
  void Forget() { seen_ = false; }

 private:
  Keyboard& keyboard_;
  bool seen_ = false;
};

// One printout from the first line to the last, ESC watched for while the
// printer waits. Finished, it is printed; left unfinished (a failure, the
// user giving up, the program ending) it is cancelled, which never fails.
class Printout {
 public:
  Printout(Printer& printer, EscapeWatch& escape) : printer_(printer) {
    printer_.WatchForCancel([&escape] { return escape.SeenOrEnding(); });
    printer_.BeginPrintout();
  }
  ~Printout() {
    if (!finished_) printer_.CancelPrintout();
    printer_.WatchForCancel({});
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
  c.devices.keyboard.ThrowIfProgramEnding();
  c.devices.keyboard.DropTypedKeys();
  const std::string printer = c.devices.printer.Describe();
  const std::string trouble = PrinterTrouble(status) + (printer.empty() ? "" : ": " + printer);
  if (status == PrinterStatus::TimeOut) throw RuntimeFailure(trouble);
  RecordFailure(trouble);
  return AskToRetryPrinter(c.devices.screen, c.devices.keyboard);
}

// Stopped: ESC after a line the printer took; Cancelled: ESC while the
// printer kept the program waiting and did not take the line.
enum class Lines { Sent, Stopped, Cancelled, GivenUp };

// Sends the line until the printer takes it.
Lines SendUntilTaken(PrintContext& c, TextLines& text, LineSender& sender, EscapeWatch& escape) {
  const std::uint64_t lineStart = text.LineStart();
  for (;;) {
    const LineOutcome outcome = sender.SendLine(text);
    if (outcome.stopped) return Lines::Stopped;
    if (outcome.status == PrinterStatus::Sent) return Lines::Sent;
    if (outcome.status == PrinterStatus::Cancelled) {
      c.devices.keyboard.ThrowIfProgramEnding();  // what gave the wait up may have been the program ending
      return Lines::Cancelled;
    }
    if (!AskAfterFailure(c, outcome.status)) return Lines::GivenUp;
    escape.Forget();
    text.Rewind(lineStart);
  }
}

// The keyboard is looked at after every line, and within a long line after
// every printed line, and while the printer makes the program wait.
Lines SendAllLines(PrintContext& c, TextLines& text, EscapeWatch& escape) {
  LineSender sender(c.devices.printer, [&escape] { return !escape.Seen(); });
  while (!text.AtEnd()) {
    const Lines sent = SendUntilTaken(c, text, sender, escape);
    if (sent != Lines::Sent) return sent;
    if (escape.Seen()) return Lines::Stopped;
  }
  return Lines::Sent;
}

// A printout the printer refuses at its end is sent again whole, as a new
// one, after ENTER in the dialog.
NextStep PrintText(PrintContext& c, InputFile& file) {
  TextLines text(file);
  EscapeWatch escape(c.devices.keyboard);
  for (;;) {
    Printout printout(c.devices.printer, escape);
    const Lines sent = SendAllLines(c, text, escape);
    if (sent == Lines::GivenUp) return NextStep::MainScreen();
    if (sent == Lines::Cancelled) return NextStep::RedrawPage();  // the printout is cancelled, not printed
    const PrinterStatus ended = printout.Finish();
    if (ended == PrinterStatus::Sent) return NextStep::RedrawPage();
    if (!AskAfterFailure(c, ended)) return NextStep::MainScreen();
    escape.Forget();
    text.Rewind(0);
  }
}

// Counted from the text the importer wrote; else the catalogue's. A text
// that cannot be read now is found so when it is printed.
int PageEstimate(PrintContext& c, int pack, int entry) {
  if (const Opened<InputFile> file = c.devices.files.OpenForReading(EntryFileName(pack, entry))) {
    if (const auto pages = ImportedTextPages(*file)) return *pages;
  }
  return c.catalogue.Entry(pack, entry).pages;
}

}  // namespace

NextStep printEntry(PrintContext& c, int pack, int entry) {
  Devices& d = c.devices;
  const std::string name = EntryFileName(pack, entry);
  if (entry != 0 && !d.files.IsOrdinaryFile(name)) return NextStep::RedrawPage();
  if (!ConfirmPrinting(d.screen, d.keyboard, PageEstimate(c, pack, entry))) return NextStep::RedrawPage();
  ShowPrinting(d.screen);
  const Opened<InputFile> file = d.files.OpenForReading(name);
  if (!file) throw FileFailure("no se puede abrir el texto que se imprime", file.error);
  return PrintText(c, *file);
}

}  // namespace lexorva
