/*
 * Turns text pieces and tables into lines ended by CR LF and passes them on in blocks through
 * write_. Add wraps words itself or hands rows to AddTable, and both end in AddLine, which fills
 * pending_. The shared lines_ and lastLineBlank_ decide where a separating blank line goes. Finish
 * comes last, since it adds the end mark and flushes the rest.
 */
#include "programs/import/text_layout.h"

#include <vector>

#include "programs/import/table_layout.h"

namespace lexorva::tools {

namespace {

constexpr std::size_t kFlushSize = 1 << 16;
constexpr char kEndOfText = 26;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Greedy: as many words as fit in `width`; a word longer than that (a web
// address, a run of letters without blanks) is cut at the width.
std::vector<std::string_view> WrappedLines(std::string_view words, std::size_t width) {
  std::vector<std::string_view> lines;
  while (!words.empty()) {
    std::size_t end = words.size();
    std::size_t next = end;
    if (end > width) {
      // The search includes position `width`, so a word ending exactly there still fits. At width
      // 78, 75 letters, a blank and "bcd" break at 75.
      const std::size_t blank = words.rfind(' ', width);
      end = blank != std::string_view::npos && blank > 0 ? blank : width;
      next = words[end] == ' ' ? end + 1 : end;
    }
    lines.push_back(words.substr(0, end));
    words.remove_prefix(next);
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
  // A title of blanks alone leaves lines_ unchanged and gets no blank line.
  if (lines_ > before) AddLine("", 0);
}

void TextLayout::Add(const TextPiece& piece) {
  if (!piece.rows.empty()) return AddTable(piece);
  const std::string words = NormalisedBlanks(piece.text);
  if (words.empty()) return;
  if (lines_ > 0 && !lastLineBlank_ && !piece.followsOnPrevious) AddLine("", 0);
  // Capped at half the line, so the width left for words never gets near zero, where wrapping
  // would not advance.
  const std::size_t indent = piece.centred ? 0 : std::min(piece.indent, kTextWidth / 2);
  for (std::string_view line : WrappedLines(words, kTextWidth - indent)) {
    AddLine(line, piece.centred && line.size() < kTextWidth ? (kTextWidth - line.size()) / 2 : indent);
  }
}

// In columns when they fit; otherwise row after row, each broken as a paragraph.
void TextLayout::AddTable(const TextPiece& table) {
  const std::size_t indent = std::min(table.indent, kTextWidth / 2);
  const auto lines = AlignedTable(table.rows, table.headerRows, kTextWidth - indent);
  if (!lines) {
    bool first = true;
    for (const auto& row : table.rows) {
      // `first` stays true past empty rows, so the separating blank line goes before the first row
      // that prints.
      TextPiece line{JoinedRow(row), false, indent, table.followsOnPrevious || !first};
      if (!line.text.empty()) first = false;
      Add(line);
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
  // Checked after a whole line, so a block flushed here never splits one.
  if (pending_.size() >= kFlushSize) Flush();
}

void TextLayout::Flush() {
  if (!pending_.empty()) write_(pending_);
  pending_.clear();
}

}  // namespace lexorva::tools
