#pragma once
// The system print service (CUPS): each printout is one job of text/plain,
// streamed into it as it is sent, converted from code page 850 to UTF-8 so
// that the printer prints the accents. A refused job, a failed write or a
// stopped queue is the input/output error; a printer that reports it has no
// paper is out of paper; a service that does not answer within the time-out
// (or while a signal asks the program to end) is the printer time-out. A
// failed write cancels its job, and the next bytes go into a new one; the
// end of a printout closes its document, which the service may still refuse.

#include <chrono>
#include <memory>
#include <string>

#include "platform/printer/printer.h"
#include "platform/signals/end_request.h"

namespace lexorva {

class CupsPrinter final : public Printer {
 public:
  // An empty queue is the print service's default destination. Every
  // request waits for the service at most `timeOut`, and not once
  // `endRequest` (which must outlive the printer) says the program ends.
  CupsPrinter(std::string queue, const EndRequest& endRequest, std::chrono::milliseconds timeOut = kPrinterTimeOut);
  ~CupsPrinter() override;

  SendResult Send(std::string_view bytes) override;
  PrinterStatus EndPrintout() override;
  void CancelPrintout() override;
  std::string Describe() const override;

  // The default destination's name, or nothing when there is none or the
  // print service does not answer.
  static std::string DefaultQueue(const EndRequest& endRequest);

 private:
  struct Job;

  // What the queue's state says about the next bytes: Sent when they may go.
  PrinterStatus QueueState();
  PrinterStatus StartJob();
  SendResult Failed(PrinterStatus status);
  void Forget();

  std::string queue_;
  const EndRequest& endRequest_;
  std::chrono::milliseconds timeOut_;
  std::unique_ptr<Job> job_;
  std::chrono::steady_clock::time_point lastLook_{};
  bool troubled_ = false;
  PrinterStatus lastFailure_ = PrinterStatus::Sent;  // what Describe tells
  bool followsDefault_;
};

}  // namespace lexorva
