#pragma once
// Millisecond waits and the time of day, behind an interface so that tests
// never sleep and choose the time.

#include <vector>

namespace lexorva {

class Clock {
 public:
  virtual ~Clock() = default;
  virtual void Sleep(unsigned milliseconds) = 0;
  // The local time of day, 0 .. 86 399 999.
  virtual long MillisecondsSinceMidnight() = 0;
};

class SystemClock final : public Clock {
 public:
  void Sleep(unsigned milliseconds) override;
  long MillisecondsSinceMidnight() override;
};

// Test double: remembers every wait instead of waiting; the time stands still.
class RecordingClock final : public Clock {
 public:
  void Sleep(unsigned milliseconds) override { waits.push_back(milliseconds); }
  long MillisecondsSinceMidnight() override { return timeOfDay; }
  std::vector<unsigned> waits;
  long timeOfDay = (12 * 3600 + 34 * 60 + 56) * 1000L;
};

}  // namespace lexorva
