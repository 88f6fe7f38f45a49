#pragma once
// A parallel or USB line-printer device (/dev/lp0, /dev/usb/lp0): raw bytes,
// and when a write fails the port's status lines tell out of paper, an error
// and a printer that is not selected apart.

#include "platform/printer/port_file.h"
#include "platform/printer/printer.h"

namespace lexorva {

// The outcome of a failed write from the status byte LPGETSTATUS gives.
PrinterStatus LinePrinterFailure(int lpStatus);

class LinePrinter final : public Printer {
 public:
  LinePrinter(std::string device, const EndRequest& endRequest, std::chrono::milliseconds timeOut = kPrinterTimeOut)
      : device_(std::move(device), 0, timeOut, endRequest) {}

  void BeginPrintout() override { Open(); }
  SendResult Send(std::string_view bytes) override;
  PrinterStatus EndPrintout() override {
    device_.Close();
    return PrinterStatus::Sent;
  }
  std::string Describe() const override { return device_.Describe(); }

 private:
  bool Open();
  PrinterStatus Failure(int writeError) const;

  PortFile device_;
};

}  // namespace lexorva
