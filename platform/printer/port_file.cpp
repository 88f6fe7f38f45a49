#include "platform/printer/port_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace lexorva {

bool PortFile::Open() {
  if (fd_ >= 0) return true;
  fd_ = ::open(path_.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK | flags_, 0666);
  if (fd_ < 0) return false;
  ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
  return true;
}

void PortFile::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

PortFile::Written PortFile::Write(std::string_view bytes) {
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = ::write(fd_, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return {written, n < 0 ? errno : EIO};
    written += static_cast<std::size_t>(n);
  }
  return {written, 0};
}

}  // namespace lexorva
