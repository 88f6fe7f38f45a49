/*
 * Builds a text as one string of finished lines and keeps their count beside it. Paragraphs and
 * centred text share the same wrapping, and AddLine then writes indent, text and line end
 * together. Lines() and EndLastLineWith() rely on that line end standing after every line.
 */
#include "demo/line_sheet.h"

namespace lexorva {

namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr char kEndOfFile = '\x1A';

// Calls addLine(line) for each line of the wrapped text.
template <typename AddLine>
void WrapInto(std::string_view text, AddLine addLine) {
  std::size_t lineStart = std::string_view::npos;  // first word of the line being filled
  std::size_t lineEnd = 0;                         // end of its last word
  for (std::size_t pos = 0; pos < text.size();) {
    if (text[pos] == ' ') {
      ++pos;
      continue;
    }
    std::size_t end = pos;
    while (end < text.size() && text[end] != ' ') ++end;
    if (lineStart != std::string_view::npos && end - lineStart > kLineWidth) {
      addLine(text.substr(lineStart, lineEnd - lineStart));
      lineStart = std::string_view::npos;
    }
    // A word of 150 gives two pieces of 70, and its last 10 characters start a line that later
    // words may join; a word of exactly 70 is not cut.
    for (; end - pos > kLineWidth; pos += kLineWidth) addLine(text.substr(pos, kLineWidth));
    if (lineStart == std::string_view::npos) lineStart = pos;
    lineEnd = end;
    pos = end;
  }
  if (lineStart != std::string_view::npos) addLine(text.substr(lineStart, lineEnd - lineStart));
}

}  // namespace

void LineSheet::AddLine(std::string_view line, std::size_t indent) {
  bytes_.append(indent, ' ');
  bytes_ += line;
  bytes_ += kLineEnd;
  ++count_;
}

void LineSheet::AddBlank() { AddLine({}); }

void LineSheet::AddParagraph(std::string_view text) {
  WrapInto(text, [this](std::string_view line) { AddLine(line); });
}

void LineSheet::AddCentred(std::string_view text) {
  // Wrapped lines never exceed kLineWidth, so the subtraction cannot go below zero; 61 characters
  // leave 9 and get an indent of 4.
  WrapInto(text, [this](std::string_view line) { AddLine(line, (kLineWidth - line.size()) / 2); });
}

void LineSheet::Append(const LineSheet& other) {
  bytes_ += other.bytes_;
  count_ += other.count_;
}

void LineSheet::EndLastLineWith(char last) {
  const std::size_t end = bytes_.size() - kLineEnd.size();  // at the last line's CR
  // An empty last line has the previous line's LF before its CR, or nothing at all, and stays as
  // it is.
  if (count_ > 0 && end > 0 && bytes_[end - 1] != '\n') bytes_[end - 1] = last;
}

std::vector<std::string> LineSheet::Lines() const {
  std::vector<std::string> lines;
  for (std::size_t start = 0; start < bytes_.size();) {
    const std::size_t end = bytes_.find(kLineEnd, start);
    lines.push_back(bytes_.substr(start, end - start));
    start = end + kLineEnd.size();
  }
  return lines;
}

std::string LineSheet::FileBytes() && {
  bytes_ += kEndOfFile;
  count_ = 0;
  return std::move(bytes_);
}

LineSheet Wrapped(std::string_view text) {
  LineSheet sheet;
  sheet.AddParagraph(text);
  return sheet;
}

}  // namespace lexorva
