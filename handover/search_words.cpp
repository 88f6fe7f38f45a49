/*
 * Joins a list of words into one string, splits such a string again, and gives the joined form to
 * a runner as a child variable. Blanks are not escaped, so a word that contains one comes back as
 * several.
 */
#include "handover/search_words.h"

#include <string_view>

namespace lexorva {

std::string EncodeSearchWords(const std::vector<std::string>& words) {
  std::string text;
  for (const std::string& word : words) {
    if (word.empty()) continue;
    if (!text.empty()) text += ' ';
    text += word;
  }
  return text;
}

std::vector<std::string> DecodeSearchWords(const char* text) {
  std::vector<std::string> words;
  if (text == nullptr) return words;
  const std::string_view value(text);
  constexpr std::string_view kBlanks = " \t";
  for (std::size_t start = value.find_first_not_of(kBlanks); start != std::string_view::npos;) {
    // The last word has no blank after it; the minimum turns npos into the end of the text.
    const std::size_t end = std::min(value.find_first_of(kBlanks, start), value.size());
    const std::string_view word = value.substr(start, end - start);
    // An overlong word is dropped whole and does not count towards the limit.
    if (word.size() <= kLongestSearchWord) words.emplace_back(word);
    if (words.size() == kMostSearchWords) break;
    start = value.find_first_not_of(kBlanks, end);
  }
  return words;
}

void HandOverSearchWords(ProgramRunner& runner, const std::vector<std::string>& words) {
  std::string text = EncodeSearchWords(words);
  runner.SetChildVariable(kSearchWordsVariable, text.empty() ? std::nullopt : std::optional(std::move(text)));
}

}  // namespace lexorva
