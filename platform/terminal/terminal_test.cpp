#include "platform/terminal/terminal.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <type_traits>

#include "platform/system/posix_program_runner.h"
#include "platform/system/testing/own_path.h"
#include "platform/terminal/testing/pseudo_terminal.h"
#include "platform/terminal/testing/recording_terminal.h"
#include "tests/support/temp_folder.h"
#include "tests/support/poll.h"

namespace lexorva {
namespace {

using testing::PseudoTerminal;
using testing::SameModes;

// What the program hands its terminal and runner: the requests its signals make.
SignalEndRequest signalEnds;

constexpr const char* kLeaveAlternateScreen = "\x1b[?1049l";
constexpr const char* kEnterAlternateScreen = "\x1b[?1049h";

int Occurrences(const std::string& text, const std::string& part) {
  int count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

VideoBuffer FrameWithText(const char* text) {
  VideoBuffer buffer;
  for (int column = 1; *text != '\0'; ++column) buffer.SetCharacter(1, column, static_cast<std::uint8_t>(*text++));
  buffer.cursor = {1, 1, true, {6, 7}};
  return buffer;
}

TEST(TerminalTest, OpeningFailsOnStreamsThatAreNoTerminal) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  const auto opening = Terminal::Open(signalEnds, ends[0], ends[1], "xterm-256color");
  EXPECT_EQ(opening.terminal, nullptr);
  EXPECT_NE(opening.error.find("no es un terminal"), std::string::npos) << opening.error;
  close(ends[0]);
  close(ends[1]);
}

TEST(TerminalTest, OpeningFailsForATypeTerminfoDoesNotKnowBeforeDrawing) {
  PseudoTerminal pty;
  const auto opening = Terminal::Open(signalEnds, pty.slave(), pty.slave(), "lexorva-no-such-terminal");
  EXPECT_EQ(opening.terminal, nullptr);
  EXPECT_NE(opening.error.find("lexorva-no-such-terminal"), std::string::npos) << opening.error;
  EXPECT_EQ(opening.error.find('\n'), std::string::npos);
  EXPECT_EQ(pty.Drain(), "");
  // Nothing is left behind: a terminal can be opened afterwards.
  EXPECT_NE(Terminal::Open(signalEnds, pty.slave(), pty.slave(), "xterm-256color").terminal, nullptr);
}

// "dumb" is in every terminfo, and its screen would be one line at the bottom.
TEST(TerminalTest, OpeningFailsBeforeDrawingForATypeThatCannotPlaceTheCursor) {
  PseudoTerminal pty;
  const auto opening = Terminal::Open(signalEnds, pty.slave(), pty.slave(), "dumb");
  EXPECT_EQ(opening.terminal, nullptr);
  EXPECT_NE(opening.error.find("\"dumb\" no puede situar el cursor"), std::string::npos) << opening.error;
  EXPECT_EQ(pty.Drain(), "");
}

TEST(TerminalTest, AnUnknownTypeIsNamedWithoutItsControlBytesAndCut) {
  PseudoTerminal pty;
  const auto opening = Terminal::Open(signalEnds, pty.slave(), pty.slave(), "\x1b]0;titulo\x07" + std::string(300, 'x'));
  EXPECT_EQ(opening.terminal, nullptr);
  EXPECT_NE(opening.error.find("\"?]0;titulo?xxx"), std::string::npos) << opening.error;
  EXPECT_NE(opening.error.find("xxx...\" no figura"), std::string::npos) << opening.error;
  EXPECT_LT(opening.error.size(), 100u) << opening.error;
}

TEST(TerminalTest, OnlyOneTerminalAtATime) {
  PseudoTerminal pty;
  auto first = Terminal::Open(signalEnds, pty.slave(), pty.slave(), "xterm-256color");
  ASSERT_NE(first.terminal, nullptr);
  EXPECT_EQ(Terminal::Open(signalEnds, pty.slave(), pty.slave(), "xterm-256color").terminal, nullptr);
}

TEST(TerminalTest, ColourIsWhatTheTerminalHas) {
  PseudoTerminal pty;
  EXPECT_TRUE(Terminal::Open(signalEnds, pty.slave(), pty.slave(), "xterm-256color").terminal->hasColour());
  EXPECT_FALSE(Terminal::Open(signalEnds, pty.slave(), pty.slave(), "vt100").terminal->hasColour());
}

TEST(TerminalTest, WindowSizeCountsRatherThanExportedLinesAndColumns) {
  PseudoTerminal pty(30, 100);
  setenv("LINES", "10", 1);
  setenv("COLUMNS", "40", 1);
  auto opening = Terminal::Open(signalEnds, pty.slave(), pty.slave(), "xterm-256color");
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
    auto opening = Terminal::Open(signalEnds, pty.slave(), pty.slave(), "xterm-256color");
    ASSERT_NE(opening.terminal, nullptr) << opening.error;
    opening.terminal->display().Present(FrameWithText("Ley"));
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
  auto opening = Terminal::Open(signalEnds, pty.slave(), pty.slave(), "xterm-256color");
  ASSERT_NE(opening.terminal, nullptr) << opening.error;
  Terminal& terminal = *opening.terminal;
  terminal.display().Present(FrameWithText("Consulta"));
  pty.Drain(100);

  terminal.Suspend(HandoverScreen::Shell);
  EXPECT_TRUE(SameModes(pty.Modes(), shell));
  EXPECT_NE(pty.Drain(100).find(kLeaveAlternateScreen), std::string::npos);

  terminal.Resume();
  EXPECT_FALSE(pty.Modes().c_lflag & ICANON);
  const std::string output = pty.Drain(100);
  EXPECT_NE(output.find(kEnterAlternateScreen), std::string::npos);
  EXPECT_NE(testing::PrintedText(output).find("Consulta"), std::string::npos);
}

// Our own viewer follows our screen with its own: the terminal stays on the
// alternate screen in between, and the viewer leaves it on when it ends.
TEST(TerminalTest, AKeptHandoverNeverShowsTheShellsScreen) {
  PseudoTerminal pty;
  const termios shell = pty.Modes();
  auto opening = Terminal::Open(signalEnds, pty.slave(), pty.slave(), "xterm-256color");
  ASSERT_NE(opening.terminal, nullptr) << opening.error;
  opening.terminal->display().Present(FrameWithText("Consulta"));
  pty.Drain(100);
  opening.terminal->Suspend(HandoverScreen::Kept);
  EXPECT_TRUE(SameModes(pty.Modes(), shell));
  EXPECT_EQ(pty.Drain(100).find(kLeaveAlternateScreen), std::string::npos);
  opening.terminal->Resume();
  EXPECT_NE(testing::PrintedText(pty.Drain(100)).find("Consulta"), std::string::npos);
}

TEST(TerminalTest, ATerminalOpenedOnAKeptScreenLeavesItOnAtTheEnd) {
  PseudoTerminal pty;
  const termios shell = pty.Modes();
  {
    auto opening = Terminal::Open(signalEnds, pty.slave(), pty.slave(), "xterm-256color", HandoverScreen::Kept);
    ASSERT_NE(opening.terminal, nullptr) << opening.error;
    opening.terminal->display().Present(FrameWithText("Ley"));
  }
  EXPECT_TRUE(SameModes(pty.Modes(), shell));
  EXPECT_EQ(pty.Drain(100).find(kLeaveAlternateScreen), std::string::npos);
}

// Every descriptor open now that was not before, with whether it is close-on-exec.
std::map<int, bool> NewDescriptors(const std::set<int>& before) {
  std::map<int, bool> opened;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    const int fd = std::stoi(entry.path().filename().string());
    const int flags = fcntl(fd, F_GETFD);
    if (flags >= 0 && before.count(fd) == 0) opened[fd] = (flags & FD_CLOEXEC) != 0;
  }
  return opened;
}

// A child program must not inherit our copies of the terminal: it would hold
// the terminal open after we close it, and a viewer would pass them on.
TEST(TerminalTest, TheTerminalsDescriptorsStayOutOfChildPrograms) {
  PseudoTerminal pty;
  std::set<int> before;
  for (const auto& [fd, closeOnExec] : NewDescriptors({})) before.insert(fd);
  auto opening = Terminal::Open(signalEnds, pty.slave(), pty.slave(), "xterm-256color");
  ASSERT_NE(opening.terminal, nullptr) << opening.error;
  const std::map<int, bool> opened = NewDescriptors(before);
  EXPECT_FALSE(opened.empty()) << "the terminal works on copies of its descriptors";
  for (const auto& [fd, closeOnExec] : opened) EXPECT_TRUE(closeOnExec) << "descriptor " << fd;
}

// Otherwise a Ctrl-S among the keys would stop the output, and the program
// with it, until a Ctrl-Q; the shell gets its own flow control back.
TEST(TerminalTest, CtrlSAndCtrlQAreNoFlowControlWhileTheProgramRuns) {
  PseudoTerminal pty;
  termios shell = pty.Modes();
  shell.c_iflag |= IXON;
  ASSERT_EQ(tcsetattr(pty.slave(), TCSANOW, &shell), 0);
  {
    auto opening = Terminal::Open(signalEnds, pty.slave(), pty.slave(), "xterm-256color");
    ASSERT_NE(opening.terminal, nullptr) << opening.error;
    EXPECT_EQ(pty.Modes().c_iflag & (IXON | IXOFF), 0u);
    opening.terminal->Suspend(HandoverScreen::Shell);
    EXPECT_TRUE(SameModes(pty.Modes(), shell)) << "the child finds the shell's flow control";
    opening.terminal->Resume();
    EXPECT_EQ(pty.Modes().c_iflag & (IXON | IXOFF), 0u);
  }
  EXPECT_TRUE(SameModes(pty.Modes(), shell));
}

// Starts `body` in a child process with a terminal on the pty. A body that
// returns a number leaves with it as its status once the terminal is closed;
// one that returns nothing was meant to end the process itself.
template <typename Body>
pid_t StartChildOnTerminal(PseudoTerminal& pty, Body body) {
  const pid_t child = fork();
  if (child == 0) {
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    auto opening = Terminal::Open(signalEnds, pty.slave(), pty.slave(), "xterm-256color");
    if (!opening.terminal) _exit(90);
    opening.terminal->display().Present(FrameWithText("Boletín"));
    if constexpr (std::is_same_v<std::invoke_result_t<Body, Terminal&>, int>) {
      const int status = body(*opening.terminal);
      opening.terminal.reset();
      _exit(status);
    } else {
      body(*opening.terminal);
      _exit(91);
    }
  }
  return child;
}

// Runs `body` as above and returns how the child ended; `output` gets what
// the child wrote.
template <typename Body>
int RunChildOnTerminal(PseudoTerminal& pty, std::string& output, Body body) {
  const pid_t child = StartChildOnTerminal(pty, body);
  int status = 0;
  while (waitpid(child, &status, WNOHANG) == 0) output += pty.Drain(10);
  output += pty.Drain();
  return status;
}

// Every signal whose default action ends the process, not only the usual ones.
TEST(TerminalTest, SignalRestoresTheTerminalThenEndsTheProgram) {
  for (const int signalNumber : {SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGXCPU, SIGXFSZ,
                                 SIGVTALRM, SIGPROF, SIGPWR, SIGSTKFLT, SIGIO, SIGRTMIN, SIGRTMAX}) {
    PseudoTerminal pty;
    const termios shell = pty.Modes();
    std::string output;
    const int status = RunChildOnTerminal(pty, output, [signalNumber](Terminal&) { raise(signalNumber); });
    const std::string context = "signal " + std::to_string(signalNumber);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signalNumber) << context << ", status " << status;
    EXPECT_TRUE(SameModes(pty.Modes(), shell)) << context;
    EXPECT_EQ(Occurrences(output, kLeaveAlternateScreen), 1) << context;
  }
}

