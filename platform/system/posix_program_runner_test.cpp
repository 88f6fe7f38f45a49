#include "platform/system/posix_program_runner.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <sstream>

#include "platform/signals/failure_log.h"
#include "platform/signals/testing/fake_end_request.h"
#include "platform/system/testing/own_path.h"
#include "tests/support/read_file.h"
#include "tests/support/temp_folder.h"

namespace lexorva {
namespace {

namespace fs = std::filesystem;

class PosixProgramRunnerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* dir : {"first", "second", "own"}) fs::create_directory(root_ / dir);
    const char* path = std::getenv("PATH");
    savedPath_ = path == nullptr ? "" : path;
    // The scripts' own tools stay reachable after the test's directories.
    tools_ = testing::LinkTools(root_ / "tools", {"sleep", "grep", "env"});
    SetPath({"first", "second"});
  }
  void TearDown() override {
    setenv("PATH", savedPath_.c_str(), 1);
  }

  std::string Dir(const char* name) const { return (root_ / name).string(); }
  // PATH: the test's directories named, then the tools.
  void SetPath(std::initializer_list<const char*> dirs) const {
    std::string path;
    for (const char* dir : dirs) path += Dir(dir) + ":";
    setenv("PATH", (path + tools_).c_str(), 1);
  }
  std::string Log() const { return (root_ / "log").string(); }

  // A shell script that appends its name and then each argument, one a line, to the log.
  void Script(const char* dir, const char* name, const std::string& body = "") const {
    const fs::path path = root_ / dir / name;
    fs::create_directories(path.parent_path());
    std::ofstream(path) << "#!/bin/sh\n"
                        << body << "printf '%s\\n' '" << dir << "/" << name << "' \"$@\" >> '" << Log() << "'\n";
    fs::permissions(path, fs::perms::owner_all);
  }

  std::string LogText() const { return testing::ReadWholeFile(Log()); }

  const testing::TempFolder folder_{"lexorva-runner"};
  const fs::path root_ = folder_.path();
  std::string tools_;
  std::string savedPath_;
  testing::FakeEndRequest ends_;
};

// Records when the terminal is lent and taken back, in the same log as the children.
class LoggingHandover final : public TerminalHandover {
 public:
  explicit LoggingHandover(std::string log) : log_(std::move(log)) {}
  void Suspend(HandoverScreen screen) override {
    std::ofstream(log_, std::ios::app) << (screen == HandoverScreen::Kept ? "suspend kept\n" : "suspend\n");
  }
  void Resume() override { std::ofstream(log_, std::ios::app) << "resume\n"; }

 private:
  std::string log_;
};

// A throw between lending the terminal and taking it back (no memory for the
// child's environment, say) must not leave the terminal lent.
TEST(TerminalLentTest, TheTerminalIsTakenBackWhenTheRunThrows) {
  struct Handover final : TerminalHandover {
    void Suspend(HandoverScreen) override { events.push_back("suspend"); }
    void Resume() override { events.push_back("resume"); }
    std::vector<std::string> events;
  } terminal;
  EXPECT_THROW(
      {
        const TerminalLent lent(&terminal, HandoverScreen::Shell);
        throw std::bad_alloc();
      },
      std::bad_alloc);
  EXPECT_EQ(terminal.events, (std::vector<std::string>{"suspend", "resume"}));
}

