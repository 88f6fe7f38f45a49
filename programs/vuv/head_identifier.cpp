/*
 * A line counts only when its first word is a whole identifier and either nothing or a middle dot
 * follows it, so a sentence that opens with one is passed over. HeadLineIdentifier judges a single
 * line. TextIdentifier hands it the first lines from the top and stops at the first hit.
 */
#include "programs/vuv/head_identifier.h"

#include <algorithm>

namespace lexorva {

namespace {

// The title may take a few lines; the identifier stands right under it.
constexpr std::size_t kHeadLines = 15;

bool AllDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool IsIdentifier(std::string_view word) {
  constexpr std::string_view kPrefix = "BOE-A-";
  if (!word.starts_with(kPrefix)) return false;
  const std::string_view rest = word.substr(kPrefix.size());
  // The size test comes first: it makes rest[4] exist and leaves at least one digit after the
  // dash, as in "1978-31229".
  return rest.size() > 5 && rest[4] == '-' && AllDigits(rest.substr(0, 4)) && AllDigits(rest.substr(5));
}

std::string_view Trimmed(std::string_view line) {
  const std::size_t first = line.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return line.substr(first, line.find_last_not_of(" \t") - first + 1);
}

}  // namespace

std::optional<std::string> HeadLineIdentifier(std::string_view line) {
  line = Trimmed(line);
  // On a line of one word find gives npos; the line's size instead keeps substr(blank) from
  // throwing and leaves the rest empty.
  const std::size_t blank = std::min(line.find(' '), line.size());
  const std::string_view word = line.substr(0, blank);
  if (!IsIdentifier(word)) return std::nullopt;
  // The ELI address follows after a middle dot, in code page 850 or in UTF-8.
  const std::string_view rest = line.substr(blank);
  if (!rest.empty() && !rest.starts_with(" \xFA ") && !rest.starts_with(" \xC2\xB7 ")) return std::nullopt;
  return std::string(word);
}

std::optional<std::string> TextIdentifier(const TextDocument& document) {
  const std::size_t lines = std::min(document.LineCount(), kHeadLines);
  for (std::size_t line = 0; line < lines; ++line) {
    if (auto identifier = HeadLineIdentifier(document.Line(line))) return identifier;
  }
  return std::nullopt;
}

}  // namespace lexorva