// The status of a program that leaves once its keyboard tells that a signal
// asked it to end: 128 + the signal.
int StatusAtTheNextLook(Keyboard& keyboard, bool awaiting) {
  try {
    if (awaiting) {
      keyboard.AwaitInput(20'000);
    } else {
      keyboard.Poll();
    }
  } catch (const EndRequested& end) {
    return end.terminalGone() ? 2 : 128 + end.signalNumber();
  }
  return 3;
}

// So that the program leaves through its exit sequence, where it can say
// goodbye to the companion program.
TEST(TerminalTest, InterruptTerminateAndHangUpAskTheProgramToEndAtItsNextLookAtTheKeyboard) {
  for (const int signalNumber : {SIGINT, SIGTERM, SIGHUP}) {
    PseudoTerminal pty;
    const termios shell = pty.Modes();
    std::string output;
    const int status = RunChildOnTerminal(pty, output, [signalNumber](Terminal& terminal) {
      raise(signalNumber);
      return StatusAtTheNextLook(terminal.keyboard(), false);
    });
    const std::string context = "signal " + std::to_string(signalNumber);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 128 + signalNumber) << context << ", status " << status;
    EXPECT_TRUE(SameModes(pty.Modes(), shell)) << context;
    EXPECT_EQ(Occurrences(output, kLeaveAlternateScreen), 1) << context;
  }
}

