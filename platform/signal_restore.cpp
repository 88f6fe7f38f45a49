#include "platform/signal_restore.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>

namespace lexorva {

namespace {

constexpr std::array<int, 9> kRestoringSignals = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGABRT,
                                                  SIGSEGV, SIGBUS, SIGFPE, SIGILL};

// Everything the handler reads, prepared while no signal can use it.
struct RestoreState {
  std::atomic<bool> exists{false};
  std::atomic<bool> armed{false};
  std::atomic<bool> handedOver{false};
  std::atomic<bool> restored{false};
  int fd = -1;
  termios modes{};
  std::array<char, 512> bytes{};
  std::size_t length = 0;
  std::array<struct sigaction, kRestoringSignals.size()> previous{};
  std::array<bool, kRestoringSignals.size()> installed{};
};

RestoreState state;

void WriteAll(int fd, const char* data, std::size_t length) {
  while (length > 0) {
    const ssize_t written = write(fd, data, length);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    data += written;
    length -= static_cast<std::size_t>(written);
  }
}

extern "C" void RestoreAndReraise(int signalNumber) {
  const int savedErrno = errno;
  if (state.armed.load() && !state.handedOver.load() && !state.restored.exchange(true)) {
    WriteAll(state.fd, state.bytes.data(), state.length);
    tcsetattr(state.fd, TCSADRAIN, &state.modes);
  }
  errno = savedErrno;
  // Blocked while the handler runs, the signal arrives again on return and
  // now ends the program the way it would have without us.
  signal(signalNumber, SIG_DFL);
  raise(signalNumber);
}

}  // namespace

SignalRestore::SignalRestore() {
  state.exists = true;
  state.armed = false;
  state.handedOver = false;
  state.restored = false;
  for (std::size_t i = 0; i < kRestoringSignals.size(); ++i) {
    sigaction(kRestoringSignals[i], nullptr, &state.previous[i]);
    state.installed[i] = state.previous[i].sa_handler == SIG_DFL && !(state.previous[i].sa_flags & SA_SIGINFO);
    if (!state.installed[i]) continue;
    struct sigaction action {};
    action.sa_handler = RestoreAndReraise;
    sigfillset(&action.sa_mask);
    sigaction(kRestoringSignals[i], &action, nullptr);
  }
}

SignalRestore::~SignalRestore() {
  state.armed = false;
  for (std::size_t i = 0; i < kRestoringSignals.size(); ++i) {
    if (state.installed[i]) sigaction(kRestoringSignals[i], &state.previous[i], nullptr);
  }
  state.exists = false;
}

bool SignalRestore::Exists() { return state.exists.load(); }

void SignalRestore::Arm(int fd, const termios& shellModes, const std::string& restoreBytes) {
  state.armed = false;
  state.fd = fd;
  state.modes = shellModes;
  state.length = std::min(restoreBytes.size(), state.bytes.size());
  std::memcpy(state.bytes.data(), restoreBytes.data(), state.length);
  state.armed = true;
}

void SignalRestore::SetHandedOver(bool handedOver) { state.handedOver = handedOver; }

bool SignalRestore::ClaimRestore() { return !state.restored.exchange(true); }

}  // namespace lexorva
