#include "platform/printer/port_file.h"

#include <fcntl.h>
#include <unistd.h>

#include "platform/system/file_descriptor.h"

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

Written PortFile::Write(std::string_view bytes) { return WriteAll(fd_, bytes); }

}  // namespace lexorva
