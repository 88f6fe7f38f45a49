#pragma once
// Reading a file that must be an ordinary one (an index, a cached document):
// opened without blocking, so that a FIFO standing under its name never
// hangs the reader, and refused when it is a folder, a device, a FIFO or
// larger than a limit (a symbolic link to /dev/zero is read no further).

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "platform/error/error.h"

namespace lexorva {

// Hands the file's bytes to `chunk` as they are read; `chunk` returning
// false stops the reading without a failure. EISDIR for a folder, EINVAL
// for what is not an ordinary file, EFBIG for one larger than `limit`.
SystemError ReadOrdinaryFileInChunks(const std::filesystem::path& path, std::size_t limit,
                                     const std::function<bool(std::string_view bytes)>& chunk);

// The whole file, or the failure and nothing.
struct WholeFile {
  std::string bytes;
  SystemError error;
};
WholeFile ReadOrdinaryFile(const std::filesystem::path& path, std::size_t limit);

}  // namespace lexorva
