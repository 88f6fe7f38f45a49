#pragma once
// Where a provision of the bulletin goes in the library: the catalogue rows
// of the same date, the same rank and, where both give one, the same number
// and year. A provision in several packs goes into each of them; the
// Constitution, row 0 of every pack, is the one shared text "0".

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "bulletin/provision_metadata.h"
#include "data/catalogue.h"

namespace lexorva {

struct RowPlace {
  int pack;
  int row;
  bool operator==(const RowPlace&) const = default;
};

// The text file of a row: "0" for row 0, else "n.p".
std::string TextName(const RowPlace& place);

// What the bulletin's metadata says, read for comparing.
struct ProvisionKey {
  CompactDate date = 0;
  std::string rank;           // folded: "LEYORGANICA"
  std::optional<int> number;  // 13 of "13/1985"
  std::optional<int> year;    // 1985 of "13/1985"
};

// The key, or the fault (Spanish) when the date, the rank or the number does
// not read: a date that is not AAAAMMDD, a number that is not "N/AAAA".
std::variant<ProvisionKey, std::string> ReadProvisionKey(const ProvisionMetadata& metadata);

// Capitals without accents, letters only, the catalogue's abbreviations
// spelt out: "Real Decreto-ley" and "R.D.LEY" are both "REALDECRETOLEY".
// `utf8` is Unicode text.
std::string FoldedRank(std::string_view utf8);

// The day a catalogue row gives ("27/12/78" is 19781227); none when its date
// column does not read as a day.
std::optional<CompactDate> RowDate(std::string_view row);

// Every row that stands for a provision: rows 0 to the one before the search
// report of every pack, but the notice of pack 8.
std::vector<RowPlace> ProvisionRows(const Catalogue& catalogue);

struct Placement {
  std::vector<std::string> names;                    // the texts to write, each once, in catalogue order
  std::vector<RowPlace> rows;                        // every row that matched
  std::vector<std::vector<RowPlace>> undecided;      // the packs where more than one row matched
};
Placement PlaceProvision(const Catalogue& catalogue, const ProvisionKey& key);

// The catalogue's rows read once, for placing many provisions: each is
// placed by looking up its day, never by reading every row again.
class RowIndex {
 public:
  explicit RowIndex(const Catalogue& catalogue);
  ~RowIndex();
  RowIndex(const RowIndex&) = delete;
  RowIndex& operator=(const RowIndex&) = delete;

  Placement Place(const ProvisionKey& key) const;
  const Catalogue& catalogue() const { return catalogue_; }

 private:
  struct Entry;
  const Catalogue& catalogue_;
  std::vector<Entry> rows_;                          // the dated rows, in catalogue order
  std::multimap<CompactDate, std::size_t> byDate_;   // into rows_, in catalogue order for each day
};

// For a provision with no row: the rows of the same date, or of the same
// number and year.
std::vector<RowPlace> ClosestRows(const Catalogue& catalogue, const ProvisionKey& key);

// A row as the messages show it, in UTF-8, with its subject:
// "4.3 16/12/54 LEY --/54 «Orden público»".
std::string RowSummary(const Catalogue& catalogue, const RowPlace& place);

}  // namespace lexorva
