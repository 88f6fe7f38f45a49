#pragma once
// The words of the search in all the texts of a pack.

#include <array>
#include <string>

namespace lexorva {

inline constexpr int kSearchStringCount = 3;
inline constexpr int kSearchStringLength = 20;

// Up to three words for the full-text search, each folded with TextFold; an
// empty one is not used. `count` is the number of non-empty ones.
struct SearchStrings {
  std::array<std::string, kSearchStringCount> strings;
  int count = 0;
};

}  // namespace lexorva