TEST(SplitCommandLineTest, BlanksSeparateWordsAndBytesStayAsTheyAre) {
  const struct {
    const char* line;
    std::vector<std::string> words;
  } cases[] = {
      {"vuv 12.2", {"vuv", "12.2"}},
      {"  deve   n  ", {"deve", "n"}},
      {"vuv\tc:\\resulta.log", {"vuv", "c:\\resulta.log"}},
      {"deve \xFF", {"deve", "\xFF"}},
      {"", {}},
      {"   ", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(SplitCommandLine(c.line), c.words) << "\"" << c.line << "\"";
}

// Entries are matched by their whole name: a variable set or kept from the
// child replaces only the entry of that name, never one it begins.
TEST(ChildEnvironmentTest, TheVariablesSetReplaceOursByNameAndTheKeptScreenIsOursToSay) {
  using Entries = std::vector<std::string>;
  const struct {
    const char* what;
    Entries ours;
    ChildVariables variables;
    HandoverScreen screen;
    Entries child;
  } cases[] = {
      {"nothing set", {"HOME=/h", "LEXORVA_VGA=x"}, {}, HandoverScreen::Shell, {"HOME=/h", "LEXORVA_VGA=x"}},
      {"set in place of ours",
       {"LEXORVA_VGA=x", "LEXORVA_VGAX=y", "HOME=/h"},
       {{"LEXORVA_VGA", "blink=1;dac1=0,0,38"}},
       HandoverScreen::Shell,
       {"LEXORVA_VGAX=y", "HOME=/h", "LEXORVA_VGA=blink=1;dac1=0,0,38"}},
      {"kept from the child", {"A=1", "B=2", "B"}, {{"B", std::nullopt}}, HandoverScreen::Shell, {"A=1"}},
      {"set where we have none", {"A=1"}, {{"C", ""}}, HandoverScreen::Shell, {"A=1", "C="}},
      {"an inherited kept screen goes",
       {"LEXORVA_ALTERNATE_SCREEN=1", "A=1"},
       {},
       HandoverScreen::Shell,
       {"A=1"}},
      {"the kept screen said once",
       {"LEXORVA_ALTERNATE_SCREEN=1"},
       {},
       HandoverScreen::Kept,
       {"LEXORVA_ALTERNATE_SCREEN=1"}},
  };
  for (const auto& c : cases) {
    std::vector<char*> environment;
    for (const std::string& entry : c.ours) environment.push_back(const_cast<char*>(entry.c_str()));
    environment.push_back(nullptr);
    EXPECT_EQ(ChildEnvironment(environment.data(), c.variables, c.screen), c.child) << c.what;
  }
  EXPECT_EQ(ChildEnvironment(nullptr, {{"A", "1"}}), Entries{"A=1"}) << "no environment of ours";
}

TEST_F(PosixProgramRunnerTest, FindsInPathFirstThenInOwnDirectoryThenInTheHelperFolder) {
  Script("second", "vuv");
  Script("own", "vuv");
  Script("own", "deve");
  Script("libexec/lexorva98", "deve");
  Script("libexec/lexorva98", "helper");
  fs::create_directory(root_ / "first" / "deve");  // a directory is no program
  std::ofstream(root_ / "first" / "plain") << "not executable\n";
  Script("own", "plain");
  const std::vector<std::string> path = SearchFolders(std::getenv("PATH"));
  EXPECT_EQ(FindProgram("vuv", path, Dir("own")), Dir("second") + "/vuv");
  EXPECT_EQ(FindProgram("deve", path, Dir("own")), Dir("own") + "/deve");
  EXPECT_EQ(FindProgram("plain", path, Dir("own")), Dir("own") + "/plain");
  EXPECT_EQ(FindProgram("helper", path, Dir("own")), Dir("own") + "/../libexec/lexorva98/helper");
  EXPECT_EQ(FindProgram("missing", path, Dir("own")), std::nullopt);
  EXPECT_EQ(FindProgram(Dir("own") + "/deve", {}, ""), Dir("own") + "/deve");
  EXPECT_EQ(FindProgram("", path, Dir("own")), std::nullopt);
}

TEST(SearchFoldersTest, EmptyEntriesAreSkippedAndNoPathIsTheSystemDefault) {
  const struct {
    const char* path;
    std::vector<std::string> folders;
  } cases[] = {
      {"/a:/b", {"/a", "/b"}},
      {"", {}},
      {":", {}},
      {"::/a::/b:", {"/a", "/b"}},
      {".:/a", {".", "/a"}},  // named explicitly, the current directory counts
  };
  for (const auto& c : cases) EXPECT_EQ(SearchFolders(c.path), c.folders) << c.path;
  const std::vector<std::string> system = SearchFolders(nullptr);
  EXPECT_NE(std::find(system.begin(), system.end(), "/usr/bin"), system.end());
  EXPECT_EQ(std::find(system.begin(), system.end(), "."), system.end());
}

// The current directory is the folder of texts, which may come from anyone:
// a program planted there never runs unless PATH names that folder. (Its name
// is none the system has: with PATH unset the system's folders are searched,
// where a deve of an installed copy of ours may be.)
TEST_F(PosixProgramRunnerTest, NeverRunsAProgramFromTheCurrentDirectoryUnlessPathNamesIt) {
  Script("texts", "lexorva-planted");
  const fs::path before = fs::current_path();
  fs::current_path(root_ / "texts");
  PosixProgramRunner runner(ends_, nullptr, Dir("own"));
  unsetenv("PATH");
  EXPECT_EQ(runner.Run("lexorva-planted n", ChildTerminal::Untouched), RunOutcome::NotFound) << "no PATH";
  for (const char* path : {"", ":", "/nonexistent:", ":/nonexistent", "/nonexistent::/nonexistent"}) {
    setenv("PATH", path, 1);
    EXPECT_EQ(runner.Run("lexorva-planted n", ChildTerminal::Untouched), RunOutcome::NotFound) << path;
  }
  EXPECT_EQ(LogText(), "");
  setenv("PATH", (".:" + tools_).c_str(), 1);
  EXPECT_EQ(runner.Run("lexorva-planted n", ChildTerminal::Untouched), RunOutcome::Ran);
  fs::current_path(before);
  EXPECT_EQ(LogText(), "texts/lexorva-planted\nn\n");
}

TEST_F(PosixProgramRunnerTest, OwnDirectoryHoldsTheRunningExecutable) {
  const std::string own = ExecutableDirectory();
  EXPECT_EQ(FindProgram(program_invocation_short_name, {"/nonexistent"}, own),
            own + "/" + program_invocation_short_name);
}

TEST_F(PosixProgramRunnerTest, RunsTheProgramWithItsArgumentsAndWaits) {
  Script("own", "deve", "sleep 0.1\n");
  PosixProgramRunner runner(ends_, nullptr, Dir("own"));
  EXPECT_EQ(runner.Run("deve  n", ChildTerminal::Untouched), RunOutcome::Ran);
  EXPECT_EQ(runner.Run("deve \xFF", ChildTerminal::Untouched), RunOutcome::Ran);
  EXPECT_EQ(LogText(), "own/deve\nn\nown/deve\n\xFF\n");
}

TEST_F(PosixProgramRunnerTest, HandsTheTerminalOverAroundTheChildOnly) {
  Script("first", "vuv");
  Script("own", "deve");
  LoggingHandover terminal(Log());
  PosixProgramRunner runner(ends_, &terminal, Dir("own"));
  EXPECT_EQ(runner.Run("vuv 12.2", ChildTerminal::HandedOver), RunOutcome::Ran);
  EXPECT_EQ(runner.Run("deve n", ChildTerminal::Untouched), RunOutcome::Ran);
  EXPECT_EQ(LogText(), "suspend\nfirst/vuv\n12.2\nresume\nown/deve\nn\n");
}

// Our own viewer is handed the terminal on the alternate screen, so the
// shell's screen never flashes between its screen and ours; a viewer of the
// user's from PATH gets the terminal as the shell had it.
TEST_F(PosixProgramRunnerTest, OnlyOurOwnProgramsKeepTheAlternateScreen) {
  const std::string tellKept = "printf '%s\\n' \"kept=${" + std::string(kKeptScreenVariable) + ":-no}\" >> '" + Log() + "'\n";
  Script("own", "vuv", tellKept);
  Script("own", "deve", tellKept);
  LoggingHandover terminal(Log());
  PosixProgramRunner runner(ends_, &terminal, Dir("own"));
  setenv(kKeptScreenVariable, "1", 1);  // inherited from a program that called us
  EXPECT_EQ(runner.Run("vuv 0", ChildTerminal::HandedOver), RunOutcome::Ran);
  EXPECT_EQ(runner.Run("deve n", ChildTerminal::Untouched), RunOutcome::Ran);
  SetPath({"own"});
  EXPECT_EQ(runner.Run("vuv 1", ChildTerminal::HandedOver), RunOutcome::Ran);
  Script("first", "vuv", tellKept);
  SetPath({"first"});
  EXPECT_EQ(runner.Run("vuv 2", ChildTerminal::HandedOver), RunOutcome::Ran);
  unsetenv(kKeptScreenVariable);
  EXPECT_EQ(LogText(),
            "suspend kept\nkept=1\nown/vuv\n0\nresume\n"
            "kept=no\nown/deve\nn\n"
            "suspend kept\nkept=1\nown/vuv\n1\nresume\n"
            "suspend\nkept=no\nfirst/vuv\n2\nresume\n");
}

// A variable set for the children replaces the one our own environment
// holds, once; until it is set they find ours. A variable kept from them
// does not reach them even where our environment holds it (the program keeps
// inherited search words from its viewer so) until it is set.
TEST_F(PosixProgramRunnerTest, TheChildFindsWhatWasSetForItInItsEnvironment) {
  struct Case {
    const char* variable;
    const char* inherited;  // its value in the program's own environment
    std::string tell;       // the script's line that logs what the child found
    bool keptAtFirst;       // kept from the child before the first run
    const char* later[2];   // set before the second and the third run; null: kept from the child
    const char* commands[3];
    std::string log;
  };
  const Case cases[] = {
      {"LEXORVA_VGA", "inherited", "env | grep '^LEXORVA_VGA=' >> '" + Log() + "'\n", false,
       {"blink=1;dac1=0,0,38", "blink=0;dac1=33,33,58"},
       {"vuv 0", "vuv 0", "vuv c:\\resulta.log"},
       "LEXORVA_VGA=inherited\nown/vuv\n0\n"
       "LEXORVA_VGA=blink=1;dac1=0,0,38\nown/vuv\n0\n"
       "LEXORVA_VGA=blink=0;dac1=33,33,58\nown/vuv\nc:\\resulta.log\n"},
      {"LEXORVA_SEARCH_WORDS", "HEREDADA",
       "printf '%s\\n' \"words=${LEXORVA_SEARCH_WORDS-none}\" >> '" + Log() + "'\n", true,
       {"REGIMEN CODIGO", nullptr},
       {"vuv 0", "vuv 1.1", "vuv c:\\resulta.log"},
       "words=none\nown/vuv\n0\n"
       "words=REGIMEN CODIGO\nown/vuv\n1.1\n"
       "words=none\nown/vuv\nc:\\resulta.log\n"},
  };
  for (const Case& c : cases) {
    fs::remove(Log());
    Script("own", "vuv", c.tell);
    setenv(c.variable, c.inherited, 1);
    PosixProgramRunner runner(ends_, nullptr, Dir("own"));
    if (c.keptAtFirst) runner.SetChildVariable(c.variable, std::nullopt);
    for (int step = 0; step < 3; ++step) {
      if (step > 0) {
        const char* value = c.later[step - 1];
        runner.SetChildVariable(c.variable, value ? std::optional<std::string>(value) : std::nullopt);
      }
      EXPECT_EQ(runner.Run(c.commands[step], ChildTerminal::Untouched), RunOutcome::Ran) << c.variable;
    }
    unsetenv(c.variable);
    EXPECT_EQ(LogText(), c.log) << c.variable;
  }
}

TEST_F(PosixProgramRunnerTest, MissingProgramLeavesTheTerminalAlone) {
  LoggingHandover terminal(Log());
  PosixProgramRunner runner(ends_, &terminal, Dir("own"));
  EXPECT_EQ(runner.Run("vuv 0", ChildTerminal::HandedOver), RunOutcome::NotFound);
  EXPECT_EQ(runner.Run("", ChildTerminal::HandedOver), RunOutcome::NotFound);
  EXPECT_EQ(LogText(), "");
}

// As when no process is left to start it with: the call returns, and the
// log says which program could not start and why.
TEST_F(PosixProgramRunnerTest, ProgramThatCannotStartCountsAsNotFoundAndIsLogged) {
  const fs::path garbage = root_ / "own" / "vuv";
  std::ofstream(garbage) << "\x7f" "ELF garbage";
  fs::permissions(garbage, fs::perms::owner_all);
  MemoryFailureLog log;
  const FailureLogInUse logInUse(log);
  PosixProgramRunner runner(ends_, nullptr, Dir("own"));
  EXPECT_EQ(runner.Run("vuv 0", ChildTerminal::Untouched), RunOutcome::NotFound);
  EXPECT_EQ(log.lines, std::vector<std::string>{"no se puede arrancar " + garbage.string() + ": no es un programa"});
}

// Signals 1..31 in the mask of a /proc status line ("SigIgn:\t0000000000001000").
unsigned long StandardSignalsOf(const std::string& status, const std::string& field) {
  const std::size_t at = status.find(field + ":\t");
  if (at == std::string::npos) return ~0UL;
  return std::stoul(status.substr(at + field.size() + 2, 16), nullptr, 16) & 0x7FFFFFFFUL;
}

// Blocked and ignored signals of ours must not reach the child: it would
// ignore Ctrl-C, or never see it. (The C library keeps its own signals
// above 31 to itself.)
TEST_F(PosixProgramRunnerTest, ChildStartsWithDefaultSignalsAndNothingBlocked) {
  // exec: the shell blocks signals of its own while it forks.
  Script("own", "signals", "exec grep -E '^Sig(Blk|Ign)' /proc/self/status >> '" + Log() + "'\n");
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  struct sigaction previous {};
  sigaction(SIGTERM, &ignore, &previous);
  PosixProgramRunner runner(ends_, nullptr, Dir("own"));
  EXPECT_EQ(runner.Run("signals", ChildTerminal::Untouched), RunOutcome::Ran);
  sigaction(SIGTERM, &previous, nullptr);
  const std::string status = LogText();
  EXPECT_EQ(StandardSignalsOf(status, "SigBlk"), 0UL) << status;
  EXPECT_EQ(StandardSignalsOf(status, "SigIgn"), 0UL) << status;
}

// Started with SIGCHLD ignored (as some launchers leave it), we have our
// children reaped by the system; the wait must still last until the child
// has ended, or the child would share the terminal with us.
TEST_F(PosixProgramRunnerTest, WaitsForTheChildEvenWhenChildSignalsAreIgnored) {
  Script("own", "vuv", "sleep 0.3\n");
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  struct sigaction previous {};
  sigaction(SIGCHLD, &ignore, &previous);
  PosixProgramRunner runner(ends_, nullptr, Dir("own"));
  EXPECT_EQ(runner.Run("vuv 0", ChildTerminal::Untouched), RunOutcome::Ran);
  EXPECT_EQ(LogText(), "own/vuv\n0\n") << "the child had not ended when the wait did";
  struct sigaction during {};
  sigaction(SIGCHLD, nullptr, &during);
  EXPECT_EQ(during.sa_handler, SIG_IGN) << "our own disposition is put back";
  sigaction(SIGCHLD, &previous, nullptr);
}

// A signal that ends us must reach the child that runs, and never a process
// that took up its id once it has gone.
TEST_F(PosixProgramRunnerTest, TheEndRequestKnowsTheChildOnlyWhileItRuns) {
  Script("own", "deve", "echo $$ > '" + Dir("pid") + "'\n");
  PosixProgramRunner runner(ends_, nullptr, Dir("own"));
  EXPECT_EQ(runner.Run("deve", ChildTerminal::Untouched), RunOutcome::Ran);
  pid_t child = 0;
  std::ifstream(Dir("pid")) >> child;
  ASSERT_GT(child, 0);
  EXPECT_EQ(ends_.children, (std::vector<pid_t>{child, 0}));
  ends_.children.clear();
  EXPECT_EQ(runner.Run("lexorva-missing", ChildTerminal::Untouched), RunOutcome::NotFound);
  EXPECT_TRUE(ends_.children.empty()) << "no child was started";
}

extern "C" void CountSignal(int) {}

// A signal that interrupts the wait does not end it early.
TEST_F(PosixProgramRunnerTest, WaitOutlastsAnInterruptingSignal) {
  Script("own", "interrupts", "kill -USR1 $PPID\nsleep 0.2\n");
  struct sigaction count {};
  count.sa_handler = CountSignal;  // no SA_RESTART: waitpid fails with EINTR
  struct sigaction previous {};
  sigaction(SIGUSR1, &count, &previous);
  PosixProgramRunner runner(ends_, nullptr, Dir("own"));
  EXPECT_EQ(runner.Run("interrupts", ChildTerminal::Untouched), RunOutcome::Ran);
  sigaction(SIGUSR1, &previous, nullptr);
  EXPECT_EQ(LogText(), "own/interrupts\n");
}

}  // namespace
}  // namespace lexorva
