#include "platform/signals/signal_restore.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>

#include "platform/signals/failure_log.h"

namespace lexorva {

namespace {

// How long a child that was passed the signal is waited for, in steps.
constexpr int kChildWaitSteps = 200;
constexpr long kChildWaitStepNanoseconds = 10'000'000;  // 2 s in all

// How long the terminal may take to accept the bytes that restore it: one
// whose output is stalled (flow control, a frozen link, an emulator that
// stopped reading) must not hold the program for ever.
constexpr long kRestoreWaitMilliseconds = 300;

// Signals whose default action does not end the process, SIGPIPE (ignored
// here), and those no handler can catch.
constexpr int kNotRestoring[] = {SIGKILL, SIGSTOP, SIGCHLD, SIGCONT, SIGTSTP, SIGTTIN, SIGTTOU, SIGURG, SIGWINCH, SIGPIPE};

// The faults of the program itself: the child has nothing to do with them.
constexpr int kFaults[] = {SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS};

// The signals that ask the program to end stay deliverable while the handler
// waits for a child: a second one ends the program during the wait.
constexpr int kEndSignals[] = {SIGINT, SIGTERM, SIGHUP};

bool Restores(int signalNumber) {
  return std::find(std::begin(kNotRestoring), std::end(kNotRestoring), signalNumber) == std::end(kNotRestoring);
}

// Everything the handler reads, prepared while no signal can use it.
struct RestoreState {
  std::atomic<bool> exists{false};
  std::atomic<bool> armed{false};
  std::atomic<bool> handedOver{false};
  std::atomic<bool> screenKept{false};
  std::atomic<bool> restored{false};
  std::atomic<bool> endsRequested{false};
  std::atomic<int> endRequest{0};
  std::atomic<pid_t> child{0};
  int wakeReader = -1;
  int wakeWriter = -1;
  int fd = -1;          // the descriptor curses writes to
  int restoreFd = -1;   // the same terminal opened anew without blocking, or -1
  int nowhereFd = -1;   // /dev/null, for curses' output once the terminal stalls
  termios modes{};
  std::array<char, 512> bytes{};
  std::size_t length = 0;
  std::array<struct sigaction, NSIG> previous{};
  std::array<bool, NSIG> installed{};
  struct sigaction previousPipe {};
  bool pipeIgnored = false;
  struct sigaction stopWhileHandedOver {};  // ncurses' SIGTSTP handler, kept meanwhile
};

RestoreState state;
static_assert(std::atomic<bool>::is_always_lock_free && std::atomic<pid_t>::is_always_lock_free &&
                  std::atomic<int>::is_always_lock_free,
              "the signal handler reads these");

bool AsksToEnd(int signalNumber) {
  return std::find(std::begin(kEndSignals), std::end(kEndSignals), signalNumber) != std::end(kEndSignals);
}

long MillisecondsSince(const timespec& start) {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return (now.tv_sec - start.tv_sec) * 1000 + (now.tv_nsec - start.tv_nsec) / 1'000'000;
}

// Writes what the terminal takes within kRestoreWaitMilliseconds. Without a
// descriptor of its own that does not block, bytes go one at a time, each
// once poll says there is room, as a larger write could wait for more room.
void WriteBounded(const char* data, std::size_t length) {
  const int fd = state.restoreFd >= 0 ? state.restoreFd : state.fd;
  timespec start{};
  clock_gettime(CLOCK_MONOTONIC, &start);
  while (length > 0) {
    const long left = kRestoreWaitMilliseconds - MillisecondsSince(start);
    pollfd output{fd, POLLOUT, 0};
    if (left <= 0) return;
    if (poll(&output, 1, static_cast<int>(left)) < 0 && errno != EINTR) return;
    if ((output.revents & POLLOUT) == 0) continue;
    const ssize_t written = write(fd, data, state.restoreFd >= 0 ? length : 1);
    if (written < 0 && errno != EAGAIN && errno != EINTR) return;
    if (written <= 0) continue;
    data += written;
    length -= static_cast<std::size_t>(written);
  }
}

// The shell's modes at once (TCSANOW: waiting for output to drain could wait
// for ever), and as much of the restoring bytes as the terminal takes.
void GiveTerminalBack(bool writeBytes) {
  if (writeBytes) WriteBounded(state.bytes.data(), state.length);
  tcsetattr(state.restoreFd >= 0 ? state.restoreFd : state.fd, TCSANOW, &state.modes);
}

// A stalled terminal may show room for a moment as the bytes queued inside
// it move on: full once in a few looks is full.
bool OutputStalled() {
  constexpr int kLooks = 5;
  const timespec step{0, 4'000'000};
  for (int look = 0; look < kLooks; ++look) {
    pollfd output{state.fd, POLLOUT, 0};
    if (poll(&output, 1, 0) == 0) return true;
    nanosleep(&step, nullptr);
  }
  return false;
}

// A terminal that takes no more output would hold the program in its next
// frame for ever, on its way out too: curses' output goes nowhere from now
// on, and the terminal gets its modes back now.
void LeaveStalledTerminal() {
  if (!state.armed.load() || state.handedOver.load() || state.nowhereFd < 0 || !OutputStalled()) return;
  if (state.restored.exchange(true)) return;
  dup2(state.nowhereFd, state.fd);
  GiveTerminalBack(true);
}

bool EndsTheChildToo(int signalNumber) {
  return std::find(std::begin(kFaults), std::end(kFaults), signalNumber) == std::end(kFaults);
}

// Passes the signal on and reaps the child once it has gone. False when it
// is still running: it ignores the signal and outlasted the wait. A child
// stopped by Ctrl-Z is let go on, as shells do, or it could never end. A
// request to end that comes meanwhile cuts the wait short: the child is
// killed, as the user wants the program gone now.
bool EndChild(int signalNumber) {
  const pid_t child = state.child.exchange(0);
  if (child <= 0 || kill(child, signalNumber) != 0) return true;
  kill(child, SIGCONT);
  const int requestBefore = state.endRequest.load();
  const timespec step{0, kChildWaitStepNanoseconds};
  for (int i = 0; i < kChildWaitSteps; ++i) {
    const pid_t ended = waitpid(child, nullptr, WNOHANG);
    if (ended == child || (ended < 0 && errno != EINTR)) return true;
    if (state.endRequest.load() != requestBefore) {
      kill(child, SIGKILL);
      while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
      }
      return true;
    }
    nanosleep(&step, nullptr);
  }
  return false;
}

// The first request to end is kept for the keyboard, which is woken through
// the pipe; a running child is passed the signal so that it ends too, and is
// waited for where the program waits for it. False for a second one.
bool KeepEndRequest(int signalNumber) {
  int none = 0;
  if (!state.endsRequested.load() || !AsksToEnd(signalNumber)) return false;
  // A closing terminal hangs up more than once (the shell passes its SIGHUP
  // on, the kernel sends its own): the program is already on its way out.
  if (!state.endRequest.compare_exchange_strong(none, signalNumber)) return signalNumber == SIGHUP;
  const pid_t child = state.child.load();
  if (child > 0 && kill(child, signalNumber) == 0) kill(child, SIGCONT);
  const char wake = 1;
  [[maybe_unused]] const ssize_t written = write(state.wakeWriter, &wake, 1);
  LeaveStalledTerminal();
  return true;
}

extern "C" void RestoreAndReraise(int signalNumber) {
  const int savedErrno = errno;
  if (KeepEndRequest(signalNumber)) {
    errno = savedErrno;
    return;
  }
  bool childRuns = state.child.load() > 0;
  if (childRuns && EndsTheChildToo(signalNumber)) childRuns = !EndChild(signalNumber);
  const bool handedOver = state.handedOver.load();
  // A child that held the terminal gave it back as it found it, in the
  // shell's modes; they are put back once more in case it could not. One
  // still running keeps the terminal as it is.
  if (state.armed.load() && (!childRuns || !handedOver) && !state.restored.exchange(true)) {
    GiveTerminalBack(!handedOver || state.screenKept.load());
  }
  RecordEndingSignal(signalNumber);
  errno = savedErrno;
  // Blocked while the handler runs, the signal arrives again on return and
  // now ends the program the way it would have without us.
  signal(signalNumber, SIG_DFL);
  raise(signalNumber);
}

}  // namespace

