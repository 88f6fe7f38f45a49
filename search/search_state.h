#pragma once
// What the searches keep for the whole run, across packs.

#include <string>

#include "textscan/search_strings.h"

namespace lexorva {

// The text of the catalogue search: as the user left it in the field (at most
// 17 characters, no trailing blanks), and folded for matching (ListFold, no
// leading or trailing blanks). R repeats nothing while `folded` is empty.
struct ListQuery {
  std::string typed;
  std::string folded;
};

struct SearchState {
  ListQuery listQuery;
  SearchStrings searchStrings;
  // How many texts the full-text search reads at once; 1 reads them one
  // after the other on the program's own thread.
  int readAheadThreads = 1;
};

}  // namespace lexorva
