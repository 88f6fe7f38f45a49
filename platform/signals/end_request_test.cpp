#include "platform/signals/end_request.h"

#include <gtest/gtest.h>
#include <poll.h>

#include <csignal>

#include "platform/signals/signal_restore.h"

namespace lexorva {
namespace {

bool Readable(int fd) {
  pollfd wait{fd, POLLIN, 0};
  return poll(&wait, 1, 0) == 1 && (wait.revents & POLLIN) != 0;
}

// The request the program hands down is the one its signal guard notes: none
// before the guard turns signals into requests, the signal and a wake once it
// has, and none again once the guard is gone.
TEST(SignalEndRequest, SeesTheRequestTheGuardNotesForAsLongAsTheGuardLives) {
  const SignalEndRequest ends;
  EXPECT_EQ(ends.Requested(), 0);
  EXPECT_EQ(ends.WakeFd(), -1) << "no guard, nothing to wait on";
  {
    SignalRestore guard;
    ASSERT_GE(ends.WakeFd(), 0);
    EXPECT_FALSE(Readable(ends.WakeFd()));
    guard.TurnEndSignalsIntoRequests();
    ::raise(SIGTERM);
    EXPECT_EQ(ends.Requested(), SIGTERM);
    EXPECT_TRUE(Readable(ends.WakeFd()));
    EXPECT_EQ(SignalEndRequest().Requested(), SIGTERM) << "every one sees the process's request";
  }
  EXPECT_EQ(ends.Requested(), 0);
  EXPECT_EQ(ends.WakeFd(), -1);
}

}  // namespace
}  // namespace lexorva
