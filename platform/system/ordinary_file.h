#pragma once
// Reading a file that must be an ordinary one (a text of the library, a
// document to import, an index, a cached document): opened without
// blocking, so that a FIFO standing under its name never hangs the reader,
// checked on the descriptor itself (a name that changes meanwhile cannot slip
// a device in), and refused when it is a folder, a device, a FIFO or larger
// than a limit (a symbolic link to /dev/zero is read no further). It is read
// to its end, not to the size it claims, so a file that grows or shrinks
// meanwhile, or a /proc file that claims none, gives what it holds.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "platform/error/error.h"

namespace lexorva {

// Hands the file's bytes to `chunk` as they are read; `chunk` returning
// false stops the reading without a failure. Failures: the open's errno,
// EISDIR for a folder, EINVAL for what is not an ordinary file (all
// Operation::kOpen); EFBIG for one larger than `limit` (kOpen when it claims
// so, kRead when it grew past it); a read's errno (kRead). `claimedSize`,
// when given, gets the size the file claimed once it is open.
SystemError ReadOrdinaryFileInChunks(const std::filesystem::path& path, std::size_t limit,
                                     const std::function<bool(std::string_view bytes)>& chunk,
                                     std::uintmax_t* claimedSize = nullptr);

// The whole file, or the failure and nothing; the failures as above. Read in
// one call when the file claims its size truly. May throw std::bad_alloc for
// a file within the limit but beyond the memory left.
struct WholeFile {
  std::string bytes;
  SystemError error;
};
WholeFile ReadOrdinaryFile(const std::filesystem::path& path, std::size_t limit);

}  // namespace lexorva
