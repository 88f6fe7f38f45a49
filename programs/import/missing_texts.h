#pragma once
// Which catalogue rows still lack their real text in a library folder: the
// text is missing, or it is still the demo library's. A demo text is known by
// being, byte for byte, what lexorva-library writes for its row (it writes
// the same bytes on every run).

#include <filesystem>
#include <iosfwd>
#include <string>

#include "data/catalogue.h"

namespace lexorva {

enum class TextState { kReal, kMissing, kDemo };

// The state of the text of a provision row (`pack` 0 for the shared text "0").
TextState StateOfText(const Catalogue& catalogue, const std::filesystem::path& library, int pack, int row);

// True when the text `name` ("0", "12.2") in the library is the demo's: the
// importer then replaces it as it would a missing one.
bool IsDemoText(const Catalogue& catalogue, const std::filesystem::path& library, const std::string& name);

// Lists, pack by pack, the rows whose text is missing or the demo's, each with
// its catalogue line (date, subject, rank and number), and a count at the end.
void ListMissingTexts(const Catalogue& catalogue, const std::filesystem::path& library, std::ostream& out);

}  // namespace lexorva
