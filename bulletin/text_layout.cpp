#include "bulletin/text_layout.h"

#include <vector>

#include "bulletin/table_layout.h"

namespace lexorva {

namespace {

constexpr std::size_t kFlushSize = 1 << 16;
constexpr char kEndOfText = 26;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// A table's row that does not fit in columns continues this much further in
// than its first line, so that the next row's first cell stands out.
constexpr std::size_t kRowContinuation = 2;

// Greedy: as many words as fit in `width` (`laterWidth` after the first
// line); a word longer than that (a web address, a run of letters without
// blanks) is cut at the width. No line begins or ends in a blank.
std::vector<std::string_view> WrappedLines(std::string_view words, std::size_t width, std::size_t laterWidth) {
  std::vector<std::string_view> lines;
  while (!words.empty() && words.front() == ' ') words.remove_prefix(1);
  while (!words.empty()) {
    const std::size_t room = lines.empty() ? width : laterWidth;
    std::size_t end = words.size();
    if (end > room) {
      const std::size_t blank = words.rfind(' ', room);
      end = blank != std::string_view::npos && blank > 0 ? blank : room;
    }
    std::string_view line = words.substr(0, end);
    while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
    lines.push_back(line);
    words.remove_prefix(end);
    while (!words.empty() && words.front() == ' ') words.remove_prefix(1);
  }
  return lines;
}

}  // namespace

std::string NormalisedBlanks(std::string_view text) {
  std::string words;
  words.reserve(text.size());
  for (char c : text) {
    if (!IsBlank(c)) {
      words += c;
    } else if (!words.empty() && words.back() != ' ') {
      words += ' ';
    }
  }
  if (!words.empty() && words.back() == ' ') words.pop_back();
  return words;
}

void TextLayout::AddTitle(std::string_view text) {
  const int before = lines_;
  Add({std::string(text), true});
  if (lines_ > before) AddLine("", 0);
}

void TextLayout::Add(const TextPiece& piece) {
  if (!piece.rows.empty()) return AddTable(piece);
  const std::string words = NormalisedBlanks(piece.text);
  if (words.empty()) return;
  if (lines_ > 0 && !lastLineBlank_ && !piece.followsOnPrevious) AddLine("", 0);
  const std::size_t indent = piece.centred ? 0 : std::min(piece.indent, kTextWidth / 2);
  const std::size_t hanging = piece.centred ? 0 : std::min(piece.hanging, kTextWidth / 2);
  bool first = true;
  for (std::string_view line : WrappedLines(words, kTextWidth - indent, kTextWidth - indent - hanging)) {
    AddLine(line, piece.centred && line.size() < kTextWidth ? (kTextWidth - line.size()) / 2
                                                             : indent + (first ? 0 : hanging));
    first = false;
  }
}

// In columns when they fit; otherwise row after row, each broken as a paragraph.
void TextLayout::AddTable(const TextPiece& table) {
  const std::size_t indent = std::min(table.indent, kTextWidth / 2);
  const auto lines = AlignedTable(table.rows, table.headerRows, kTextWidth - indent);
  if (!lines) {
    bool first = true;
    for (const auto& row : table.rows) {
      const std::string line = JoinedRow(row);
      if (line.empty()) continue;
      if (first && lines_ > 0 && !lastLineBlank_ && !table.followsOnPrevious) AddLine("", 0);
      first = false;
      const std::size_t width = kTextWidth - indent;
      const std::vector<std::string_view> parts = WrappedLines(line, width, width - kRowContinuation);
      for (std::size_t at = 0; at < parts.size(); ++at) AddLine(parts[at], indent + (at == 0 ? 0 : kRowContinuation));
    }
    return;
  }
  if (lines_ > 0 && !lastLineBlank_ && !table.followsOnPrevious) AddLine("", 0);
  for (const std::string& line : *lines) AddLine(line, line.empty() ? 0 : indent);
}

void TextLayout::Finish() {
  pending_ += kEndOfText;
  Flush();
}

void TextLayout::AddLine(std::string_view line, std::size_t indent) {
  if (!line.empty()) pending_.append(indent, ' ').append(line);
  pending_ += "\r\n";
  ++lines_;
  lastLineBlank_ = line.empty();
  if (pending_.size() >= kFlushSize) Flush();
}

void TextLayout::Flush() {
  if (!pending_.empty()) write_(pending_);
  pending_.clear();
}

}  // namespace lexorva
