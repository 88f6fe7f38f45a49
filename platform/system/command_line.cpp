#include "platform/system/command_line.h"

#include <ostream>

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
      line.exitStatus = 0;
      return line;
    } else if (arg == "--version") {
      out << VersionLine(help.name) << "\n";
      line.exitStatus = 0;
      return line;
    } else {
      line.exitStatus = UsageError(help, errors);
      return line;
    }
  }
  return line;
}

}  // namespace lexorva
