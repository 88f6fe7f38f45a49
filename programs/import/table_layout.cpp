/*
 * Lays rows of text cells out as lines, either in padded columns or joined with bars. The widest
 * cell of each column is measured over the whole table first, and the padded lines and the rule
 * under the header are then built from those same widths. A table wider than the caller allows
 * gives no lines at all.
 */
#include "programs/import/table_layout.h"

#include <algorithm>

namespace lexorva::tools {

namespace {

constexpr std::size_t kColumnGap = 2;

std::vector<std::size_t> ColumnWidths(const TableRows& rows) {
  std::vector<std::size_t> widths;
  for (const auto& row : rows) {
    // Rows may differ in length; the longest one sets the number of columns.
    if (row.size() > widths.size()) widths.resize(row.size(), 0);
    for (std::size_t column = 0; column < row.size(); ++column) {
      widths[column] = std::max(widths[column], row[column].size());
    }
  }
  return widths;
}

// The cells padded to their columns; the last column is not padded, so that
// no line ends in blanks.
std::string AlignedLine(const std::vector<std::string>& cells, const std::vector<std::size_t>& widths) {
  std::string line;
  for (std::size_t column = 0; column < widths.size(); ++column) {
    const std::string cell = column < cells.size() ? cells[column] : std::string();
    if (column > 0) line.append(kColumnGap, ' ');
    line += cell;
    // The widths come from the same rows, so the subtraction cannot go below zero.
    if (column + 1 < widths.size()) line.append(widths[column] - cell.size(), ' ');
  }
  // Empty cells at the end of a row leave padding and gaps behind. On a line of blanks only, npos
  // + 1 is 0 and the whole line goes.
  line.erase(line.find_last_not_of(' ') + 1);
  return line;
}

std::string Underline(const std::vector<std::size_t>& widths) {
  std::string line;
  for (std::size_t column = 0; column < widths.size(); ++column) {
    if (column > 0) line.append(kColumnGap, ' ');
    line.append(widths[column], '-');
  }
  return line;
}

}  // namespace

std::optional<std::vector<std::string>> AlignedTable(const TableRows& rows, std::size_t headerRows,
                                                     std::size_t width) {
  const std::vector<std::size_t> widths = ColumnWidths(rows);
  std::size_t total = 0;
  for (std::size_t column : widths) total += column;
  // Widths 5, 3 and 4 make 12 + 2 * 2 = 16, which still fits a width of 16. Without the test for
  // no columns, size() - 1 would wrap.
  total += widths.empty() ? 0 : (widths.size() - 1) * kColumnGap;
  if (total > width) return std::nullopt;
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < rows.size(); ++at) {
    lines.push_back(AlignedLine(rows[at], widths));
    // No rule is drawn when headerRows is 0 or no row follows the header.
    if (at + 1 == headerRows && headerRows < rows.size()) lines.push_back(Underline(widths));
  }
  return lines;
}

std::string JoinedRow(const std::vector<std::string>& cells) {
  std::string line;
  for (const std::string& cell : cells) {
    if (!cell.empty()) line.append(line.empty() ? "" : " | ").append(cell);
  }
  return line;
}

}  // namespace lexorva::tools
