#include "programs/vuv/text_search.h"

#include <string.h>  // memmem, a GNU and BSD extension

#include <algorithm>

#include "textscan/folding.h"

namespace lexorva {

namespace {

bool Findable(std::string_view text) { return !text.empty() && text.find_first_of("\r\n") == std::string_view::npos; }

}  // namespace

std::optional<TextMatch> TextSearch::FindFrom(std::size_t firstLine, std::string_view query) {
  // A line never holds a line end, so a query with one matches nothing; without
  // one, no match can run from one line into the next.
  if (!Findable(query)) return std::nullopt;
  if (firstLine >= document_.LineCount()) return std::nullopt;
  if (!folded_) folded_ = TextFold(document_.Text());
  const std::string foldedQuery = TextFold(query);
  // memmem, not a Boyer-Moore searcher: it is as fast on long texts and
  // several times faster on the two or three letters users often type.
  const std::size_t start = document_.LineStart(firstLine);
  const void* found = memmem(folded_->data() + start, folded_->size() - start, foldedQuery.data(), foldedQuery.size());
  if (found == nullptr) return std::nullopt;
  const auto offset = static_cast<std::size_t>(static_cast<const char*>(found) - folded_->data());
  const std::size_t line = document_.LineAt(offset);
  return TextMatch{line, offset - document_.LineStart(line), foldedQuery.size()};
}

void TextSearch::SetWords(const std::vector<std::string>& words) {
  std::vector<std::string> folded;
  for (const std::string& word : words) {
    if (Findable(word)) folded.push_back(TextFold(word));
  }
  // The words count only once the text they are looked for in is folded.
  if (!folded.empty() && !folded_) folded_ = TextFold(document_.Text());
  words_ = std::move(folded);
}

std::optional<TextMatch> TextSearch::FindAnyWordFrom(std::size_t firstLine) const {
  if (words_.empty() || firstLine >= document_.LineCount()) return std::nullopt;
  const std::size_t start = document_.LineStart(firstLine);
  const std::string_view text(*folded_);
  std::optional<TextMatch> first;
  std::size_t firstOffset = 0;
  for (const std::string& word : words_) {
    // Past the earliest found so far nothing can come first.
    const std::size_t limit = first ? firstOffset + word.size() : text.size();
    const std::string_view within = text.substr(start, std::min(limit, text.size()) - start);
    const void* found = memmem(within.data(), within.size(), word.data(), word.size());
    if (found == nullptr) continue;
    const auto offset = static_cast<std::size_t>(static_cast<const char*>(found) - text.data());
    if (first && (offset > firstOffset || (offset == firstOffset && word.size() <= first->length))) continue;
    const std::size_t line = document_.LineAt(offset);
    first = TextMatch{line, offset - document_.LineStart(line), word.size()};
    firstOffset = offset;
  }
  return first;
}

std::vector<bool> TextSearch::WordBytes(std::size_t line, std::size_t begin, std::size_t end) const {
  const std::size_t lineSize = document_.Line(line).size();
  end = std::min(end, lineSize);
  std::vector<bool> marks(end > begin ? end - begin : 0, false);
  if (marks.empty() || words_.empty()) return marks;
  const std::string_view folded = std::string_view(*folded_).substr(document_.LineStart(line), lineSize);
  for (const std::string& word : words_) {
    // Only the occurrences that can reach into [begin, end) are looked at.
    const std::size_t from = begin >= word.size() ? begin - word.size() + 1 : 0;
    const std::string_view near = folded.substr(from, std::min(lineSize, end + word.size() - 1) - from);
    for (std::size_t at = near.find(word); at != std::string_view::npos; at = near.find(word, at + 1)) {
      const std::size_t first = std::max(from + at, begin);
      const std::size_t last = std::min(from + at + word.size(), end);
      for (std::size_t i = first; i < last; ++i) marks[i - begin] = true;
    }
  }
  return marks;
}

}  // namespace lexorva
