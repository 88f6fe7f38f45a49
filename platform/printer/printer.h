#pragma once
// The printer port: bytes in, one of four outcomes out, as the PC's printer
// service answered each byte. A printout is framed by BeginPrintout and
// EndPrintout so that a print service can make it one job.

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>

namespace lexorva {

enum class PrinterStatus { Sent, OutOfPaper, IoError, TimeOut };

// How long a printer may take to accept bytes, or the print service to
// answer, before it is the printer time-out. Signals are acted on meanwhile:
// a request to end the program cuts the wait short, as a time-out.
inline constexpr std::chrono::milliseconds kPrinterTimeOut{5000};

struct SendResult {
  PrinterStatus status = PrinterStatus::Sent;
  std::size_t accepted = 0;  // the bytes taken before the failure; all of them when Sent
  friend bool operator==(const SendResult&, const SendResult&) = default;
};

class Printer {
 public:
  virtual ~Printer() = default;
  virtual void BeginPrintout() {}
  // Sends the bytes in order and stops at the first one the printer does not
  // take. A failed printer may take bytes again on the next call.
  virtual SendResult Send(std::string_view bytes) = 0;
  SendResult SendByte(char byte) { return Send(std::string_view(&byte, 1)); }
  // The printout is over, whole or stopped by ESC: what was sent is printed.
  // A print service may refuse the document only now; that is then the
  // printout's outcome.
  virtual PrinterStatus EndPrintout() { return PrinterStatus::Sent; }
  // The printout is given up (a failure, the program ending): a print
  // service drops its job. It never fails, as it runs while unwinding.
  virtual void CancelPrintout() { EndPrintout(); }
  // For the failure log: the printer's file, device or queue and, after a
  // failure, the system's words for it where there are any; empty where
  // there is nothing to say.
  virtual std::string Describe() const { return {}; }
};

// No printer at all: every byte is an input/output error, so that printing
// shows the printer-error dialog instead of succeeding silently.
class AbsentPrinter final : public Printer {
 public:
  SendResult Send(std::string_view) override { return {PrinterStatus::IoError, 0}; }
};

}  // namespace lexorva