TEST(TerminalTest, ASignalToEndWakesAKeyLoopThatWaitsForKeys) {
  PseudoTerminal pty;
  std::string output;
  const int status = RunChildOnTerminal(pty, output, [](Terminal& terminal) {
    const pid_t self = getpid();
    if (fork() == 0) {
      usleep(100'000);
      kill(self, SIGTERM);
      _exit(0);
    }
    const auto start = std::chrono::steady_clock::now();
    const int ended = StatusAtTheNextLook(terminal.keyboard(), true);
    return std::chrono::steady_clock::now() - start < std::chrono::seconds(10) ? ended : 4;
  });
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 128 + SIGTERM) << "status " << status;
}

TEST(TerminalTest, ASecondSignalWhileLeavingEndsTheProgramAtOnce) {
  PseudoTerminal pty;
  const termios shell = pty.Modes();
  std::string output;
  const int status = RunChildOnTerminal(pty, output, [](Terminal&) {
    raise(SIGTERM);
    raise(SIGINT);
  });
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGINT) << "status " << status;
  EXPECT_TRUE(SameModes(pty.Modes(), shell));
  EXPECT_EQ(Occurrences(output, kLeaveAlternateScreen), 1);
}

// A frame of `letter` in every cell: every frame differs from the one before.
VideoBuffer FullFrame(char letter) {
  VideoBuffer buffer;
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int column = 1; column <= kScreenColumns; ++column) buffer.SetCharacter(row, column, static_cast<std::uint8_t>(letter));
  }
  return buffer;
}

