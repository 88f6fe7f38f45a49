#pragma once
// The pages a text fills printed on A-4 at 8 lines an inch, counted from its
// lines, for a text the importer wrote: the catalogue's figure is the 1998
// edition's and says nothing of it. Another text (a demo, one written by
// hand) keeps the catalogue's figure.

#include <optional>

#include "platform/system/files.h"

namespace lexorva {

// An A-4 page is 11.7 inches high.
inline constexpr int kLinesPerPage = 93;

// The pages of an imported text, told by its head ("Vigente a DD/MM/AAAA",
// or "Texto original publicado ..."), its last line the one before a byte 26;
// nothing for another text or one that cannot be read.
std::optional<int> ImportedTextPages(InputFile& file);

}  // namespace lexorva
