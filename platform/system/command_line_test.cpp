#include "platform/system/command_line.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <sstream>
#include <streambuf>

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

// A standard output on a full disk: nothing it is given goes out.
class FullDisk final : public std::streambuf {
 protected:
  int_type overflow(int_type) override {
    errno = ENOSPC;
    return traits_type::eof();
  }
  int sync() override { return 0; }
};

TEST(ReadCommandLine, AnAnswerThatCannotBeWrittenIsOneLineOnStandardErrorAndAFailure) {
  const std::pair<const char*, int> cases[] = {{"--help", 2}, {"--version", 1}};
  for (const auto& [option, status] : cases) {
    FullDisk disk;
    std::ostream out(&disk);
    std::ostringstream errors;
    const CommandLine line = ReadCommandLine(kHelp, {option}, out, errors);
    EXPECT_EQ(line.exitStatus, status) << option;
    EXPECT_EQ(errors.str(), "vuv: no se puede escribir la salida\n") << option;
  }
}

TEST(FinishOutput, SaysWhyTheOutputCouldNotBeFlushed) {
  struct FailingSync final : std::streambuf {
    int sync() override {
      errno = EPIPE;
      return -1;
    }
  } pipe;
  std::ostream out(&pipe);
  std::ostringstream errors;
  EXPECT_EQ(FinishOutput("deve", out, errors, 0), 1);
  EXPECT_EQ(errors.str(), "deve: no se puede escribir la salida: nadie lee al otro lado\n");
  std::ostringstream fine;
  EXPECT_EQ(FinishOutput("deve", fine, errors, 3), 3) << "a stream that took everything keeps the status";
}

}  // namespace
}  // namespace lexorva
