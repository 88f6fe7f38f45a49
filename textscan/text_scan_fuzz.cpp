// libFuzzer target: the full-text search's scan of a text for one to three
// words in one pass, read in reads of any size into scan blocks of several
// sizes, against the plain way (the text cut into lines, each folded, each
// word looked for), with every method of folded finding this machine has.
// Input: a byte for the read size, three bytes for the words' lengths (their
// value modulo 21, so up to the 20 a field takes; the top bits choose the
// scan block), the words (bytes below 33 dropped, then folded), then the text.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <string>

#include "platform/system/files.h"
#include "textscan/folding.h"
#include "textscan/testing/found_line_by_line.h"
#include "textscan/text_scan.h"

namespace {

using Words = std::array<std::string, lexorva::kSearchStringCount>;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 4) return 0;
  const std::size_t block = 1 + data[0] * 4;
  std::size_t at = 4;
  Words words;
  for (std::size_t k = 0; k < words.size(); ++k) {
    const std::size_t length = std::min<std::size_t>(data[1 + k] % 21, size - at);
    std::string word;
    for (std::size_t i = 0; i < length; ++i) {
      if (data[at + i] >= 33) word.push_back(static_cast<char>(data[at + i]));
    }
    words[k] = lexorva::TextFold(word);
    at += length;
  }
  const std::size_t scanBlocks[] = {1, 7, 32, 100, 4096, lexorva::kScanBlock};
  const std::size_t scanBlock = scanBlocks[(data[1] >> 5) % std::size(scanBlocks)];
  const std::string text(reinterpret_cast<const char*>(data) + at, size - at);
  const bool expected = lexorva::testing::FoundLineByLine(text, words);
  for (const auto method : {lexorva::FoldedFinder::Method::Portable, lexorva::FoldedFinder::Method::Sse2,
                            lexorva::FoldedFinder::Method::Avx2}) {
    if (!lexorva::FoldedFinder::Supports(method)) continue;
    lexorva::MemoryFiles files;
    files.files["t"] = text;
    files.readBlock = block;
    lexorva::TextScan scan(words, method, scanBlock);
    const auto outcome = scan.Scan(*files.OpenForReading("t"));
    if ((outcome == lexorva::TextScan::Outcome::Found) != expected) std::abort();
  }
  return 0;
}
