#pragma once
// The words of the program's last full-text search, which the viewer it
// starts opens its text at and highlights. A child finds them in one
// environment variable, whose format is written and read only here:
//
//   LEXORVA_SEARCH_WORDS=REGIMEN CODIGO
//
// code page 850 bytes, the words one blank apart (a search word holds none).

#include <string>
#include <vector>

#include "platform/system/program_runner.h"

namespace lexorva {

inline constexpr char kSearchWordsVariable[] = "LEXORVA_SEARCH_WORDS";

// A value set by hand gives no more than this, so the viewer's work stays bounded.
inline constexpr std::size_t kMostSearchWords = 8;
inline constexpr std::size_t kLongestSearchWord = 64;

// Empty for no words: the child then finds no variable.
std::string EncodeSearchWords(const std::vector<std::string>& words);

// The words of a value, in order; none for a missing (null) one. Runs of
// blanks and tabs separate them; the words past the first kMostSearchWords
// and those longer than kLongestSearchWord are left out.
std::vector<std::string> DecodeSearchWords(const char* text);

// The children started from now on find these words; with none, no variable
// at all, not even one our own environment held.
void HandOverSearchWords(ProgramRunner& runner, const std::vector<std::string>& words);

}  // namespace lexorva
