/*
 * Checks the writer and the reader of the search-word variable against literal strings, one
 * direction at a time, then gives the reader untidy and overlong values that must still come out
 * as a bounded list.
 */
#include "handover/search_words.h"

#include <gtest/gtest.h>

namespace lexorva {
namespace {

using Words = std::vector<std::string>;

TEST(SearchWords, TheWordsGoThereAndBackAsTheSearchHadThem) {
  // The literal is split after \x80 because the D of DIGO is a hex digit and would be read as part
  // of the escape.
  EXPECT_EQ(EncodeSearchWords({"REGIMEN", "", "C\x80" "DIGO"}), "REGIMEN C\x80" "DIGO");
  EXPECT_EQ(DecodeSearchWords("REGIMEN C\x80" "DIGO"), (Words{"REGIMEN", "C\x80" "DIGO"}));
  EXPECT_EQ(EncodeSearchWords({"", "", ""}), "");
}

// A value typed by hand: any blanks, any number of words of any length.
TEST(SearchWords, AValueSetByHandGivesABoundedListOfWords) {
  const struct {
    const char* value;
    Words words;
  } cases[] = {
      {nullptr, {}},
      {"", {}},
      {" \t ", {}},
      {"  uno\t\tdos  ", {"uno", "dos"}},
      {"1 2 3 4 5 6 7 8 9 10", {"1", "2", "3", "4", "5", "6", "7", "8"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DecodeSearchWords(c.value), c.words) << (c.value == nullptr ? "(none)" : c.value);
  }
  const std::string longest(kLongestSearchWord, 'x');
  // The second word has 65 bytes, one over the limit: it is dropped whole, not cut, and the word
  // after it is still taken.
  const std::string value = longest + " " + longest + "x corto";
  EXPECT_EQ(DecodeSearchWords(value.c_str()), (Words{longest, "corto"}));
}

}  // namespace
}  // namespace lexorva
