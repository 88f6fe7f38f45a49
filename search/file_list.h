#pragma once
// Which texts a full-text search reads: the shared text "0" first, then the
// current directory's texts of the pack in ascending entry number. The names
// go through the list file "c:\lista98.tmp", which is written, read back and
// deleted on the way.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/system/files.h"

namespace lexorva {

inline constexpr char kListFile[] = "c:\\lista98.tmp";
inline constexpr int kMostListedTexts = 200;

struct ListedText {
  int entry;         // the catalogue row its report line shows
  std::string name;  // "0", or the entry, a full stop and the pack: "12.2"
};

// Throws RuntimeFailure when the list file cannot be written or read back.
// A name that does not start with digits, or whose entry has no catalogue
// row (above lastRow or above 200), is left out; of more than 200 names the
// first 200 by entry number are kept.
std::vector<ListedText> BuildFileList(Files& files, int pack, int lastRow);

// The entry number a listed name stands for: the digits at its start.
// Nothing when it does not start with a digit or the number is too large.
std::optional<int> ListedEntryNumber(std::string_view name);

}  // namespace lexorva
