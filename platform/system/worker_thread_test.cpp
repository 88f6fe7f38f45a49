#include "platform/system/worker_thread.h"

#include <gtest/gtest.h>
#include <signal.h>

namespace lexorva {
namespace {

TEST(StartWorkerThread, TheWorkerBlocksEverySignalAndTheCallerKeepsItsMask) {
  sigset_t callerBefore;
  pthread_sigmask(SIG_SETMASK, nullptr, &callerBefore);
  sigset_t workerMask;
  sigemptyset(&workerMask);
  StartWorkerThread([&workerMask] { pthread_sigmask(SIG_SETMASK, nullptr, &workerMask); }).join();
  for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGWINCH, SIGCHLD, SIGPIPE}) {
    EXPECT_EQ(sigismember(&workerMask, signal), 1) << signal;
  }
  sigset_t callerAfter;
  pthread_sigmask(SIG_SETMASK, nullptr, &callerAfter);
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    EXPECT_EQ(sigismember(&callerAfter, signal), sigismember(&callerBefore, signal)) << signal;
  }
}

}  // namespace
}  // namespace lexorva
