#include "programs/vuv/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <new>

#include "platform/signals/file_descriptor.h"

namespace lexorva {

namespace {

// Up to `largest` + 1 bytes, so that a file past the limit is known to be.
bool ReadToEnd(int fd, std::uintmax_t sizeHint, std::uintmax_t largest, std::string& bytes) {
  const std::size_t limit = static_cast<std::size_t>(std::min<std::uintmax_t>(largest, SIZE_MAX - 1)) + 1;
  // One read for a file that says its size truly, the common case.
  bytes.resize(static_cast<std::size_t>(std::min<std::uintmax_t>(sizeHint + 1, limit)));
  std::size_t got = 0;
  for (;;) {
    if (got == bytes.size()) {
      if (got == limit) break;
      bytes.resize(std::min(limit, std::max<std::size_t>(got * 2, 64u << 10)));
    }
    const ssize_t chunk = ::read(fd, bytes.data() + got, bytes.size() - got);
    if (chunk < 0 && errno == EINTR) continue;
    if (chunk < 0) return false;
    if (chunk == 0) break;
    got += static_cast<std::size_t>(chunk);
  }
  bytes.resize(got);
  return true;
}

}  // namespace

FileProblem ProblemOfOpenError(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR:
    case ENAMETOOLONG: return FileProblem::NotFound;
    case EACCES:
    case EPERM: return FileProblem::NoPermission;
    case EISDIR: return FileProblem::Directory;
    case ENXIO:  // a socket, or a device with nothing behind it
    case ENODEV: return FileProblem::NotAFile;
    default: return FileProblem::Unreadable;
  }
}

TextFile ReadTextFile(const std::string& path, std::uintmax_t largest) {
  if (path.empty()) return {FileProblem::NotFound, {}};
  const FileDescriptor file(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (file.get() < 0) return {ProblemOfOpenError(errno), {}};
  struct stat status {};
  if (fstat(file.get(), &status) != 0) return {FileProblem::Unreadable, {}};
  if (S_ISDIR(status.st_mode)) return {FileProblem::Directory, {}};
  if (!S_ISREG(status.st_mode)) return {FileProblem::NotAFile, {}};
  if (static_cast<std::uintmax_t>(status.st_size) > largest) return {FileProblem::TooLarge, {}};
  TextFile text;
  try {
    if (!ReadToEnd(file.get(), static_cast<std::uintmax_t>(status.st_size), largest, text.bytes)) {
      return {FileProblem::Unreadable, {}};
    }
  } catch (const std::bad_alloc&) {
    return {FileProblem::NoMemory, {}};
  }
  if (text.bytes.size() > largest) return {FileProblem::TooLarge, {}};
  return text;
}

}  // namespace lexorva
