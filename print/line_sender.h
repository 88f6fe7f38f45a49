#pragma once
// Sends the lines of a text to the printer 80 columns wide: a line end after
// the 80th printable character (code 32 or more), bytes below 32 sent but not
// counted, CR LF after every line, and a line sent again after a failure
// starts on a new printed line when it no longer fits (or the column already
// stands at the edge). Nothing else is ever sent. The column counts only the
// bytes the printer took.

#include <functional>
#include <string>

#include "platform/printer/printer.h"
#include "print/text_lines.h"

namespace lexorva {

struct LineOutcome {
  PrinterStatus status = PrinterStatus::Sent;
  bool stopped = false;  // the user stopped printing after one of its printed lines
};

class LineSender {
 public:
  // `goOn` is asked after every 80-column printed line the printer took
  // within a text line, so that a line of any length can be stopped; false
  // stops the line there.
  LineSender(Printer& printer, std::function<bool()> goOn = {}) : printer_(printer), goOn_(std::move(goOn)) {}

  // Sends the line at the text's position and its CR LF; on a failure the
  // column is where the bytes taken left it.
  LineOutcome SendLine(TextLines& text);
  int Column() const { return column_; }

 private:
  void QueueLineEnd();
  PrinterStatus Flush();

  Printer& printer_;
  std::function<bool()> goOn_;
  int column_ = 0;         // after the bytes the printer took
  int queuedColumn_ = 0;   // after the bytes queued as well
  std::string queued_;
};

}  // namespace lexorva
