// libFuzzer target: the viewer's line index and its search on any bytes.
// Every line lies in the text and holds no line end, the lines follow each
// other, LineAt finds each line's start; the search finds what a plain
// fold-and-find finds line by line. Input: a byte for the first line, a byte
// for the length of the query (below 16), the query, then the text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "programs/vuv/text_document.h"
#include "programs/vuv/text_search.h"
#include "search/folding.h"

namespace {

using lexorva::TextDocument;
using lexorva::TextMatch;

void CheckLines(const TextDocument& document) {
  const std::string_view text = document.Text();
  std::size_t previousEnd = 0;
  for (std::size_t line = 0; line < document.LineCount(); ++line) {
    const std::string_view bytes = document.Line(line);
    const std::size_t start = document.LineStart(line);
    if (start < previousEnd || start + bytes.size() > text.size()) std::abort();
    if (text.substr(start, bytes.size()) != bytes) std::abort();
    if (bytes.find_first_of("\r\n") != std::string_view::npos) std::abort();
    if (start < text.size() && document.LineAt(start) != line) std::abort();
    previousEnd = start + bytes.size();
  }
}

// The plain way: each line folded, the folded query looked for in it.
std::optional<TextMatch> FindPlainly(const TextDocument& document, std::size_t first, std::string_view query) {
  const std::string folded = lexorva::TextFold(query);
  if (folded.empty()) return std::nullopt;
  for (std::size_t line = first; line < document.LineCount(); ++line) {
    const std::size_t at = lexorva::TextFold(document.Line(line)).find(folded);
    if (at != std::string::npos) return TextMatch{line, at, folded.size()};
  }
  return std::nullopt;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::size_t queryLength = std::min<std::size_t>(data[1] % 16, size - 2);
  const std::string_view query(reinterpret_cast<const char*>(data) + 2, queryLength);
  const TextDocument document(std::string(reinterpret_cast<const char*>(data) + 2 + queryLength, size - 2 - queryLength));
  CheckLines(document);
  const std::size_t first = data[0] % (document.LineCount() + 1);
  lexorva::TextSearch search(document);
  if (search.FindFrom(first, query) != FindPlainly(document, first, query)) std::abort();
  return 0;
}
