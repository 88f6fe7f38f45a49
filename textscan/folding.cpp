/*
 * Folds a copy of a text through a table, byte by byte.
 */
#include "textscan/folding.h"

namespace lexorva {

std::string Fold(std::string_view text, const FoldTable& table) {
  std::string folded(text);
  // Without the inner cast, a signed char above 127 would index negatively.
  for (char& c : folded) c = static_cast<char>(table[static_cast<std::uint8_t>(c)]);
  return folded;
}

}  // namespace lexorva
