#pragma once
// The built-in catalogue: for each of the nine packs, one 76-character line per
// provision and the number of printed pages of its text. The last row of a
// pack (its lastRow) stands for the report of the last full-text search; the
// end-marker row after it is stored but never shown.

#include <array>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace lexorva {

inline constexpr int kPackCount = 9;
inline constexpr int kPackSlots = 201;  // rows per pack, end marker included

struct ListEntry {
  std::string text;  // code page 850, 76 characters for a provision row
  int pages = 0;
};

class Catalogue {
 public:
  // Rows 0..lastRow of a pack, and the end marker at lastRow + 1. Any other
  // pack or row is a table index out of range: a RuntimeFailure.
  const ListEntry& Entry(int pack, int row) const;
  int LastRow(int pack) const;

 private:
  friend Catalogue LoadCatalogue(std::string_view resource);
  std::array<std::vector<ListEntry>, kPackCount> packs_;
};

// A resource that does not follow the format; the message names the fault,
// the pack and the row on one line.
class CatalogueFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Parses the resource: rows `"text",pages` separated by CR, each pack closed
// by the row `"fin",1`. Throws CatalogueFormatError.
Catalogue LoadCatalogue(std::string_view resource);

// The resource compiled into the program.
std::string_view EmbeddedCatalogueResource();

// The text file of entry n of a pack, in the current directory: "0" for
// entry 0, shared by every pack, else "n.p" ("12.2" for entry 12 of pack 2).
std::string EntryFileName(int pack, int entry);

// "enero" .. "diciembre" for 1..12.
std::string_view MonthName(int month);

}  // namespace lexorva
