/*
 * Opens or creates the lock file, then blocks in flock until the exclusive lock is free.
 */
#include "platform/system/waited_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace lexorva {

WaitedLock::WaitedLock(const std::filesystem::path& lockFile)
    : fd_(::open(lockFile.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600)) {
  if (fd_ < 0) {
    error_ = SystemError(Operation::kLock, lockFile.string(), errno);
    return;
  }
  // A signal handler can interrupt the wait with EINTR; the wait then starts again.
  while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
  }
}

WaitedLock::~WaitedLock() {
  if (fd_ >= 0) ::close(fd_);  // and the lock with it
}

}  // namespace lexorva
