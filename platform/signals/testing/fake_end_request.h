#pragma once
// For tests: a request to end the program that the test makes, without a
// signal, and the children the code under test said were running.

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <vector>

#include "platform/signals/end_request.h"

namespace lexorva::testing {

class FakeEndRequest final : public EndRequest {
 public:
  FakeEndRequest() {
    if (pipe2(wake_, O_CLOEXEC | O_NONBLOCK) != 0) wake_[0] = wake_[1] = -1;
  }
  FakeEndRequest(const FakeEndRequest&) = delete;
  FakeEndRequest& operator=(const FakeEndRequest&) = delete;
  ~FakeEndRequest() override {
    for (const int fd : wake_) {
      if (fd >= 0) close(fd);
    }
  }

  // As a signal would: noted, and the descriptor readable.
  void Request(int signalNumber) {
    signal_ = signalNumber;
    const char wake = 1;
    [[maybe_unused]] const ssize_t written = write(wake_[1], &wake, 1);
  }

  int Requested() const override { return signal_; }
  int WakeFd() const override { return wake_[0]; }
  void SetRunningChild(pid_t child) override { children.push_back(child); }

  // Every value SetRunningChild was given, in order.
  std::vector<pid_t> children;

 private:
  int wake_[2];
  std::atomic<int> signal_{0};  // a test may request from another thread
};

// For the tests where nothing asks the program to end.
inline const EndRequest& NoEndRequest() {
  static const FakeEndRequest none;
  return none;
}

}  // namespace lexorva::testing