// Each signal from 1 to the last real-time one, where a handler may go (the C
// library keeps a few of its own between them).
SignalRestore::SignalRestore() {
  state.exists = true;
  state.armed = false;
  state.handedOver = false;
  state.restored = false;
  state.endsRequested = false;
  state.endRequest = 0;
  int wake[2];
  if (pipe2(wake, O_CLOEXEC | O_NONBLOCK) == 0) {
    state.wakeReader = wake[0];
    state.wakeWriter = wake[1];
  }
  for (int number = 1; number <= SIGRTMAX && number < NSIG; ++number) {
    const auto i = static_cast<std::size_t>(number);
    state.installed[i] = false;
    if (!Restores(number) || sigaction(number, nullptr, &state.previous[i]) != 0) continue;
    if (state.previous[i].sa_handler != SIG_DFL || (state.previous[i].sa_flags & SA_SIGINFO)) continue;
    struct sigaction action {};
    action.sa_handler = RestoreAndReraise;
    sigfillset(&action.sa_mask);
    for (const int endSignal : kEndSignals) sigdelset(&action.sa_mask, endSignal);
    state.installed[i] = sigaction(number, &action, nullptr) == 0;
  }
  // A closed pipe ends nothing here: the write that met it fails instead.
  sigaction(SIGPIPE, nullptr, &state.previousPipe);
  state.pipeIgnored = state.previousPipe.sa_handler == SIG_DFL && !(state.previousPipe.sa_flags & SA_SIGINFO);
  if (state.pipeIgnored) signal(SIGPIPE, SIG_IGN);
}

