#include "platform/system/command_line.h"

#include <gtest/gtest.h>

#include <sstream>

namespace lexorva {
namespace {

const ProgramHelp kHelp{"vuv", "vuv FICHERO", "Muestra un fichero de texto.\n"};

TEST(ReadCommandLine, AnswersHelpAndVersionAndRefusesUnknownOptions) {
  struct Case {
    std::vector<std::string> args;
    std::optional<int> status;
    std::string out;
    std::string errors;
    std::vector<std::string> operands;
  };
  const Case cases[] = {
      {{"12.3"}, std::nullopt, "", "", {"12.3"}},
      {{}, std::nullopt, "", "", {}},
      {{"--help"}, 0, "uso: vuv FICHERO\nMuestra un fichero de texto.\n", "", {}},
      {{"12.3", "--version"}, 0, "vuv (LEXORVA 98) " + std::string(ProgramVersion()) + "\n", "", {}},
      // The first option answers: what follows it is never looked at.
      {{"--version", "--nada"}, 0, "vuv (LEXORVA 98) " + std::string(ProgramVersion()) + "\n", "", {}},
      {{"--nada", "--help"}, 2, "", "uso: vuv FICHERO\n", {}},
      {{"-h"}, 2, "", "uso: vuv FICHERO\n", {}},
      {{"--help=x"}, 2, "", "uso: vuv FICHERO\n", {}},
      // A file may be called "-" or, after "--", anything.
      {{"-"}, std::nullopt, "", "", {"-"}},
      {{"--", "--help", "-x"}, std::nullopt, "", "", {"--help", "-x"}},
  };
  for (const Case& c : cases) {
    std::ostringstream out;
    std::ostringstream errors;
    const CommandLine line = ReadCommandLine(kHelp, c.args, out, errors);
    const std::string context = c.args.empty() ? "(none)" : c.args.front();
    EXPECT_EQ(line.exitStatus, c.status) << context;
    EXPECT_EQ(out.str(), c.out) << context;
    EXPECT_EQ(errors.str(), c.errors) << context;
    if (!c.status) {
      EXPECT_EQ(line.operands, c.operands) << context;
    }
  }
}

}  // namespace
}  // namespace lexorva
