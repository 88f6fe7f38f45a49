#pragma once
// A table of the bulletin's text as lines of the packs' texts: in aligned
// columns when they fit, each as wide as its widest cell, two blanks apart,
// the heading rows underlined, a cell of several paragraphs (a heading's
// "Base liquidable", "-", "Hasta euros") on lines stacked in its column;
// otherwise each row on lines of its own with its cells apart by " | ", as a
// paragraph is broken.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace lexorva {

using TableRows = std::vector<std::vector<std::string>>;

// Apart the paragraphs of a cell.
inline constexpr char kCellParagraph = '\n';

// The lines of the table in columns, or nothing when the columns need more
// than `width` characters. Cells are single-byte text, blanks already single,
// their paragraphs apart by kCellParagraph.
std::optional<std::vector<std::string>> AlignedTable(const TableRows& rows, std::size_t headerRows, std::size_t width);

// A row as one line of text, its cells apart by " | ", its paragraphs by a
// blank; an empty cell keeps its place ("0,00 |  | 7.993,46"), but none
// after the last cell that holds text.
std::string JoinedRow(const std::vector<std::string>& cells);

}  // namespace lexorva
