#pragma once
// Millisecond waits, behind an interface so that tests never sleep.

#include <vector>

namespace lexorva {

class Clock {
 public:
  virtual ~Clock() = default;
  virtual void Sleep(unsigned milliseconds) = 0;
};

class SystemClock final : public Clock {
 public:
  void Sleep(unsigned milliseconds) override;
};

// Test double: remembers every wait instead of waiting.
class RecordingClock final : public Clock {
 public:
  void Sleep(unsigned milliseconds) override { waits.push_back(milliseconds); }
  std::vector<unsigned> waits;
};

}  // namespace lexorva
