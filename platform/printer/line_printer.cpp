#include "platform/printer/line_printer.h"

#include <fcntl.h>
#include <linux/lp.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>

namespace lexorva {

// Paper out and the error line (active low) are the printer's own errors; a
// printer that is merely not selected never answered: a time-out.
PrinterStatus LinePrinterFailure(int lpStatus) {
  if (lpStatus & LP_POUTPA) return PrinterStatus::OutOfPaper;
  if (!(lpStatus & LP_PERRORP)) return PrinterStatus::IoError;
  if (!(lpStatus & LP_PSELECD)) return PrinterStatus::TimeOut;
  return PrinterStatus::IoError;
}

bool LinePrinter::Open() {
  if (fd_ >= 0) return true;
  fd_ = ::open(device_.c_str(), O_WRONLY | O_CLOEXEC);
  // A write that meets a printer error returns instead of retrying for ever
  // (drivers without the call, such as the USB one, fail writes anyway).
  if (fd_ >= 0) ::ioctl(fd_, LPABORT, 1);
  return fd_ >= 0;
}

PrinterStatus LinePrinter::Failure(int writeError) const {
  int status = 0;
  if (::ioctl(fd_, LPGETSTATUS, &status) == 0) return LinePrinterFailure(status);
  return writeError == ETIMEDOUT || writeError == EAGAIN ? PrinterStatus::TimeOut : PrinterStatus::IoError;
}

SendResult LinePrinter::Send(std::string_view bytes) {
  if (!Open()) return {PrinterStatus::IoError, 0};
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = ::write(fd_, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return {Failure(n < 0 ? errno : EIO), written};
    written += static_cast<std::size_t>(n);
  }
  return {PrinterStatus::Sent, written};
}

void LinePrinter::EndPrintout() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

}  // namespace lexorva
