#pragma once
// The printer as a file: the raw bytes are appended to it exactly as they
// would go to a parallel printer (code page 850, nothing added). A file that
// cannot be opened or written is the printer's input/output error.

#include <string>

#include "platform/printer/printer.h"

namespace lexorva {

class FilePrinter final : public Printer {
 public:
  explicit FilePrinter(std::string path) : path_(std::move(path)) {}
  ~FilePrinter() override { EndPrintout(); }

  void BeginPrintout() override;
  SendResult Send(std::string_view bytes) override;
  void EndPrintout() override;

 private:
  bool Open();

  std::string path_;
  int fd_ = -1;
};

}  // namespace lexorva