// The reader of the terminal stops reading (a frozen link, an emulator that
// hangs): the program's frames fill the terminal until a write waits. A
// signal must still end the program at once: SIGTERM through the program's
// own way out, another signal through the handler, both with the shell's
// modes given back. The child is killed after a deadline instead of hanging.
TEST(TerminalTest, ASignalEndsTheProgramWhileTheTerminalTakesNoMoreOutput) {
  const struct {
    int signalNumber;
    bool endedByTheSignal;  // else it left with 128 + the signal itself
  } cases[] = {{SIGTERM, false}, {SIGHUP, false}, {SIGUSR1, true}};
  for (const auto& c : cases) {
    const std::string context = "signal " + std::to_string(c.signalNumber);
    PseudoTerminal pty;
    const termios shell = pty.Modes();
    const pid_t child = StartChildOnTerminal(pty, [&c](Terminal& terminal) {
      for (char letter = 'A';; letter = letter == 'Z' ? 'A' : static_cast<char>(letter + 1)) {
        terminal.display().Present(FullFrame(letter));
        if (StatusAtTheNextLook(terminal.keyboard(), false) != 3) break;
      }
      return 128 + c.signalNumber;
    });
    // Full for 50 looks in a row: the bytes queued inside it have settled.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    const auto left = [&deadline] {
      return std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    };
    int fullLooks = 0;
    testing::PollUntil(
        [&] {
          pollfd room{pty.slave(), POLLOUT, 0};
          fullLooks = poll(&room, 1, 0) == 0 ? fullLooks + 1 : 0;
          return fullLooks >= 50;
        },
        left());
    EXPECT_EQ(fullLooks, 50) << context << ": the terminal never filled";
    kill(child, c.signalNumber);
    int status = 0;
    testing::PollUntil([&] { return waitpid(child, &status, WNOHANG) != 0; }, left());
    if (kill(child, 0) == 0) {
      kill(child, SIGKILL);
      waitpid(child, nullptr, 0);
      ADD_FAILURE() << context << ": the program still waits on its terminal";
      continue;
    }
    if (c.endedByTheSignal) {
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signalNumber) << context << ", status " << status;
    } else {
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 128 + c.signalNumber) << context << ", status " << status;
    }
    EXPECT_TRUE(SameModes(pty.Modes(), shell)) << context;
  }
}

