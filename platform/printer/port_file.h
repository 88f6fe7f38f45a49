#pragma once
// The file or device a printer writes its bytes to: opened when first
// needed, written whole or up to the first failure, closed when it goes.

#include <string>
#include <string_view>

#include "platform/system/file_descriptor.h"

namespace lexorva {

class PortFile {
 public:
  // `flags` are added to O_WRONLY | O_CLOEXEC. The open never blocks (a FIFO
  // nobody reads fails at once); the writes do, as a printer's would.
  PortFile(std::string path, int flags) : path_(std::move(path)), flags_(flags) {}
  ~PortFile() { Close(); }
  PortFile(const PortFile&) = delete;
  PortFile& operator=(const PortFile&) = delete;

  // True when the file is open, after opening it if it was not.
  bool Open();
  void Close();
  int Descriptor() const { return fd_; }

  Written Write(std::string_view bytes);

 private:
  std::string path_;
  int flags_;
  int fd_ = -1;
};

}  // namespace lexorva
