#include "programs/vuv/line_layout.h"

namespace lexorva {

std::size_t DisplayColumn(std::string_view line, std::size_t offset) {
  const std::string_view before = line.substr(0, offset);
  // Most lines hold no tab: their bytes are their columns.
  if (before.find('\t') == std::string_view::npos) return before.size();
  std::size_t column = 0;
  for (const char byte : before) column += CellWidth(static_cast<unsigned char>(byte), column);
  return column;
}

}  // namespace lexorva
