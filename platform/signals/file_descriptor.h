#pragma once
// An open POSIX file descriptor that closes with its owner, and writing every
// byte of a text to a descriptor.

#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <string_view>

namespace lexorva {

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }

 private:
  int fd_;
};

struct Written {
  std::size_t bytes;
  int error;  // errno of the write that failed; 0 when every byte went
};

// Writes until every byte has gone or a write fails; an interrupted write
// goes on. A write that takes nothing counts as an input/output error.
inline Written WriteAll(int fd, std::string_view bytes) {
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return {written, n < 0 ? errno : EIO};
    written += static_cast<std::size_t>(n);
  }
  return {written, 0};
}

}  // namespace lexorva