SignalRestore::~SignalRestore() {
  state.armed = false;
  CloseRestoreDescriptors();
  for (int number = 1; number < NSIG; ++number) {
    const auto i = static_cast<std::size_t>(number);
    if (state.installed[i]) sigaction(number, &state.previous[i], nullptr);
    state.installed[i] = false;
  }
  if (state.pipeIgnored) sigaction(SIGPIPE, &state.previousPipe, nullptr);
  state.endsRequested = false;
  state.endRequest = 0;
  for (int* fd : {&state.wakeReader, &state.wakeWriter}) {
    if (*fd >= 0) close(*fd);
    *fd = -1;
  }
  state.exists = false;
}

bool SignalRestore::Exists() { return state.exists.load(); }

void SignalRestore::CloseRestoreDescriptors() {
  for (int* fd : {&state.restoreFd, &state.nowhereFd}) {
    if (*fd >= 0) close(*fd);
    *fd = -1;
  }
}

// The terminal opened anew has a file description of its own, which can be
// made non-blocking without changing the shell's.
void SignalRestore::Arm(int fd, const termios& shellModes, const std::string& restoreBytes) {
  state.armed = false;
  CloseRestoreDescriptors();
  state.fd = fd;
  char name[256];
  if (ttyname_r(fd, name, sizeof name) == 0) state.restoreFd = open(name, O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  state.nowhereFd = open("/dev/null", O_WRONLY | O_CLOEXEC);
  state.modes = shellModes;
  state.length = std::min(restoreBytes.size(), state.bytes.size());
  std::memcpy(state.bytes.data(), restoreBytes.data(), state.length);
  state.armed = true;
}

// A SIGTSTP that is ignored (no job control above us) stays ignored.
void SignalRestore::SetHandedOver(bool handedOver, bool screenKept) {
  state.screenKept = handedOver && screenKept;
  if (handedOver == state.handedOver.load()) return;
  if (handedOver) {
    sigaction(SIGTSTP, nullptr, &state.stopWhileHandedOver);
    if (state.stopWhileHandedOver.sa_handler != SIG_IGN) {
      struct sigaction stop {};
      stop.sa_handler = SIG_DFL;
      sigaction(SIGTSTP, &stop, nullptr);
    }
  } else {
    sigaction(SIGTSTP, &state.stopWhileHandedOver, nullptr);
  }
  state.handedOver = handedOver;
}

void SignalRestore::TurnEndSignalsIntoRequests() { state.endsRequested = state.wakeWriter >= 0; }

int SignalRestore::EndRequest() { return state.endRequest.load(); }

int SignalRestore::EndRequestFd() { return state.wakeReader; }

bool SignalRestore::ClaimRestore() { return !state.restored.exchange(true); }

void SignalRestore::SetRunningChild(pid_t child) { state.child = child; }

}  // namespace lexorva
