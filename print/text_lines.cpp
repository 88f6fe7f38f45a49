/*
 * Serves a text line by line from one fixed block, whose unread bytes lie from begin_ up to end_.
 * The reading methods first call Ensure, which refills the block from the file; NextPiece then
 * hands out views into it, and Rewind drops what is buffered and seeks.
 */
#include "print/text_lines.h"

#include <algorithm>
#include <cstring>

#include "platform/system/failure.h"

namespace lexorva {

namespace {

constexpr std::size_t kBlockSize = 64 * 1024;
constexpr char kCarriageReturn = '\r';
constexpr char kLineFeed = '\n';
constexpr char kEndOfText = 26;

bool EndsLine(char byte) { return byte == kCarriageReturn || byte == kLineFeed || byte == kEndOfText; }

}  // namespace

TextLines::TextLines(InputFile& file) : file_(file), block_(kBlockSize) {}

bool TextLines::Ensure(std::size_t n) {
  while (Available() < n && !fileEnded_) {
    // Moving the unread bytes to the front makes room behind them. It overwrites what an earlier
    // NextPiece returned, so a piece has to be used before the next call.
    if (begin_ > 0) {
      std::memmove(block_.data(), block_.data() + begin_, Available());
      blockOffset_ += begin_;
      end_ -= begin_;
      begin_ = 0;
    }
    const ReadResult read = file_.Read(block_.data() + end_, block_.size() - end_);
    if (!read.error.Ok()) throw FileFailure("no se puede leer el texto que se imprime", read.error);
    if (read.bytes == 0) fileEnded_ = true;
    end_ += read.bytes;
  }
  return Available() >= n;
}

bool TextLines::AtEnd() { return !Ensure(1) || block_[begin_] == kEndOfText; }

void TextLines::Rewind(std::uint64_t lineStart) {
  if (const SystemError moved = file_.Seek(lineStart); !moved.Ok()) {
    throw FileFailure("no se puede volver a leer el texto que se imprime", moved);
  }
  blockOffset_ = lineStart;
  begin_ = end_ = 0;
  fileEnded_ = false;
}

// The byte 26 stays, so that the text is at its end.
void TextLines::SkipLineEnd() {
  if (block_[begin_] == kEndOfText) return;
  const bool carriageReturn = block_[begin_++] == kCarriageReturn;
  // The LF may still be in the file when the CR was the last byte held. Ensure can move the block,
  // so begin_ is used again only after it.
  if (carriageReturn && Ensure(1) && block_[begin_] == kLineFeed) ++begin_;
}

std::string_view TextLines::NextPiece() {
  if (!Ensure(1)) return {};
  const char* const first = block_.data() + begin_;
  const char* const stop = std::find_if(first, first + Available(), EndsLine);
  if (stop == first) {
    SkipLineEnd();
    return {};
  }
  // The line end stays unread: "ab\r\ncd" gives "ab", then an empty piece that consumes CR LF,
  // then "cd".
  begin_ += static_cast<std::size_t>(stop - first);
  return {first, static_cast<std::size_t>(stop - first)};
}

std::optional<std::size_t> TextLines::ShortLength(std::size_t limit) {
  // One byte beyond the limit is enough to tell a line of exactly `limit` bytes from a longer one.
  Ensure(limit + 1);
  const char* const first = block_.data() + begin_;
  const std::size_t length = static_cast<std::size_t>(std::find_if(first, first + Available(), EndsLine) - first);
  if (length <= limit) return length;
  return std::nullopt;
}

}  // namespace lexorva
