#pragma once
// A request to end the program, as the code that waits sees it: whether one
// came, and a descriptor that becomes readable when it does, so that a wait
// in poll(2) ends at once. The program makes the one over the signals at
// start-up and hands it to whatever waits (the keyboard, the printers, the
// program runner); a test hands one of its own (testing/fake_end_request.h).

#include <sys/types.h>

namespace lexorva {

class EndRequest {
 public:
  virtual ~EndRequest() = default;
  // The signal that asked the program to end, or 0.
  virtual int Requested() const = 0;
  // Readable once a request came; -1 while none can come (poll passes over it).
  virtual int WakeFd() const = 0;
  // The child program now running, or 0 for none: a request to end, or a
  // signal that ends the program, reaches the child too.
  virtual void SetRunningChild(pid_t child) = 0;
};

// The requests SIGINT, SIGTERM and SIGHUP make once the signal guard of the
// terminal turns them into requests (signal_restore.h); before that, and
// without a guard, none comes. The handlers' state is the process's own: any
// number of these see the same requests.
class SignalEndRequest final : public EndRequest {
 public:
  int Requested() const override;
  int WakeFd() const override;
  void SetRunningChild(pid_t child) override;
};

}  // namespace lexorva
