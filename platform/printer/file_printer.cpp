#include "platform/printer/file_printer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace lexorva {

// Opened without blocking so that a FIFO nobody reads is an error, not a hang;
// the writes then block as a printer's would.
bool FilePrinter::Open() {
  if (fd_ >= 0) return true;
  fd_ = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0666);
  if (fd_ < 0) return false;
  ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
  return true;
}

void FilePrinter::BeginPrintout() { Open(); }

SendResult FilePrinter::Send(std::string_view bytes) {
  // A file that failed is tried again: the user may have mended it.
  if (!Open()) return {PrinterStatus::IoError, 0};
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = ::write(fd_, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      EndPrintout();
      return {PrinterStatus::IoError, written};
    }
    written += static_cast<std::size_t>(n);
  }
  return {PrinterStatus::Sent, written};
}

void FilePrinter::EndPrintout() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

}  // namespace lexorva
