#pragma once
// For tests that wait on another process or thread: a condition looked at
// again and again until it holds or a deadline passes, so that a test never
// sleeps a guessed time and never hangs.

#include <chrono>
#include <thread>

namespace lexorva::testing {

// Looks at `holds` until it returns true or `deadline` has passed, pausing
// `pause` between looks; returns its last answer.
template <class Condition>
bool PollUntil(Condition holds, std::chrono::milliseconds deadline,
               std::chrono::milliseconds pause = std::chrono::milliseconds(1)) {
  const auto until = std::chrono::steady_clock::now() + deadline;
  for (;;) {
    if (holds()) return true;
    if (std::chrono::steady_clock::now() >= until) return false;
    std::this_thread::sleep_for(pause);
  }
}

}  // namespace lexorva::testing
