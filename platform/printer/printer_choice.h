#pragma once
// Which printer the program prints on, as LEXORVA_PRINTER wires the port:
//   file:PATH    the raw bytes appended to a file
//   lp:DEVICE    a line-printer device such as /dev/usb/lp0 (lp alone: /dev/lp0;
//                a path alone, /dev/lp0, is a device too)
//   cups         the print service's default destination; cups:QUEUE another queue
// Unset, each printout goes to the print service's default destination when
// there is one, else to /dev/lp0 when it may be written, else to no printer
// at all, which answers every byte with an input/output error.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/printer/printer.h"
#include "platform/signals/end_request.h"

namespace lexorva {

struct PrinterChoice {
  std::unique_ptr<Printer> printer;  // nothing when the setting names no printer
  std::string error;                 // then one line for the user
};

// The printer's waits end early once `endRequest`, which must outlive the
// printer, says the program ends.
PrinterChoice ChoosePrinter(std::optional<std::string_view> setting, const EndRequest& endRequest);

// The choice of LEXORVA_PRINTER in the environment.
PrinterChoice ChoosePrinterFromEnvironment(const EndRequest& endRequest);

}  // namespace lexorva
