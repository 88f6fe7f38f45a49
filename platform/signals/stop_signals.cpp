#include "platform/signals/stop_signals.h"

#include <signal.h>

#include <array>
#include <csignal>

namespace lexorva {

namespace {

constexpr std::array kStopSignals = {SIGINT, SIGTERM, SIGHUP};

volatile std::sig_atomic_t stopSignal = 0;

void NoteStop(int number) {
  if (stopSignal != 0) {
    ::signal(number, SIG_DFL);
    ::raise(number);
    return;
  }
  stopSignal = number;
}

}  // namespace

void CatchStopSignals() {
  for (const int number : kStopSignals) {
    struct sigaction previous {};
    if (sigaction(number, nullptr, &previous) != 0 || previous.sa_handler == SIG_IGN) continue;
    struct sigaction action {};
    action.sa_handler = NoteStop;
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: a call waiting on outside input (a read, a write to a
    // full pipe) ends with EINTR, so that the stop is seen at once.
    action.sa_flags = 0;
    sigaction(number, &action, nullptr);
  }
}

int StopSignal() { return stopSignal; }

void ForgetStopSignal() { stopSignal = 0; }

}  // namespace lexorva
