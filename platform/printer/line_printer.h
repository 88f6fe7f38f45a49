#pragma once
// A parallel or USB line-printer device (/dev/lp0, /dev/usb/lp0): raw bytes,
// and when a write fails the port's status lines tell out of paper, an error
// and a printer that is not selected apart.

#include <string>

#include "platform/printer/printer.h"

namespace lexorva {

// The outcome of a failed write from the status byte LPGETSTATUS gives.
PrinterStatus LinePrinterFailure(int lpStatus);

class LinePrinter final : public Printer {
 public:
  explicit LinePrinter(std::string device) : device_(std::move(device)) {}
  ~LinePrinter() override { EndPrintout(); }

  void BeginPrintout() override { Open(); }
  SendResult Send(std::string_view bytes) override;
  void EndPrintout() override;

 private:
  bool Open();
  PrinterStatus Failure(int writeError) const;

  std::string device_;
  int fd_ = -1;
};

}  // namespace lexorva
