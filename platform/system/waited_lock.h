#pragma once
// An exclusive lock held on a lock file of its own beside what it guards
// (made when missing, never followed through a symbolic link): taken at once,
// or after waiting for the run that holds it, and given back when it goes.

#include <filesystem>

#include "platform/error/error.h"

namespace lexorva {

class WaitedLock {
 public:
  explicit WaitedLock(const std::filesystem::path& lockFile);
  ~WaitedLock();
  WaitedLock(const WaitedLock&) = delete;
  WaitedLock& operator=(const WaitedLock&) = delete;

  // Operation::kLock and the errno when the lock file could not be opened:
  // then nothing is held.
  const SystemError& error() const { return error_; }

 private:
  int fd_;
  SystemError error_;
};

}  // namespace lexorva
