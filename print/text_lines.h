#pragma once
// The lines of a text as printing reads them: a block at a time, so that a
// line of any length is never held whole. A line ends at CR, CR LF or LF
// alone; a byte 26 ends the text. A read that fails is a RuntimeFailure.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/system/files.h"

namespace lexorva {

class TextLines {
 public:
  // A read that fails throws the failure, which names the file.
  explicit TextLines(InputFile& file);

  // True when no line is left: the end of the file, or a byte 26.
  bool AtEnd();
  // Where the next line starts, to come back to it with Rewind.
  std::uint64_t LineStart() const { return blockOffset_ + begin_; }
  void Rewind(std::uint64_t lineStart);

  // The next bytes of the current line, at most a block; empty once the line
  // has ended, its line end read.
  std::string_view NextPiece();
  // The length of the current line when it is at most `limit` bytes.
  std::optional<std::size_t> ShortLength(std::size_t limit);

 private:
  std::size_t Available() const { return end_ - begin_; }
  // Makes at least n bytes available, or all that is left of the file.
  bool Ensure(std::size_t n);
  void SkipLineEnd();

  InputFile& file_;
  std::vector<char> block_;
  std::uint64_t blockOffset_ = 0;  // where block_[0] is in the file
  std::size_t begin_ = 0;
  std::size_t end_ = 0;
  bool fileEnded_ = false;
};

}  // namespace lexorva
