/*
 * Searches a text in one pass through one buffer: the tail of the bytes already searched, then the
 * next read. Words found leave a set of missing ones until it is empty, the text ends or a read
 * fails. Each scan starts afresh, so one object serves texts in turn, but not two at once.
 */
#include "textscan/text_scan.h"

#include <algorithm>
#include <cstring>

namespace lexorva {

namespace {

constexpr char kEndOfText = '\x1A';

std::vector<std::string> NonEmpty(const std::array<std::string, kSearchStringCount>& words) {
  std::vector<std::string> used;
  for (const std::string& word : words) {
    if (!word.empty()) used.push_back(word);
  }
  return used;
}

}  // namespace

TextScan::TextScan(const std::array<std::string, kSearchStringCount>& words, FoldedFinder::Method method,
                   std::size_t block)
    : finder_(NonEmpty(words), method), block_(block) {
  // One byte less than the longest word: for MILITAR 6 bytes stay, enough to complete a word cut
  // after its sixth letter.
  for (const std::string& word : words) overlap_ = std::max(overlap_, word.empty() ? 0 : word.size() - 1);
  buffer_ = std::make_unique<char[]>(overlap_ + block_);
}

TextScan::Outcome TextScan::Scan(InputFile& text) {
  FoldedFinder::WordSet missing = finder_.EveryWord();
  std::size_t kept = 0;  // the end of the previous block, at the buffer's start
  for (;;) {
    const ReadResult read = text.Read(buffer_.get() + kept, block_);
    readError_ = read.error;
    if (!read.error.Ok()) return Outcome::ReadError;
    if (stopCheck_) stopCheck_();
    const std::size_t count = read.bytes;
    if (count == 0) return Outcome::NotFound;
    std::size_t size = kept + count;
    const void* end = std::memchr(buffer_.get() + kept, kEndOfText, count);
    if (end != nullptr) size = static_cast<std::size_t>(static_cast<const char*>(end) - buffer_.get());
    // Any byte before the end makes a line; with no words that is enough.
    if (size > 0) {
      missing &= ~finder_.FoundIn(buffer_.get(), size, missing);
      if (missing == 0) return Outcome::Found;
    }
    if (end != nullptr) return Outcome::NotFound;
    // Short reads add up: while fewer bytes than the overlap are there, all of them stay.
    kept = std::min(overlap_, size);
    std::memmove(buffer_.get(), buffer_.get() + size - kept, kept);
  }
}

}  // namespace lexorva
