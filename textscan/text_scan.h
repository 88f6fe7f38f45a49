#pragma once
// The question the full-text search asks of each text: does every word occur
// in it, each within one line? A line ends at CR (an LF right after it belongs
// to the line end) and the text ends at its last byte or its first byte 26.
// The words never hold a byte below 33, so a match never spans a line end and
// the text can be searched in place, block by block, without splitting it
// into lines. Reading stops as soon as every word has been seen.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/system/files.h"
#include "textscan/folded_find.h"
#include "textscan/search_strings.h"

namespace lexorva {

inline constexpr std::size_t kScanBlock = 64 * 1024;

class TextScan {
 public:
  enum class Outcome { Found, NotFound, ReadError };

  // The words folded with TextFold; empty ones are not used, so with none at
  // all every text of at least one line is found.
  // Each read asks for `block` bytes.
  explicit TextScan(const std::array<std::string, kSearchStringCount>& words,
                    FoldedFinder::Method method = FoldedFinder::Method::Best, std::size_t block = kScanBlock);

  Outcome Scan(InputFile& text);
  // The read that failed, after a ReadError.
  const SystemError& ReadError() const { return readError_; }

  // Runs after every block read; it throws to stop the scan at once (a signal
  // must not wait for the end of a text of many gigabytes).
  using StopCheck = std::function<void()>;
  void CheckAfterEachBlock(StopCheck check) { stopCheck_ = std::move(check); }

 private:
  FoldedFinder finder_;
  std::size_t block_;
  std::size_t overlap_ = 0;  // bytes kept from a block for a word across its end
  std::unique_ptr<char[]> buffer_;
  StopCheck stopCheck_;
  SystemError readError_;
};

}  // namespace lexorva
