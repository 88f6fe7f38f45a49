#pragma once
// The file or device a printer writes its bytes to: opened when first
// needed, written whole or up to the first failure, closed when it goes.
// Neither the open nor a write blocks for ever: a write waits for room at
// most the time-out (from the last byte taken), and less when a signal asks
// the program to end.

#include <cerrno>
#include <chrono>
#include <functional>
#include <string>
#include <string_view>

#include "platform/error/error.h"
#include "platform/signals/end_request.h"
#include "platform/signals/file_descriptor.h"

namespace lexorva {

class PortFile {
 public:
  // `flags` are added to O_WRONLY | O_CLOEXEC. The open never blocks (a FIFO
  // nobody reads fails at once). `endRequest` must outlive the file.
  PortFile(std::string path, int flags, std::chrono::milliseconds timeOut, const EndRequest& endRequest)
      : path_(std::move(path)), flags_(flags), timeOut_(timeOut), endRequest_(endRequest) {}
  ~PortFile() { Close(); }
  PortFile(const PortFile&) = delete;
  PortFile& operator=(const PortFile&) = delete;

  // True when the file is open, after opening it if it was not.
  bool Open();
  void Close();
  int Descriptor() const { return fd_; }

  // The error is ETIMEDOUT when the file took no byte for the time-out,
  // EINTR when a request to end the program came during a wait, and
  // ECANCELED when `cancelRequested` (asked during waits) said true and the
  // file did not take the rest within the grace that follows.
  Written Write(std::string_view bytes, const std::function<bool()>& cancelRequested = {});

  // The path, and the words for the last failure to open or write it.
  std::string Describe() const;

 private:
  Written WriteWithin(std::string_view bytes, const std::function<bool()>& cancelRequested);

  std::string path_;
  int flags_;
  std::chrono::milliseconds timeOut_;
  const EndRequest& endRequest_;
  int fd_ = -1;
  SystemError lastError_;
};

}  // namespace lexorva
