#pragma once
// The system print service (CUPS): each printout is one job of text/plain,
// streamed into it as it is sent, converted from code page 850 to UTF-8 so
// that the printer prints the accents. A refused job, a failed write or a
// stopped queue is the input/output error; a printer that reports it has no
// paper is out of paper. After a failure the next bytes go into the same job
// while it lasts, else into a new one.

#include <chrono>
#include <memory>
#include <string>

#include "platform/printer/printer.h"

namespace lexorva {

class CupsPrinter final : public Printer {
 public:
  // An empty queue is the print service's default destination.
  explicit CupsPrinter(std::string queue);
  ~CupsPrinter() override;

  SendResult Send(std::string_view bytes) override;
  void EndPrintout() override;

  // The default destination's name, or nothing when there is none or the
  // print service does not answer.
  static std::string DefaultQueue();

 private:
  struct Job;

  // What the queue's state says about the next bytes: Sent when they may go.
  PrinterStatus QueueState();
  bool StartJob();
  SendResult Failed(PrinterStatus status);

  std::string queue_;
  std::unique_ptr<Job> job_;
  std::chrono::steady_clock::time_point lastLook_{};
  bool troubled_ = false;
  bool followsDefault_;
};

}  // namespace lexorva
