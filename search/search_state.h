#pragma once
// What the searches keep for the whole run, across packs.

#include <array>
#include <string>

namespace lexorva {

// The text of the catalogue search: as the user left it in the field (at most
// 17 characters, no trailing blanks), and folded for matching (ListFold, no
// leading or trailing blanks). R repeats nothing while `folded` is empty.
struct ListQuery {
  std::string typed;
  std::string folded;
};

inline constexpr int kSearchStringCount = 3;
inline constexpr int kSearchStringLength = 20;

// Up to three words for the full-text search, each folded with TextFold; an
// empty one is not used. `count` is the number of non-empty ones.
struct SearchStrings {
  std::array<std::string, kSearchStringCount> strings;
  int count = 0;
};

struct SearchState {
  ListQuery listQuery;
  SearchStrings searchStrings;
  // How many texts the full-text search reads at once; 1 reads them one
  // after the other on the program's own thread.
  int readAheadThreads = 1;
};

}  // namespace lexorva
