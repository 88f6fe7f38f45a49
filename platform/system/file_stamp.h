#pragma once
// How an ordinary file stands: its size and the time it was last written, to
// tell whether someone changed it since it was last seen.

#include <cstdint>
#include <filesystem>
#include <optional>

namespace lexorva {

struct FileStamp {
  std::uintmax_t bytes = 0;
  std::int64_t modified = 0;  // nanoseconds since the Unix epoch
  bool operator==(const FileStamp&) const = default;
};

// None for a name that is missing or is no ordinary file.
std::optional<FileStamp> StampOf(const std::filesystem::path& file);

}  // namespace lexorva
