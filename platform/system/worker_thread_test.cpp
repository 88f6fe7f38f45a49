#include "platform/system/worker_thread.h"

#include <gtest/gtest.h>
#include <signal.h>

namespace lexorva {
namespace {

TEST(ReadAheadThreads, TheSettingWinsWhenItIsANumberInRangeElseTheProcessorsAtMostEight) {
  struct Case {
    std::optional<std::string_view> setting;
    int processors;
    int threads;
  };
  const Case cases[] = {
      {std::nullopt, 15, 8}, {std::nullopt, 4, 4}, {std::nullopt, 1, 1}, {std::nullopt, 0, 1},
      {"1", 15, 1},          {"12", 4, 12},        {"64", 2, 64},        {"65", 2, 2},
      {"0", 3, 3},           {"-2", 3, 3},         {"", 3, 3},           {"4 ", 3, 3},
      {"dos", 3, 3},         {"99999999999", 5, 5},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReadAheadThreads(c.setting, c.processors), c.threads)
        << (c.setting ? std::string(*c.setting) : "unset") << ", " << c.processors << " processors";
  }
}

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
