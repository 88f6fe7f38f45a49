#pragma once
// Where a line's bytes fall on the screen: one column each, except a tab,
// which runs on to the next multiple of 8 as DOS viewers and printers did.

#include <cstddef>
#include <string_view>

namespace lexorva {

inline constexpr std::size_t kTabStop = 8;

// The width of `byte` when it starts at display column `column` (0-based).
constexpr std::size_t CellWidth(unsigned char byte, std::size_t column) {
  return byte == '\t' ? kTabStop - column % kTabStop : 1;
}

// The display column (0-based) at which line[offset] starts; the line's
// width for offset == line.size().
std::size_t DisplayColumn(std::string_view line, std::size_t offset);

inline std::size_t DisplayWidth(std::string_view line) { return DisplayColumn(line, line.size()); }

}  // namespace lexorva
