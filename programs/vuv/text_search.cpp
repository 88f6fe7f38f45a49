#include "programs/vuv/text_search.h"

#include <string.h>  // memmem, a GNU and BSD extension

#include "search/folding.h"

namespace lexorva {

std::optional<TextMatch> TextSearch::FindFrom(std::size_t firstLine, std::string_view query) {
  // A line never holds a line end, so a query with one matches nothing; without
  // one, no match can run from one line into the next.
  if (query.empty() || query.find_first_of("\r\n") != std::string_view::npos) return std::nullopt;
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

}  // namespace lexorva
