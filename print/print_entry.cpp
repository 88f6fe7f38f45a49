#include "print/print_entry.h"

#include <memory>

#include "platform/system/failure.h"
#include "print/line_sender.h"
#include "print/print_boxes.h"
#include "print/text_lines.h"

namespace lexorva {

namespace {

// One printout from the first line to the last, however printing ends.
class Printout {
 public:
  explicit Printout(Printer& printer) : printer_(printer) { printer_.BeginPrintout(); }
  ~Printout() { printer_.EndPrintout(); }
  Printout(const Printout&) = delete;
  Printout& operator=(const Printout&) = delete;

 private:
  Printer& printer_;
};

// Sends the line until the printer takes it; false when the user gives up.
bool SendUntilTaken(PrintContext& c, TextLines& text, LineSender& sender) {
  const std::uint64_t lineStart = text.LineStart();
  for (;;) {
    const PrinterStatus status = sender.SendLine(text);
    if (status == PrinterStatus::Sent) return true;
    if (status == PrinterStatus::TimeOut) throw RuntimeFailure("the printer does not answer");
    if (!AskToRetryPrinter(c.screen, c.keyboard)) return false;
    text.Rewind(lineStart);
  }
}

NextStep PrintText(PrintContext& c, InputFile& file) {
  Printout printout(c.printer);
  TextLines text(file);
  LineSender sender(c.printer);
  while (!text.AtEnd()) {
    if (!SendUntilTaken(c, text, sender)) return NextStep::MainScreen();
    // Once a line: a key typed meanwhile is used up, and only ESC counts.
    const std::optional<KeyCode> key = c.keyboard.Poll();
    if (key == kKeyEscape) break;
  }
  return NextStep::RedrawPage();
}

}  // namespace

NextStep printEntry(PrintContext& c, int pack, int entry) {
  const std::string name = EntryFileName(pack, entry);
  if (entry != 0 && !c.files.IsOrdinaryFile(name)) return NextStep::RedrawPage();
  if (!ConfirmPrinting(c.screen, c.keyboard, c.catalogue.Entry(pack, entry).pages)) return NextStep::RedrawPage();
  ShowPrinting(c.screen);
  const std::unique_ptr<InputFile> file = c.files.OpenForReading(name);
  if (!file) throw RuntimeFailure("the text " + name + " cannot be opened");
  return PrintText(c, *file);
}

}  // namespace lexorva
