#include "platform/system/clock.h"

#include <chrono>
#include <thread>

namespace lexorva {

void SystemClock::Sleep(unsigned milliseconds) {
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

}  // namespace lexorva
