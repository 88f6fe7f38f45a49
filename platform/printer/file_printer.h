#pragma once
// The printer as a file: the raw bytes are appended to it exactly as they
// would go to a parallel printer (code page 850, nothing added). A file that
// cannot be opened or written is the printer's input/output error; one that
// takes no byte for the time-out (a FIFO whose reader stalled) is the
// printer time-out.

#include <fcntl.h>

#include "platform/printer/port_file.h"
#include "platform/printer/printer.h"

namespace lexorva {

class FilePrinter final : public Printer {
 public:
  FilePrinter(std::string path, const EndRequest& endRequest, std::chrono::milliseconds timeOut = kPrinterTimeOut)
      : file_(std::move(path), O_APPEND | O_CREAT, timeOut, endRequest) {}

  void BeginPrintout() override { file_.Open(); }
  SendResult Send(std::string_view bytes) override;
  PrinterStatus EndPrintout() override {
    file_.Close();
    return PrinterStatus::Sent;
  }
  std::string Describe() const override { return "file:" + file_.Describe(); }

 private:
  PortFile file_;
};

}  // namespace lexorva
