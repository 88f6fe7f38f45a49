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
  starts_.reserve(textSize_ / 64 + 1);  // about one line per 64 bytes of prose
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
    const char* lineEnd = line;
    // An empty line needs no scan: a text of nothing but line ends is read
    // as fast as any other.
    if (*line != '\r' && *line != '\n') {
      if (nextCr < line) nextCr = NextOf('\r', line, end);
      if (nextLf < line) nextLf = NextOf('\n', line, end);
      lineEnd = std::min(nextCr, nextLf);
    }
    starts_.push_back(static_cast<std::uint32_t>(line - text));
    if (lineEnd == end) break;
    const bool crLf = *lineEnd == '\r' && lineEnd + 1 < end && lineEnd[1] == '\n';
    line = lineEnd + (crLf ? 2 : 1);
  }
}

// A CR and an LF next to each other are always one line end, so the bytes
// before a line's start tell how long the previous one's line end was.
std::size_t TextDocument::LineEndBefore(std::size_t offset) const {
  if (offset == 0) return 0;
  const char last = bytes_[offset - 1];
  if (last == '\r') return 1;
  if (last != '\n') return 0;
  return offset >= 2 && bytes_[offset - 2] == '\r' ? 2 : 1;
}

// The last line ends at the end of the text, or before the line end there.
std::size_t TextDocument::LineEnd(std::size_t index) const {
  const std::size_t next = index + 1 < starts_.size() ? starts_[index + 1] : textSize_;
  return next - LineEndBefore(next);
}

std::string_view TextDocument::Line(std::size_t index) const {
  const std::size_t begin = starts_[index];
  return std::string_view(bytes_).substr(begin, LineEnd(index) - begin);
}

std::size_t TextDocument::LineAt(std::size_t offset) const {
  const auto after = std::upper_bound(starts_.begin(), starts_.end(), offset,
                                      [](std::size_t value, std::uint32_t start) { return value < start; });
  return after == starts_.begin() ? 0 : static_cast<std::size_t>(after - starts_.begin()) - 1;
}

}  // namespace lexorva
