/*
 * Checks the choice of thread count with a table of settings and processor counts, without
 * touching the environment.
 */
#include "textscan/read_ahead_threads.h"

#include <gtest/gtest.h>

#include <string>

namespace lexorva {
namespace {

TEST(ReadAheadThreads, TheSettingWinsWhenItIsANumberInRangeElseTheProcessorsAtMostEight) {
  struct Case {
    std::optional<std::string_view> setting;
    int processors;
    int threads;
  };
  // The pairs sit on the limits: with 2 processors "64" is taken but "65" gives 2, and 0
  // processors still give one thread.
  const Case cases[] = {
      {std::nullopt, 15, 8}, {std::nullopt, 4, 4}, {std::nullopt, 1, 1}, {std::nullopt, 0, 1},
      {"1", 15, 1},          {"12", 4, 12},        {"64", 2, 64},        {"65", 2, 2},
      {"0", 3, 3},           {"-2", 3, 3},         {"", 3, 3},           {"4 ", 3, 3},
      {"dos", 3, 3},         {"99999999999", 5, 5},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReadAheadThreads(c.setting, c.processors), c.threads)
        << (c.setting ? std::string(*c.setting) : "unset") << ", " << c.processors << " processors";
  }
}

}  // namespace
}  // namespace lexorva
