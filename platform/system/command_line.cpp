#include "platform/system/command_line.h"

#include <cerrno>
#include <cstring>
#include <ostream>

#include "platform/error/error.h"

namespace lexorva {

namespace {

constexpr int kUsageStatus = 2;

void PrintUsageLine(const ProgramHelp& help, std::ostream& stream) { stream << "uso: " << help.synopsis << "\n"; }

}  // namespace

std::string_view ProgramVersion() { return LEXORVA_VERSION; }

std::string VersionLine(std::string_view name) {
  return std::string(name) + " (LEXORVA 98) " + std::string(ProgramVersion());
}

int UsageError(const ProgramHelp& help, std::ostream& errors) {
  PrintUsageLine(help, errors);
  return kUsageStatus;
}

int FinishOutput(std::string_view name, std::ostream& out, std::ostream& errors, int status, int failedStatus) {
  // A stream that failed before (a line flushed on its own) is tried once
  // more, so that the system says why.
  const bool failedBefore = !out;
  out.clear();
  errno = 0;
  out.flush();
  if (out && !failedBefore) return status;
  const int error = out ? 0 : errno;
  const std::string undone = std::string(name) + ": no se puede escribir la salida";
  errors << (error != 0 ? Describe(SystemError(Operation::kWrite, "", error), undone) : undone) << "\n";
  return failedStatus;
}

CommandLine ReadCommandLine(const ProgramHelp& help, const std::vector<std::string>& args, std::ostream& out,
                            std::ostream& errors) {
  CommandLine line;
  bool optionsEnded = false;
  for (const std::string& arg : args) {
    if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
      line.operands.push_back(arg);
    } else if (arg == "--") {
      optionsEnded = true;
    } else if (arg == "--help") {
      PrintUsageLine(help, out);
      out << help.text;
      line.exitStatus = FinishOutput(help.name, out, errors, 0, kUsageStatus);
      return line;
    } else if (arg == "--version") {
      out << VersionLine(help.name) << "\n";
      line.exitStatus = FinishOutput(help.name, out, errors, 0);
      return line;
    } else {
      line.exitStatus = UsageError(help, errors);
      return line;
    }
  }
  return line;
}

}  // namespace lexorva
