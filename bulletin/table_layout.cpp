/*
 * Lays out a table's rows as text lines with aligned columns, or a single row as one joined line.
 * AlignedTable measures the columns over all rows first, and gives nothing when they do not fit
 * the width. JoinedRow needs no widths, so it can write a row of a table that was refused.
 */
#include "bulletin/table_layout.h"

#include <algorithm>

namespace lexorva {

namespace {

constexpr std::size_t kColumnGap = 2;

// Returns at least one line, an empty one for an empty cell. The lines are views into the cell,
// which must outlive them.
std::vector<std::string_view> CellLines(std::string_view cell) {
  std::vector<std::string_view> lines;
  for (std::size_t start = 0;;) {
    const std::size_t end = cell.find(kCellParagraph, start);
    lines.push_back(cell.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return lines;
    start = end + 1;
  }
}

std::vector<std::size_t> ColumnWidths(const TableRows& rows) {
  std::vector<std::size_t> widths;
  for (const auto& row : rows) {
    // Rows may differ in length; the longest sets the number of columns. Widths count bytes, so
    // columns line up only if each character is one byte.
    if (row.size() > widths.size()) widths.resize(row.size(), 0);
    for (std::size_t column = 0; column < row.size(); ++column) {
      for (std::string_view line : CellLines(row[column])) widths[column] = std::max(widths[column], line.size());
    }
  }
  return widths;
}

// The cells padded to their columns, a line for each paragraph of the
// tallest; the last column is not padded, so that no line ends in blanks.
void AddAlignedRow(const std::vector<std::string>& cells, const std::vector<std::size_t>& widths,
                   std::vector<std::string>& lines) {
  std::vector<std::vector<std::string_view>> stacked;
  std::size_t height = 1;
  for (const std::string& cell : cells) {
    stacked.push_back(CellLines(cell));
    height = std::max(height, stacked.back().size());
  }
  for (std::size_t at = 0; at < height; ++at) {
    std::string line;
    for (std::size_t column = 0; column < widths.size(); ++column) {
      // A short row or a cell with fewer paragraphs than the tallest is filled with empty text,
      // which keeps later columns in place.
      const std::string_view cell =
          column < stacked.size() && at < stacked[column].size() ? stacked[column][at] : std::string_view();
      if (column > 0) line.append(kColumnGap, ' ');
      line += cell;
      // Cannot go below zero, as the width is the maximum over all these same lines.
      if (column + 1 < widths.size()) line.append(widths[column] - cell.size(), ' ');
    }
    // Empty cells at the end still leave gaps and padding behind. For a line all blank the search
    // gives npos, and npos + 1 is 0, so everything is erased.
    line.erase(line.find_last_not_of(' ') + 1);
    lines.push_back(std::move(line));
  }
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
  // Gaps stand only between columns: widths 10, 20 and 5 need 35 + 2 * 2 = 39.
  total += widths.empty() ? 0 : (widths.size() - 1) * kColumnGap;
  if (total > width) return std::nullopt;
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < rows.size(); ++at) {
    AddAlignedRow(rows[at], widths, lines);
    // The rule follows the last header row, and only if other rows come after it; with headerRows
    // 0 it is not drawn.
    if (at + 1 == headerRows && headerRows < rows.size()) lines.push_back(Underline(widths));
  }
  return lines;
}

std::string JoinedRow(const std::vector<std::string>& cells) {
  // Empty cells are dropped at the end only; one in the middle keeps its separators, so that the
  // cells after it can still be told apart by position.
  std::size_t end = cells.size();
  while (end > 0 && cells[end - 1].empty()) --end;
  std::string line;
  for (std::size_t column = 0; column < end; ++column) {
    std::string cell = cells[column];
    std::replace(cell.begin(), cell.end(), kCellParagraph, ' ');
    line.append(column == 0 ? "" : " | ").append(cell);
  }
  return line;
}

}  // namespace lexorva
