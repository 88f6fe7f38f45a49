#pragma once
// For tests and the fuzz target: what the full-text scan must answer, found
// the plain way: the text cut into lines, each folded, each word looked for.

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "textscan/folding.h"
#include "textscan/search_strings.h"

namespace lexorva::testing {

inline bool FoundLineByLine(const std::string& text, const std::array<std::string, kSearchStringCount>& words) {
  const std::string content = text.substr(0, text.find('\x1A'));
  std::vector<bool> seen(words.size());
  for (std::size_t k = 0; k < words.size(); ++k) seen[k] = words[k].empty();
  for (std::size_t start = 0; start < content.size();) {
    std::size_t end = content.find('\r', start);
    if (end == std::string::npos) end = content.size();
    const std::string line = TextFold(content.substr(start, end - start));
    for (std::size_t k = 0; k < words.size(); ++k) seen[k] = seen[k] || line.find(words[k]) != std::string::npos;
    if (std::all_of(seen.begin(), seen.end(), [](bool s) { return s; })) return true;
    start = end + 1;
    if (start < content.size() && content[start] == '\n') ++start;
  }
  return false;
}

}  // namespace lexorva::testing
