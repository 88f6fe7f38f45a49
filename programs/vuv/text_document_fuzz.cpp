// libFuzzer target: the viewer's line index and its search on any bytes.
// Every line lies in the text and holds no line end, the lines follow each
// other, LineAt finds each line's start; the search finds what a plain
// fold-and-find finds line by line, and so do the query's blank-separated
// words, found in any order and marked byte by byte; a text taken for UTF-8
// converts. Input: a byte for the first line, a byte for the length of the
// query (below 16), the query, then the text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/vga/nearest_cp850.h"
#include "programs/vuv/text_document.h"
#include "programs/vuv/text_encoding.h"
#include "programs/vuv/text_search.h"
#include "textscan/folding.h"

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

std::vector<std::string> WordsOf(std::string_view query) {
  std::vector<std::string> words;
  for (std::size_t start = 0; start <= query.size();) {
    const std::size_t end = std::min(query.find(' ', start), query.size());
    words.emplace_back(query.substr(start, end - start));
    start = end + 1;
  }
  return words;
}

// The earliest occurrence of any word from line `first` on, the longest of
// those that start there; each line folded, as FindPlainly does.
std::optional<TextMatch> FindAnyPlainly(const TextDocument& document, std::size_t first,
                                        const std::vector<std::string>& words) {
  for (std::size_t line = first; line < document.LineCount(); ++line) {
    const std::string folded = lexorva::TextFold(document.Line(line));
    std::optional<TextMatch> best;
    for (const std::string& word : words) {
      const std::string foldedWord = lexorva::TextFold(word);
      if (foldedWord.empty()) continue;
      const std::size_t at = folded.find(foldedWord);
      if (at == std::string::npos) continue;
      if (!best || at < best->offset || (at == best->offset && foldedWord.size() > best->length)) {
        best = TextMatch{line, at, foldedWord.size()};
      }
    }
    if (best) return best;
  }
  return std::nullopt;
}

// The marks of every occurrence in the whole line, cut to [begin, end).
void CheckWordBytes(const TextDocument& document, const lexorva::TextSearch& search, std::size_t line,
                    std::size_t begin, std::size_t end) {
  const std::string folded = lexorva::TextFold(document.Line(line));
  std::vector<bool> whole(folded.size(), false);
  for (const std::string& word : search.Words()) {
    for (std::size_t at = folded.find(word); at != std::string::npos; at = folded.find(word, at + 1)) {
      for (std::size_t i = at; i < at + word.size(); ++i) whole[i] = true;
    }
  }
  const std::vector<bool> marks = search.WordBytes(line, begin, end);
  const std::size_t last = std::min(end, folded.size());
  if (marks.size() != (last > begin ? last - begin : 0)) std::abort();
  for (std::size_t i = 0; i < marks.size(); ++i) {
    if (marks[i] != whole[begin + i]) std::abort();
  }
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

  const std::vector<std::string> words = WordsOf(query);
  search.SetWords(words);
  if (search.FindAnyWordFrom(first) != FindAnyPlainly(document, first, words)) std::abort();
  if (first < document.LineCount()) {
    const std::size_t width = document.Line(first).size();
    CheckWordBytes(document, search, first, data[0] % (width + 1), data[1] % (width + 2) + data[0] % (width + 1));
  }
  if (lexorva::IsUtf8BeyondAscii(document.Text())) lexorva::AsCp850(document.Text());
  return 0;
}