// A stand-in viewer in a directory of its own: it writes its process id,
// then runs `body` (lines of sh). The directory goes with it.
struct StubViewer {
  explicit StubViewer(const std::string& body)
      : dir(folder.path()), tools(testing::LinkTools(dir / "tools", {"sleep"})) {
    std::ofstream(dir / "vuv") << "#!/bin/sh\necho $$ > '" << (dir / "pid").string() << "'\n" << body;
    std::filesystem::permissions(dir / "vuv", std::filesystem::perms::owner_all);
  }
  // Runs it as the program runs its viewer, lent the terminal.
  void RunOn(Terminal& terminal) const {
    setenv("PATH", tools.c_str(), 1);  // our stand-in, never a viewer installed on the machine
    PosixProgramRunner runner(signalEnds, &terminal, dir.string());
    runner.Run("vuv 1.1", ChildTerminal::HandedOver);
  }
  // Whether the stand-in started and is gone by now; one still running is killed.
  bool RanAndIsGone() const {
    pid_t viewer = 0;
    std::ifstream(dir / "pid") >> viewer;
    if (viewer <= 0) return false;
    const bool gone = kill(viewer, 0) != 0 && errno == ESRCH;
    if (!gone) kill(viewer, SIGKILL);
    return gone;
  }
  testing::TempFolder folder{"lexorva-signal"};  // goes with the stand-in
  std::filesystem::path dir;
  std::string tools;  // the one folder on the stand-in's PATH
};

// A child that ignores the signal passed on is waited for a while; a request
// to end that comes meanwhile is not held back for the rest of the wait, and
// the child does not outlive us.
TEST(TerminalTest, ARequestToEndCutsTheWaitForAChildThatIgnoresTheSignal) {
  const StubViewer stub("trap '' USR1 TERM\nkill -USR1 $PPID\nsleep 0.2\nkill -TERM $PPID\nexec sleep 30\n");
  PseudoTerminal pty;
  const termios shell = pty.Modes();
  std::string output;
  const int status = RunChildOnTerminal(pty, output, [&stub](Terminal& terminal) { stub.RunOn(terminal); });
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGUSR1) << "status " << status;
  EXPECT_TRUE(stub.RanAndIsGone()) << "the child outlived us";
  EXPECT_TRUE(SameModes(pty.Modes(), shell));
}

// A closed pipe (a child's output that went away) has no meaning here: the
// write fails instead of ending the program with the terminal raw.
TEST(TerminalTest, ABrokenPipeEndsNothing) {
  PseudoTerminal pty;
  std::string output;
  const int status = RunChildOnTerminal(pty, output, [](Terminal&) {
    raise(SIGPIPE);
    _exit(92);
  });
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 92) << "status " << status;
}

TEST(TerminalTest, FatalErrorRestoresTheTerminal) {
  PseudoTerminal pty;
  const termios shell = pty.Modes();
  std::string output;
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
    terminal.Suspend(HandoverScreen::Shell);
    raise(SIGUSR1);
  });
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGUSR1) << "status " << status;
  EXPECT_EQ(Occurrences(output, kLeaveAlternateScreen), 1) << "only the hand-over's";
}

// Our own viewer, lent the alternate screen, leaves it on: a signal that ends
// us once it has gone must still leave it.
TEST(TerminalTest, SignalAfterAKeptHandoverLeavesTheAlternateScreen) {
  PseudoTerminal pty;
  const termios shell = pty.Modes();
  std::string output;
  const int status = RunChildOnTerminal(pty, output, [](Terminal& terminal) {
    terminal.Suspend(HandoverScreen::Kept);
    raise(SIGUSR1);
  });
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGUSR1) << "status " << status;
  EXPECT_TRUE(SameModes(pty.Modes(), shell));
  EXPECT_EQ(Occurrences(output, kLeaveAlternateScreen), 1);
}

