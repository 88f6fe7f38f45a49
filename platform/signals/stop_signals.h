#pragma once
// A command-line tool asked to stop by Ctrl-C, SIGTERM or SIGHUP: the first
// such signal is only noted, so that the tool stops between two steps and
// leaves through its own clean-up (files it was writing are removed); a
// second one ends it at once with the signal's default action. A signal that
// is ignored when the tool starts (as under nohup) stays ignored. The first
// one interrupts the call the tool is waiting in (it fails with EINTR, never
// taken up again), so that a tool waiting on outside input stops too.

#include "platform/signals/end_request.h"

namespace lexorva {

void CatchStopSignals();

// The signal that asked to stop; 0 while none has.
int StopSignal();

// The stop signals as the code that waits takes a request to end: the tool
// hands this to what it runs, a test one of its own. Nothing to poll: the
// first signal interrupts the call the tool is waiting in.
class StopSignalRequest final : public EndRequest {
 public:
  int Requested() const override { return StopSignal(); }
  int WakeFd() const override { return -1; }
  void SetRunningChild(pid_t) override {}
};

// The process's one, for options that name no other.
inline const StopSignalRequest kStopSignalRequest{};

// For tests: forgets the signal noted.
void ForgetStopSignal();

}  // namespace lexorva
