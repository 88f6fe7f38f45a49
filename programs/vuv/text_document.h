#pragma once
// A text file's bytes and the index of its lines. A line ends at CR, LF or
// CR LF; the text ends at its last byte or at the first byte 26, as DOS
// editors wrote it. The index is built in one pass and holds one offset per
// line (where it ends follows from where the next one starts), so a text of
// several megabytes opens at once, lines may have any length, and even a
// text of nothing but line ends needs only four bytes a line; every other
// byte is kept as it is (the screen shows control bytes as their glyphs).

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lexorva {

class TextDocument {
 public:
  // Up to 4 GB: offsets are 32 bits, the file reader refuses far less.
  explicit TextDocument(std::string bytes);

  std::size_t LineCount() const { return starts_.size(); }
  // The line's bytes without its line end.
  std::string_view Line(std::size_t index) const;
  // Where the line starts in Text().
  std::size_t LineStart(std::size_t index) const { return starts_[index]; }
  // The line holding Text()[offset]; a line end belongs to the line it ends.
  std::size_t LineAt(std::size_t offset) const;
  // The bytes before the first byte 26, line ends included.
  std::string_view Text() const { return std::string_view(bytes_).substr(0, textSize_); }

 private:
  void IndexLines();
  // Where the line's bytes end, before its line end.
  std::size_t LineEnd(std::size_t index) const;
  // How many bytes of line end come just before `offset`: 2, 1 or 0.
  std::size_t LineEndBefore(std::size_t offset) const;

  std::string bytes_;
  std::size_t textSize_;
  std::vector<std::uint32_t> starts_;
};

}  // namespace lexorva
