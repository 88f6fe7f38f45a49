#pragma once
// The printer as a file: the raw bytes are appended to it exactly as they
// would go to a parallel printer (code page 850, nothing added). A file that
// cannot be opened or written is the printer's input/output error.

#include <fcntl.h>

#include "platform/printer/port_file.h"
#include "platform/printer/printer.h"

namespace lexorva {

class FilePrinter final : public Printer {
 public:
  explicit FilePrinter(std::string path) : file_(std::move(path), O_APPEND | O_CREAT) {}

  void BeginPrintout() override { file_.Open(); }
  SendResult Send(std::string_view bytes) override;
  void EndPrintout() override { file_.Close(); }

 private:
  PortFile file_;
};

}  // namespace lexorva
