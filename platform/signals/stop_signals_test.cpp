#include "platform/signals/stop_signals.h"
#include "tests/support/poll.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <string>
#include <thread>

namespace lexorva {
namespace {

// The state letter of /proc/PID/stat: 'S' while it waits in a call.
char ProcessState(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  std::getline(stat, line);
  const std::size_t close = line.rfind(')');
  return close == std::string::npos || close + 2 >= line.size() ? '?' : line[close + 2];
}

// A child that catches the stop signals and then waits to read a pipe that
// nobody writes: the first SIGTERM must end its read with EINTR. Should the
// read be taken up again, the pipe is written after a deadline, so that the
// test fails instead of hanging.
TEST(StopSignals, TheFirstStopRequestInterruptsACallWaitingOnInput) {
  int ready[2], input[2];
  ASSERT_EQ(::pipe(ready), 0);
  ASSERT_EQ(::pipe(input), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    CatchStopSignals();
    (void)!::write(ready[1], "r", 1);
    char byte;
    const ssize_t n = ::read(input[0], &byte, 1);
    ::_exit(n < 0 && errno == EINTR && StopSignal() == SIGTERM ? 0 : 1);
  }
  char byte;
  ASSERT_EQ(::read(ready[0], &byte, 1), 1);
  testing::PollUntil([&] { return ProcessState(child) == 'S'; }, std::chrono::seconds(5));
  ASSERT_EQ(ProcessState(child), 'S') << "the child never waited on its read";
  ::kill(child, SIGTERM);
  int status = 0;
  if (!testing::PollUntil([&] { return ::waitpid(child, &status, WNOHANG) != 0; }, std::chrono::seconds(5))) {
    (void)!::write(input[1], "x", 1);  // taken up again: let it go, the test has failed
    ::waitpid(child, &status, 0);
  }
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
      << "the read went on after the stop request (status " << status << ")";
  for (const int fd : {ready[0], ready[1], input[0], input[1]}) ::close(fd);
}

}  // namespace
}  // namespace lexorva