// Ctrl-Z stops the whole job, the viewer and us; when the shell lets it go
// on, only the viewer may draw: it owns the terminal until it ends.
TEST(TerminalTest, CtrlZWhileHandedOverStopsUsWithoutRepaintingOverTheChild) {
  PseudoTerminal pty;
  const pid_t child = fork();
  if (child == 0) {
    setpgid(0, 0);  // a job of its own, which the stop signal may stop
    auto opening = Terminal::Open(signalEnds, pty.slave(), pty.slave(), "xterm-256color");
    if (!opening.terminal) _exit(90);
    opening.terminal->display().Present(FrameWithText("Consulta"));
    opening.terminal->Suspend(HandoverScreen::Shell);
    raise(SIGTSTP);
    _exit(0);
  }
  std::string beforeStop;
  int status = 0;
  while (waitpid(child, &status, WNOHANG | WUNTRACED) == 0) beforeStop += pty.Drain(10);
  beforeStop += pty.Drain();
  ASSERT_TRUE(WIFSTOPPED(status)) << "status " << status;
  kill(child, SIGCONT);
  std::string afterContinue;
  while (waitpid(child, &status, WNOHANG) == 0) afterContinue += pty.Drain(10);
  afterContinue += pty.Drain();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  EXPECT_NE(testing::PrintedText(beforeStop).find("Consulta"), std::string::npos);
  EXPECT_EQ(afterContinue, "") << "nothing is drawn over the child's screen";
}

// Without job control above us SIGTSTP comes ignored, and nothing could
// make a stopped program go on.
TEST(TerminalTest, AnIgnoredCtrlZStaysIgnoredWhileHandedOver) {
  PseudoTerminal pty;
  const pid_t child = fork();
  if (child == 0) {
    setpgid(0, 0);
    auto opening = Terminal::Open(signalEnds, pty.slave(), pty.slave(), "xterm-256color");
    if (!opening.terminal) _exit(90);
    // Ignored from the start, curses would have left it so; set here, as the
    // curses of an earlier test in this process may still claim it.
    signal(SIGTSTP, SIG_IGN);
    opening.terminal->Suspend(HandoverScreen::Shell);
    raise(SIGTSTP);
    opening.terminal->Resume();
    raise(SIGTSTP);
    _exit(0);
  }
  int status = 0;
  while (waitpid(child, &status, WNOHANG | WUNTRACED) == 0) pty.Drain(10);
  if (WIFSTOPPED(status)) {
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    FAIL() << "Ctrl-Z stopped the program";
  }
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
}

// The signal reaches us while the viewer holds the terminal: left running, the
// viewer would share the terminal with the shell. It is passed on, and the
// program leaves once the viewer has gone.
TEST(TerminalTest, ASignalToEndEndsTheRunningChildFirst) {
  for (const int signalNumber : {SIGTERM, SIGHUP}) {
    const std::string context = "signal " + std::to_string(signalNumber);
    // It has us signalled and stops, as Ctrl-Z would stop it; so the signal
    // passed on reaches it only once it goes on.
    const StubViewer stub("kill -" + std::to_string(signalNumber) + " $PPID\nkill -STOP $$\nexec sleep 30\n");
    PseudoTerminal pty;
    const termios shell = pty.Modes();
    std::string output;
    const int status = RunChildOnTerminal(pty, output, [&stub](Terminal& terminal) {
      stub.RunOn(terminal);
      return StatusAtTheNextLook(terminal.keyboard(), false);
    });
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 128 + signalNumber) << context << ", status " << status;
    EXPECT_TRUE(stub.RanAndIsGone()) << context << ": the child outlived us";
    EXPECT_TRUE(SameModes(pty.Modes(), shell)) << context;
    // Our own viewer (beside us) was lent the alternate screen: only the end leaves it.
    EXPECT_EQ(Occurrences(output, kLeaveAlternateScreen), 1) << context << ": only the end's";
  }
}

}  // namespace
}  // namespace lexorva
