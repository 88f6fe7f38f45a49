#pragma once
// Which texts a full-text search reads: the shared text "0" first, when there
// is one, then the current directory's texts of the pack in ascending entry
// number. The names go through the list file "c:\lista98.tmp", which is
// written, read back and deleted on the way.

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

// Throws RuntimeFailure, with the list file deleted, when the folder cannot
// be listed or the list file cannot be written or read back. Only the names
// of the pack's texts count (see PackEntryNumber), each once; of more than
// 200 the first 200 by entry number are kept.
std::vector<ListedText> BuildFileList(Files& files, int pack, int lastRow);

// The entry a name of the pack's listing stands for: "N.p" with N written in
// decimal without leading zeros, 1 <= N < lastRow (the row of the report).
// Nothing for any other name ("012.2", "3abc.2", "4 copia.2", "0.2").
std::optional<int> PackEntryNumber(std::string_view name, int pack, int lastRow);

}  // namespace lexorva
