#include "platform/system/stale_staged_files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "platform/system/staged_file.h"

namespace lexorva {

namespace {

// Removes the temporary file when it is stale. It is opened without following
// a link or blocking on a FIFO, and removed while this process holds its lock,
// only if its name still names the file locked: the writer may have renamed
// it into place meanwhile.
bool RemoveIfStale(const std::filesystem::path& file) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat opened {}, named {};
  const bool stale = ::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && opened.st_uid == ::geteuid() &&
                     ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::lstat(file.c_str(), &named) == 0 &&
                     named.st_dev == opened.st_dev && named.st_ino == opened.st_ino;
  const bool removed = stale && ::unlink(file.c_str()) == 0;
  ::close(fd);
  return removed;
}

}  // namespace

std::vector<std::string> RemoveStaleStagedFiles(const std::filesystem::path& dir, OwnFileName own) {
  std::vector<std::string> removed;
  std::error_code error;
  for (std::filesystem::directory_iterator entry(dir, error), end; !error && entry != end; entry.increment(error)) {
    const std::string name = entry->path().filename().string();
    const auto target = StagedTarget(name);
    if (target && own(*target) && RemoveIfStale(entry->path())) removed.push_back(name);
  }
  std::sort(removed.begin(), removed.end());
  return removed;
}

}  // namespace lexorva
