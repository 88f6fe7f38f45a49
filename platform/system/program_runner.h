#pragma once
// Starts the external programs ("vuv 12.2", "deve n"): the command line is
// split on blanks and the program started directly, never through a shell.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lexorva {

enum class ChildTerminal {
  Untouched,  // the child does not use the terminal; the screen stays as it is
  HandedOver  // the terminal is handed to the child and taken back afterwards
};

enum class RunOutcome {
  Ran,      // started and waited for; its exit status is not examined
  NotFound  // no such program: the call returns and the caller carries on
};

// Environment variables set for the children, by name; a variable without a
// value is kept from them.
using ChildVariables = std::map<std::string, std::optional<std::string>, std::less<>>;

class ProgramRunner {
 public:
  virtual ~ProgramRunner() = default;
  // Waits for the child. The command line is code page 850 bytes.
  virtual RunOutcome Run(std::string_view commandLine, ChildTerminal terminal) = 0;
  // The environment variable `name` as the children started from now on
  // find it: `value` in place of whatever our own environment holds, or, with
  // no value, not at all. A variable never set here they find as our own
  // environment has it.
  virtual void SetChildVariable(const std::string& name, std::optional<std::string> value) = 0;
};

// Test double: records every command line with the child variables then set;
// programs named in `missing` are not found.
class RecordingRunner final : public ProgramRunner {
 public:
  struct Call {
    std::string commandLine;
    ChildTerminal terminal;
    ChildVariables variables;
  };

  RunOutcome Run(std::string_view commandLine, ChildTerminal terminal) override {
    calls.push_back({std::string(commandLine), terminal, variables});
    if (onRun) onRun(commandLine);
    const std::string_view program = commandLine.substr(0, commandLine.find(' '));
    for (const std::string& name : missing) {
      if (name == program) return RunOutcome::NotFound;
    }
    return RunOutcome::Ran;
  }
  void SetChildVariable(const std::string& name, std::optional<std::string> value) override {
    variables[name] = std::move(value);
  }

  std::vector<Call> calls;
  std::vector<std::string> missing;
  ChildVariables variables;
  std::function<void(std::string_view)> onRun;
};

}  // namespace lexorva
