#pragma once
// The printer port: bytes in, one of four outcomes out, as the PC's printer
// service answered each byte. A printout is framed by BeginPrintout and
// EndPrintout so that a print service can make it one job.

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace lexorva {

// Cancelled: the user gave up a send that waited (see WatchForCancel).
enum class PrinterStatus { Sent, OutOfPaper, IoError, TimeOut, Cancelled };

// How long a printer may take to accept bytes, or the print service to
// answer, before it is the printer time-out. Signals are acted on meanwhile:
// a request to end the program cuts the wait short, as a time-out.
inline constexpr std::chrono::milliseconds kPrinterTimeOut{5000};
// How often a send that waits asks whether the user gave it up, and how long
// the printer then still has to take the bytes being sent.
inline constexpr std::chrono::milliseconds kCancelLookEvery{100};
inline constexpr std::chrono::milliseconds kCancelGrace{300};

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
  // failure, the reason for it where there is one; empty where
  // there is nothing to say.
  virtual std::string Describe() const { return {}; }

  // Asked every kCancelLookEvery while a send waits for the printer or the
  // print service; once it says true (the user pressed ESC) the printer has
  // kCancelGrace more to take the bytes, and the send answers Cancelled when
  // some never went. It must not throw. None: a wait lasts to its time-out.
  void WatchForCancel(std::function<bool()> cancelRequested) { cancelRequested_ = std::move(cancelRequested); }

 protected:
  bool CancelRequested() const { return cancelRequested_ && cancelRequested_(); }
  const std::function<bool()>& CancelCheck() const { return cancelRequested_; }

 private:
  std::function<bool()> cancelRequested_;
};

// No printer at all: every byte is an input/output error, so that printing
// shows the printer-error dialog instead of succeeding silently.
class AbsentPrinter final : public Printer {
 public:
  SendResult Send(std::string_view) override { return {PrinterStatus::IoError, 0}; }
  std::string Describe() const override {
    return "no hay impresora configurada (ni LEXORVA_PRINTER, ni un destino predeterminado del servicio de "
           "impresión, ni /dev/lp0)";
  }
};

}  // namespace lexorva
