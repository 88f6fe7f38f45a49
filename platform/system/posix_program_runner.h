#pragma once
// The real program runner. The command line is split on blanks and the
// program started directly (posix_spawn, never a shell), so no text from a
// file or the keyboard can ever run as a command. The program is looked up in
// PATH first, then beside our own executable, where the programs built with
// it are, then in our helper folder (../libexec/lexorva98 from there), where
// deve is installed. The current directory is the folder of texts, which may
// come from anyone: it is searched only where PATH names it.
//
// Signals: all are blocked around the spawn, and the child starts with every
// signal at its default action and our signal mask. While we wait for it,
// SIGINT and SIGQUIT are ignored here (as system(3) does), so Ctrl-C in the
// child ends only the child; a signal that ends us ends the child first
// (signal_restore.h): the runner tells its EndRequest which child runs.
//
// A HandedOver child of our own (beside our executable) gets the terminal
// with the alternate screen kept; one from elsewhere gets it as the shell had
// it.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/signals/end_request.h"
#include "platform/system/handover.h"
#include "platform/system/program_runner.h"

namespace lexorva {

// Runs of blanks (spaces, tabs) separate the words; the bytes are kept as they are.
std::vector<std::string> SplitCommandLine(std::string_view commandLine);

// Our environment for a child: `environment` (null-terminated, as environ)
// with the child variables in place of its entries of those names (one
// without a value: none), and kKeptScreenVariable only where the alternate
// screen was kept for it.
std::vector<std::string> ChildEnvironment(char* const* environment, const ChildVariables& variables,
                                          HandoverScreen screen = HandoverScreen::Shell);

// Whether the program at `path` is the one of that name in `ownDirectory`
// (also where PATH led to it): one of ours, which keeps the alternate screen.
bool IsOwnProgram(const std::string& path, const std::string& ownDirectory);

// The folders PATH names, in order: the system's default path (confstr) when
// `path` is null, and without empty entries, which would mean the current
// directory.
std::vector<std::string> SearchFolders(const char* path);

// Our helper folder for the executable in `ownDirectory`; empty if that is unknown.
std::string HelperDirectory(const std::string& ownDirectory);

// Where the program is: a name with a slash is taken as a path; otherwise the
// first executable file in `searchFolders`, then in `ownDirectory`, then in
// its helper folder.
std::optional<std::string> FindProgram(const std::string& name, const std::vector<std::string>& searchFolders,
                                       const std::string& ownDirectory);

// The directory of the running executable (/proc/self/exe); empty if unknown.
std::string ExecutableDirectory();

class PosixProgramRunner final : public ProgramRunner {
 public:
  // `terminal` is lent to HandedOver children; without one (before the
  // terminal is set up) they simply run. `endRequest`, which must outlive the
  // runner, is told of each child while it runs.
  explicit PosixProgramRunner(EndRequest& endRequest, TerminalHandover* terminal = nullptr,
                         std::string ownDirectory = ExecutableDirectory());

  void SetTerminal(TerminalHandover* terminal) { terminal_ = terminal; }

  // The program is found before the terminal is handed over: a program that
  // is missing, or found but cannot be started, gives NotFound.
  RunOutcome Run(std::string_view commandLine, ChildTerminal terminal) override;
  void SetChildVariable(const std::string& name, std::optional<std::string> value) override {
    childVariables_[name] = std::move(value);
  }

 private:
  EndRequest& endRequest_;
  TerminalHandover* terminal_;
  std::string ownDirectory_;
  ChildVariables childVariables_;
};

}  // namespace lexorva
