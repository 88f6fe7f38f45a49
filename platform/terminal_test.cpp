/*
 * Opens Terminal on the slave of a pseudo-terminal and judges it from outside, by the slave's
 * modes and the bytes that reach the master. The modes are noted before opening and compared after
 * closing, suspending or a fatal signal. Cases that end the process run in a forked child, while
 * the parent collects its output and exit status.
 */
#include "platform/terminal.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <string>

#include "platform/testing/pseudo_terminal.h"
#include "platform/testing/recording_terminal.h"

namespace lexorva {
namespace {

using testing::PseudoTerminal;
using testing::SameModes;

// xterm's private mode 1049 switches to the alternate screen with 'h' and back with 'l'. Counting
// the second tells how often the screen was given back.
constexpr const char* kLeaveAlternateScreen = "\x1b[?1049l";
constexpr const char* kEnterAlternateScreen = "\x1b[?1049h";

int Occurrences(const std::string& text, const std::string& part) {
  int count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// Puts one byte in each column from column 1, so "Ley" fills columns 1 to 3. The cursor set here
// is what makes the underline style appear in the output that ClosingRestoresTheTerminalOnce
// examines.
VideoBuffer FrameWithText(const char* text) {
  VideoBuffer buffer;
  for (int column = 1; *text != '\0'; ++column) buffer.SetCharacter(1, column, static_cast<std::uint8_t>(*text++));
  buffer.cursor = {1, 1, true, {6, 7}};
  return buffer;
}

TEST(TerminalTest, OpeningFailsOnStreamsThatAreNoTerminal) {
  int ends[2];
  // A pipe gives valid descriptors that are no terminal, so the failure comes from that check and
  // not from a bad descriptor.
  ASSERT_EQ(pipe(ends), 0);
  const auto opening = Terminal::Open(ends[0], ends[1], "xterm-256color");
  EXPECT_EQ(opening.terminal, nullptr);
  EXPECT_NE(opening.error.find("no es un terminal"), std::string::npos) << opening.error;
  close(ends[0]);
  close(ends[1]);
}

TEST(TerminalTest, OpeningFailsForATypeTerminfoDoesNotKnowBeforeDrawing) {
  PseudoTerminal pty;
  const auto opening = Terminal::Open(pty.slave(), pty.slave(), "lexorva-no-such-terminal");
  EXPECT_EQ(opening.terminal, nullptr);
  EXPECT_NE(opening.error.find("lexorva-no-such-terminal"), std::string::npos) << opening.error;
  // The message has to fit on one line.
  EXPECT_EQ(opening.error.find('\n'), std::string::npos);
  EXPECT_EQ(pty.Drain(), "");
  // Nothing is left behind: a terminal can be opened afterwards.
  EXPECT_NE(Terminal::Open(pty.slave(), pty.slave(), "xterm-256color").terminal, nullptr);
}

TEST(TerminalTest, OnlyOneTerminalAtATime) {
  PseudoTerminal pty;
  // Kept in a variable so that it is still open during the second attempt; a temporary would
  // already have closed.
  auto first = Terminal::Open(pty.slave(), pty.slave(), "xterm-256color");
  ASSERT_NE(first.terminal, nullptr);
  EXPECT_EQ(Terminal::Open(pty.slave(), pty.slave(), "xterm-256color").terminal, nullptr);
}

TEST(TerminalTest, ColourIsWhatTheTerminalHas) {
  PseudoTerminal pty;
  // The temporary Terminal is destroyed at the end of this statement, which lets the next line
  // open another.
  EXPECT_TRUE(Terminal::Open(pty.slave(), pty.slave(), "xterm-256color").terminal->hasColour());
  EXPECT_FALSE(Terminal::Open(pty.slave(), pty.slave(), "vt100").terminal->hasColour());
}

TEST(TerminalTest, WindowSizeCountsRatherThanExportedLinesAndColumns) {
  PseudoTerminal pty(30, 100);
  // The environment claims 10 by 40 while the pty is 30 by 100. "Amplíe" is Spanish for "enlarge"
  // and must not appear if the real size is used.
  setenv("LINES", "10", 1);
  setenv("COLUMNS", "40", 1);
  auto opening = Terminal::Open(pty.slave(), pty.slave(), "xterm-256color");
  // Removed before the assertion, which may leave the test early, so that later tests do not
  // inherit them.
  unsetenv("LINES");
  unsetenv("COLUMNS");
  ASSERT_NE(opening.terminal, nullptr) << opening.error;
  opening.terminal->display().Present(FrameWithText("Ley"));
  const std::string text = testing::PrintedText(pty.Drain(100));
  EXPECT_NE(text.find("Ley"), std::string::npos) << text;
  EXPECT_EQ(text.find("Amplíe"), std::string::npos);
}

TEST(TerminalTest, ClosingRestoresTheTerminalOnce) {
  PseudoTerminal pty;
  const termios shell = pty.Modes();
  {
    auto opening = Terminal::Open(pty.slave(), pty.slave(), "xterm-256color");
    ASSERT_NE(opening.terminal, nullptr) << opening.error;
    opening.terminal->display().Present(FrameWithText("Ley"));
    // Shows that opening did change the modes; otherwise the comparison after closing would prove
    // nothing.
    EXPECT_FALSE(pty.Modes().c_lflag & ICANON);
  }
  EXPECT_TRUE(SameModes(pty.Modes(), shell));
  const std::string output = pty.Drain(100);
  EXPECT_EQ(Occurrences(output, kLeaveAlternateScreen), 1);
  // The underline cursor was set, so the terminal's own style is put back.
  EXPECT_GT(output.rfind("\x1b[2 q"), output.rfind("\x1b[4 q"));
}

TEST(TerminalTest, SuspendGivesTheShellModesAndResumeRepaintsEverything) {
  PseudoTerminal pty;
  const termios shell = pty.Modes();
  auto opening = Terminal::Open(pty.slave(), pty.slave(), "xterm-256color");
  ASSERT_NE(opening.terminal, nullptr) << opening.error;
  Terminal& terminal = *opening.terminal;
  terminal.display().Present(FrameWithText("Consulta"));
  // Discards the first drawing, so that "Consulta" can only be found later if Resume sends the
  // unchanged frame again.
  pty.Drain(100);

  terminal.Suspend();
  EXPECT_TRUE(SameModes(pty.Modes(), shell));
  EXPECT_NE(pty.Drain(100).find(kLeaveAlternateScreen), std::string::npos);

  terminal.Resume();
  EXPECT_FALSE(pty.Modes().c_lflag & ICANON);
  const std::string output = pty.Drain(100);
  EXPECT_NE(output.find(kEnterAlternateScreen), std::string::npos);
  EXPECT_NE(testing::PrintedText(output).find("Consulta"), std::string::npos);
}

// Runs `body` in a child process with a terminal on the pty, and returns how
// the child ended; `output` gets what the child wrote.
template <typename Body>
int RunChildOnTerminal(PseudoTerminal& pty, std::string& output, Body body) {
  const pid_t child = fork();
  if (child == 0) {
    // Without this, children ended by SIGQUIT or SIGABRT could leave core files behind.
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    auto opening = Terminal::Open(pty.slave(), pty.slave(), "xterm-256color");
    // Exit codes 90 and 91 are normal exits, so WIFSIGNALED is false for them and the calling test
    // fails. _exit also keeps the child from running the exit handlers it inherited from the test
    // program.
    if (!opening.terminal) _exit(90);
    opening.terminal->display().Present(FrameWithText("Boletín"));
    body(*opening.terminal);
    _exit(91);  // the body was meant to end the process
  }
  // The output is drained while the child runs, because a full terminal buffer would block its
  // writes and it would never end. Drain's wait of up to 10 ms also keeps this loop from spinning.
  int status = 0;
  while (waitpid(child, &status, WNOHANG) == 0) output += pty.Drain(10);
  // Picks up what the child wrote between the last Drain and its end.
  output += pty.Drain();
  return status;
}

TEST(TerminalTest, SignalRestoresTheTerminalThenEndsTheProgram) {
  for (const int signalNumber : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
    // A new pair for each signal, so modes and output from one round cannot affect the next.
    PseudoTerminal pty;
    const termios shell = pty.Modes();
    std::string output;
    const int status = RunChildOnTerminal(pty, output, [signalNumber](Terminal&) { raise(signalNumber); });
    const std::string context = "signal " + std::to_string(signalNumber);
    // The process must die of the signal itself, not exit with a code, so that whoever waits for
    // it sees the true cause.
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signalNumber) << context << ", status " << status;
    EXPECT_TRUE(SameModes(pty.Modes(), shell)) << context;
    EXPECT_EQ(Occurrences(output, kLeaveAlternateScreen), 1) << context;
  }
}

TEST(TerminalTest, FatalErrorRestoresTheTerminal) {
  PseudoTerminal pty;
  const termios shell = pty.Modes();
  std::string output;
  // abort runs no destructors or exit handlers, so the restoring has to happen on the way through
  // SIGABRT.
  const int status = RunChildOnTerminal(pty, output, [](Terminal&) { std::abort(); });
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGABRT) << "status " << status;
  EXPECT_TRUE(SameModes(pty.Modes(), shell));
  EXPECT_EQ(Occurrences(output, kLeaveAlternateScreen), 1);
}

// The child program owns the terminal: a signal then must not write into it.
TEST(TerminalTest, SignalWhileHandedOverLeavesTheTerminalToTheChild) {
  PseudoTerminal pty;
  std::string output;
  const int status = RunChildOnTerminal(pty, output, [](Terminal& terminal) {
    terminal.Suspend();
    raise(SIGTERM);
  });
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << "status " << status;
  // Suspend accounts for the one sequence; restoring again on SIGTERM would make it two.
  EXPECT_EQ(Occurrences(output, kLeaveAlternateScreen), 1) << "only the hand-over's";
}

}  // namespace
}  // namespace lexorva
