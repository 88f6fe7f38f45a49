#pragma once
// The real machine: the terminal, the program runner, the files of the
// current directory and $HOME, the system clock and date.

#include <memory>
#include <string>

#include "platform/signals/end_request.h"
#include "programs/lexorva/host.h"
#include "platform/system/posix_program_runner.h"
#include "platform/terminal/terminal.h"
#include "textscan/read_ahead_threads.h"

namespace lexorva {

class TerminalHost final : public Host {
 public:
  // `endRequest` (which must outlive the host) is what the keyboard, the
  // printer and the program runner answer: the program's SignalEndRequest.
  TerminalHost(std::string home, EndRequest& endRequest);

  ProgramRunner& Runner() override { return runner_; }
  Clock& WaitClock() override { return clock_; }
  Files& FileSystem() override { return files_; }
  std::optional<TerminalDevices> OpenTerminal(std::string& error) override;
  Printer* OpenPrinter(std::string& error) override;
  void CloseTerminal() override;
  CivilDate Today() override { return SystemDate(); }
  std::string_view CatalogueResource() override;
  int ReadAheadThreads() override { return ReadAheadThreadsFromEnvironment(); }
  void ReportStartupFailure(std::string_view message) override;

 private:
  EndRequest& endRequest_;
  std::unique_ptr<Terminal> terminal_;
  PosixProgramRunner runner_;
  SystemClock clock_;
  PosixFiles files_;
  std::unique_ptr<Printer> printer_;
};

}  // namespace lexorva
