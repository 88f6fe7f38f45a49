#pragma once
// Sends the lines of a text to the printer 80 columns wide: a line end after
// the 80th printable character (code 32 or more), bytes below 32 sent but not
// counted, CR LF after every line, and a line sent again after a failure
// starts on a new printed line when it no longer fits. Nothing else is ever
// sent. The column counts only the bytes the printer took.

#include <string>

#include "platform/printer/printer.h"
#include "print/text_lines.h"

namespace lexorva {

class LineSender {
 public:
  explicit LineSender(Printer& printer) : printer_(printer) {}

  // Sends the line at the text's position and its CR LF; on a failure the
  // column is where the bytes taken left it.
  PrinterStatus SendLine(TextLines& text);
  int Column() const { return column_; }

 private:
  void Queue(char byte);
  void QueueLineEnd();
  PrinterStatus Flush();

  Printer& printer_;
  int column_ = 0;         // after the bytes the printer took
  int queuedColumn_ = 0;   // after the bytes queued as well
  std::string queued_;
};

}  // namespace lexorva
