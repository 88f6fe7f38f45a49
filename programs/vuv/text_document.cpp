#include "programs/vuv/text_document.h"

#include <algorithm>
#include <cstring>

namespace lexorva {

namespace {

constexpr char kEndOfText = 26;

// The first `byte` in [from, end), or end; memchr is the fast scan here.
const char* NextOf(char byte, const char* from, const char* end) {
  const void* found = std::memchr(from, byte, static_cast<std::size_t>(end - from));
  return found == nullptr ? end : static_cast<const char*>(found);
}

}  // namespace

TextDocument::TextDocument(std::string bytes) : bytes_(std::move(bytes)) {
  textSize_ = static_cast<std::size_t>(NextOf(kEndOfText, bytes_.data(), bytes_.data() + bytes_.size()) -
                                       bytes_.data());
  lines_.reserve(textSize_ / 64 + 1);  // about one line per 64 bytes of prose
  IndexLines();
}

// The next CR and the next LF are each found once and kept until the scan
// passes them, so a text with only one kind of line end is still read once.
void TextDocument::IndexLines() {
  const char* const text = bytes_.data();
  const char* const end = text + textSize_;
  const char* nextCr = NextOf('\r', text, end);
  const char* nextLf = NextOf('\n', text, end);
  for (const char* line = text; line < end;) {
    if (nextCr < line) nextCr = NextOf('\r', line, end);
    if (nextLf < line) nextLf = NextOf('\n', line, end);
    const char* lineEnd = std::min(nextCr, nextLf);
    lines_.push_back({static_cast<std::uint32_t>(line - text), static_cast<std::uint32_t>(lineEnd - text)});
    if (lineEnd == end) break;
    const bool crLf = *lineEnd == '\r' && lineEnd + 1 < end && lineEnd[1] == '\n';
    line = lineEnd + (crLf ? 2 : 1);
  }
}

std::string_view TextDocument::Line(std::size_t index) const {
  const LineSpan& span = lines_[index];
  return std::string_view(bytes_).substr(span.begin, span.end - span.begin);
}

std::size_t TextDocument::LineAt(std::size_t offset) const {
  const auto after = std::upper_bound(lines_.begin(), lines_.end(), offset,
                                      [](std::size_t value, const LineSpan& span) { return value < span.begin; });
  return after == lines_.begin() ? 0 : static_cast<std::size_t>(after - lines_.begin()) - 1;
}

}  // namespace lexorva
