#pragma once
// Finding the next line that contains a text. The text and the lines are
// compared folded with the program's TextFold, so case and the accents it
// drops do not matter, exactly as in the full-text search of the program.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "programs/vuv/text_document.h"

namespace lexorva {

struct TextMatch {
  std::size_t line = 0;
  std::size_t offset = 0;  // the first matching byte, within the line
  std::size_t length = 0;
  friend bool operator==(const TextMatch&, const TextMatch&) = default;
};

class TextSearch {
 public:
  // `document` must outlive the search.
  explicit TextSearch(const TextDocument& document) : document_(document) {}

  // The first occurrence of `query` (as typed, folded here) in line
  // `firstLine` or after it; nothing for an empty query or when none is left.
  std::optional<TextMatch> FindFrom(std::size_t firstLine, std::string_view query);

 private:
  const TextDocument& document_;
  // The whole text folded, made at the first search: one pass over it then
  // serves every later search.
  std::optional<std::string> folded_;
};

}  // namespace lexorva
