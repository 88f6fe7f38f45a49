#include "search/text_scan.h"

#include <algorithm>
#include <cstring>

namespace lexorva {

namespace {

constexpr char kEndOfText = '\x1A';

}  // namespace

TextScan::TextScan(const std::array<std::string, kSearchStringCount>& words, FoldedFinder::Method method) {
  for (const std::string& word : words) {
    if (word.empty()) continue;
    finders_.emplace_back(word, method);
    overlap_ = std::max(overlap_, word.size() - 1);
  }
  buffer_ = std::make_unique<char[]>(overlap_ + kScanBlock);
}

bool TextScan::SeesEveryWord(std::size_t size, std::vector<bool>& seen) const {
  bool all = true;
  for (std::size_t k = 0; k < finders_.size(); ++k) {
    if (!seen[k]) seen[k] = finders_[k].FoundIn(buffer_.get(), size);
    all = all && seen[k];
  }
  return all;
}

TextScan::Outcome TextScan::Scan(InputFile& text) {
  std::vector<bool> seen(finders_.size(), false);
  std::size_t kept = 0;  // the end of the previous block, at the buffer's start
  for (;;) {
    const std::ptrdiff_t count = text.Read(buffer_.get() + kept, kScanBlock);
    if (count < 0) return Outcome::ReadError;
    if (stopCheck_) stopCheck_();
    if (count == 0) return Outcome::NotFound;
    std::size_t size = kept + static_cast<std::size_t>(count);
    const void* end = std::memchr(buffer_.get() + kept, kEndOfText, static_cast<std::size_t>(count));
    if (end != nullptr) size = static_cast<std::size_t>(static_cast<const char*>(end) - buffer_.get());
    // Any byte before the end makes a line; with no words that is enough.
    if (size > 0 && SeesEveryWord(size, seen)) return Outcome::Found;
    if (end != nullptr) return Outcome::NotFound;
    kept = std::min(overlap_, size);
    std::memmove(buffer_.get(), buffer_.get() + size - kept, kept);
  }
}

}  // namespace lexorva
