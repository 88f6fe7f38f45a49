#pragma once
// A document file read as the importer reads one: opened without waiting,
// refused unless it is an ordinary file of at most kLargestDocument bytes,
// and read block by block, a stop request ending the reading.

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/signals/file_descriptor.h"

namespace lexorva {

struct OpenInput {
  std::unique_ptr<FileDescriptor> fd;
  std::optional<std::string> fault = {};  // why it cannot be read (Spanish)
};

// Opened without waiting (a FIFO with no writer would block the open), and
// refused unless it is an ordinary file.
OpenInput OpenForImport(const std::filesystem::path& file);

struct InputBlock {
  std::string bytes;  // empty at the end of the file
  std::optional<std::string> fault = {};
};

// The next block of the file; `total` counts the bytes read so far, so that a
// file that grows past the limit while it is read is refused too. A read
// that a stop request interrupts is not taken up again.
InputBlock ReadInputBlock(int fd, std::size_t& total);

}  // namespace lexorva
