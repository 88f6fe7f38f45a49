#include "platform/printer/port_file.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>

#include "platform/error/error.h"
#include "platform/printer/printer.h"
#include "platform/signals/file_descriptor.h"

namespace lexorva {

namespace {

using Clock = std::chrono::steady_clock;

// A device whose poll always says "ready" (the parallel port's) is given a
// short pause between writes that take nothing, instead of a spin.
constexpr std::chrono::milliseconds kPauseWhenRoomIsPromised{10};

enum class Waited { Room, TimeOut, EndRequest, Cancel };

// Until the file may take bytes, the deadline passes, `endRequest` says the
// program ends or `cancel` (when given) says the user gave up, whichever
// comes first; `cancel` is asked every kCancelLookEvery.
Waited AwaitRoom(int fd, Clock::time_point deadline, bool pause, const std::function<bool()>* cancel,
                 const EndRequest& endRequest) {
  for (;;) {
    if (endRequest.Requested() != 0) return Waited::EndRequest;
    auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) return Waited::TimeOut;
    if (pause) left = std::min(left, kPauseWhenRoomIsPromised);
    if (cancel) left = std::min(left, kCancelLookEvery);
    pollfd waits[2] = {{pause ? -1 : fd, POLLOUT, 0}, {endRequest.WakeFd(), POLLIN, 0}};
    const int ready = ::poll(waits, 2, static_cast<int>(left.count()));
    if (endRequest.Requested() != 0) return Waited::EndRequest;
    // A closed or failed file is ready as well: the next write tells.
    if (pause || (ready > 0 && waits[0].revents != 0)) return Waited::Room;
    if (cancel && (*cancel)()) return Waited::Cancel;
  }
}

}  // namespace

bool PortFile::Open() {
  if (fd_ >= 0) return true;
  fd_ = ::open(path_.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK | flags_, 0666);
  if (fd_ < 0) lastError_ = SystemError(Operation::kOpen, path_, errno);
  return fd_ >= 0;
}

void PortFile::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

Written PortFile::Write(std::string_view bytes, const std::function<bool()>& cancelRequested) {
  const Written written = WriteWithin(bytes, cancelRequested);
  if (written.error != 0) lastError_ = SystemError(Operation::kWrite, path_, written.error);
  return written;
}

std::string PortFile::Describe() const {
  return lastError_.Ok() ? path_ : path_ + ": " + ErrnoWords(lastError_);
}

// Once the user gave up, the deadline is the grace's end, whatever the file
// takes meanwhile.
Written PortFile::WriteWithin(std::string_view bytes, const std::function<bool()>& cancelRequested) {
  std::size_t written = 0;
  Clock::time_point deadline = Clock::now() + timeOut_;
  bool roomPromised = false;
  bool cancelled = false;
  while (written < bytes.size()) {
    const ssize_t n = ::write(fd_, bytes.data() + written, bytes.size() - written);
    if (n > 0) {
      written += static_cast<std::size_t>(n);
      if (!cancelled) deadline = Clock::now() + timeOut_;
      roomPromised = false;
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n == 0 || errno != EAGAIN) return {written, n < 0 ? errno : EIO};
    const std::function<bool()>* cancel = cancelled || !cancelRequested ? nullptr : &cancelRequested;
    switch (AwaitRoom(fd_, deadline, roomPromised, cancel, endRequest_)) {
      // A promise of room that the write then did not find is followed by a
      // pause, and the pause by a real wait again.
      case Waited::Room: roomPromised = !roomPromised; break;
      case Waited::TimeOut: return {written, cancelled ? ECANCELED : ETIMEDOUT};
      case Waited::EndRequest: return {written, EINTR};
      case Waited::Cancel:
        cancelled = true;
        deadline = std::min(deadline, Clock::now() + kCancelGrace);
        break;
    }
  }
  return {written, 0};
}

}  // namespace lexorva
