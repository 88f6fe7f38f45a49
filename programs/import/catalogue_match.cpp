/*
 * Finds the catalogue rows that stand for a provision of the bulletin. Both sides are reduced to a
 * key of date, folded rank and, where given, number and year: ReadRowKey does it for a row,
 * ReadProvisionKey for the service's metadata. RowIndex reads the rows once and files them by
 * date, and Place compares those of the same day and settles the names pack by pack. ClosestRows
 * and RowSummary choose and describe rows by looser rules.
 */
#include "programs/import/catalogue_match.h"

#include <algorithm>
#include <array>
#include <utility>

#include "data/catalogue_row.h"
#include "platform/vga/cp850.h"

namespace lexorva {

namespace {

// Ranks the catalogue writes otherwise than the bulletin: a treaty or a
// convention is published as its instrument of ratification (the daily
// bulletin) and consolidated as an international agreement, the judiciary's
// council regulations as its agreements.
constexpr std::array<std::pair<std::string_view, std::string_view>, 6> kRankAliases = {{
    {"CONVENIO", "INSTRUMENTO"},
    {"TRATADO", "INSTRUMENTO"},
    {"CONVENIO", "ACUERDOINTERNACIONAL"},
    {"TRATADO", "ACUERDOINTERNACIONAL"},
    {"REGLAMENTOCGPJ", "ACUERDO"},
    {"REGLAMENTOCGPJ", "REGLAMENTO"},
}};

// The order counts: "R.D.L." begins with "R.D.", and replacing the shorter first would leave "REAL
// DECRETO L.".
constexpr std::array<std::pair<std::string_view, std::string_view>, 3> kAbbreviations = {{
    {"R.D.L.", "REAL DECRETO LEY "},
    {"R.D.", "REAL DECRETO "},
    {"O.M.", "ORDEN "},
}};

// Empty text is refused too, so what passes can go to std::stoi, provided its length is bounded as
// well.
bool AllDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string_view Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The two strings run in parallel: the letter at a position of kMarked becomes the one at the same
// position of kPlain, so a letter added to one needs its partner in the other. Other characters
// come back unchanged, apart from a to z, which are raised to capitals.
char32_t PlainCapital(char32_t c) {
  static constexpr std::u32string_view kMarked = U"ÁÀÂÄáàâäÉÈÊËéèêëÍÌÎÏíìîïÓÒÔÖóòôöÚÙÛÜúùûüÑñÇç";
  static constexpr std::u32string_view kPlain = U"AAAAAAAAEEEEEEEEIIIIIIIIOOOOOOOOUUUUUUUUNNCC";
  const std::size_t at = kMarked.find(c);
  if (at != std::u32string_view::npos) return kPlain[at];
  return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c;
}

}  // namespace

// "27/12/78" or "3/2/1881": two-digit years are 19yy, as the catalogue ends in 1998.
std::optional<CompactDate> RowDate(std::string_view row) {
  const std::string_view date = Trimmed(row.substr(0, std::min(row.size(), kDateWidth)));
  // With no slash both searches give npos, and with just one they meet at the same place. A third
  // slash would fall inside the month, which AllDigits then refuses.
  const std::size_t first = date.find('/'), second = date.rfind('/');
  if (first == std::string_view::npos || first == second) return std::nullopt;
  const std::string_view day = date.substr(0, first), month = date.substr(first + 1, second - first - 1),
                         year = date.substr(second + 1);
  if (!AllDigits(day) || !AllDigits(month) || !AllDigits(year) || day.size() > 2 || month.size() > 2 ||
      (year.size() != 2 && year.size() != 4)) {
    return std::nullopt;
  }
  // "27/12/78" becomes 1978 and "19781227"; "3/2/1881" keeps its year and is padded to "18810203".
  // ParseCompactDate has the last word on the result.
  const int fullYear = std::stoi(std::string(year)) + (year.size() == 2 ? 1900 : 0);
  const std::string compact = std::to_string(fullYear) + (month.size() == 1 ? "0" : "") + std::string(month) +
                              (day.size() == 1 ? "0" : "") + std::string(day);
  return ParseCompactDate(compact);
}

namespace {

// number and year are set together or not at all, so testing number is enough before reading
// either.
struct RowKey {
  std::optional<CompactDate> date;
  std::string rank;
  std::optional<int> number = {};
  std::optional<int> year = {};
};

RowKey ReadRowKey(std::string_view row) {
  const ProvisionHeading heading = ReadHeading(row);
  // The rank is converted from code page 850 before folding, because FoldedRank decodes UTF-8.
  RowKey key{RowDate(row), FoldedRank(Cp850TextToUtf8(heading.rank))};
  if (const std::size_t slash = heading.number.find('/'); slash != std::string::npos) {
    key.number = std::stoi(heading.number.substr(0, slash));
    key.year = std::stoi(heading.number.substr(slash + 1));
  }
  return key;
}

// A row without a rank agrees with any. An alias needs the row's whole rank but only the start of
// the provision's: "CONVENIO" matches "INSTRUMENTODERATIFICACION" through "INSTRUMENTO".
bool SameRank(std::string_view rowRank, std::string_view provisionRank) {
  if (rowRank.empty() || rowRank == provisionRank) return true;
  return std::any_of(kRankAliases.begin(), kRankAliases.end(), [&](const auto& alias) {
    return alias.first == rowRank && provisionRank.starts_with(alias.second);
  });
}

// Date and rank have to agree in any case. The number decides only when both sides have one, so a
// row without a number can still match a numbered provision of its day and rank.
bool Matches(const RowKey& row, const ProvisionKey& key) {
  if (row.date != key.date || !SameRank(row.rank, key.rank)) return false;
  if (!row.number || !key.number) return true;
  return *row.number == *key.number && *row.year == *key.year;
}

}  // namespace

std::string TextName(const RowPlace& place) { return EntryFileName(place.pack, place.row); }

// Reduces a rank to its bare letters, so that spacing, hyphens, accents and case do not matter:
// "R.D.L." and "Real Decreto-ley" both give "REALDECRETOLEY". Abbreviations are expanded first, as
// their full stops are lost in the second step.
std::string FoldedRank(std::string_view utf8) {
  std::string spelt(utf8);
  for (const auto& [abbreviation, words] : kAbbreviations) {
    // The search goes on from the place just replaced. It comes to an end because none of the
    // words put in contains an abbreviation.
    for (std::size_t at = spelt.find(abbreviation); at != std::string::npos; at = spelt.find(abbreviation, at)) {
      spelt.replace(at, abbreviation.size(), words);
    }
  }
  std::string folded;
  for (std::size_t pos = 0; pos < spelt.size();) {
    const char32_t c = PlainCapital(DecodeUtf8(spelt, pos));
    if (c >= 'A' && c <= 'Z') folded += static_cast<char>(c);
  }
  return folded;
}

// Gives the key or, in Spanish, what is wrong with the metadata. Date and rank are required; an
// empty number is accepted and leaves the key without number and year.
std::variant<ProvisionKey, std::string> ReadProvisionKey(const ProvisionMetadata& metadata) {
  ProvisionKey key;
  const auto date = ParseCompactDate(metadata.date);
  if (!date) return "fecha_disposicion «" + metadata.date + "» no es una fecha AAAAMMDD";
  key.date = *date;
  key.rank = FoldedRank(metadata.rank);
  if (key.rank.empty()) return std::string("los metadatos no dicen el rango");
  if (metadata.number.empty()) return key;
  const std::size_t slash = metadata.number.rfind('/');
  // The number is the part just before the last slash: "10/1995" gives 10, and "JUS/123/2005"
  // gives 123. When there is no earlier slash, npos plus one wraps round to 0, the start of the
  // text.
  const std::size_t start = slash == std::string::npos ? 0 : metadata.number.rfind('/', slash - 1) + 1;
  const std::string number = slash == std::string::npos ? "" : metadata.number.substr(start, slash - start);
  const std::string year = slash == std::string::npos ? "" : metadata.number.substr(slash + 1);
  // At most six digits keep std::stoi within the range of int.
  if (!AllDigits(number) || number.size() > 6 || !AllDigits(year) || year.size() != 4) {
    return "numero_oficial «" + metadata.number + "» no tiene la forma número/año";
  }
  key.number = std::stoi(number);
  key.year = std::stoi(year);
  return key;
}

// Packs count from 1 and rows from 0, and LastRow itself is left out. The rows of a pack come
// together, which Place needs for its grouping.
std::vector<RowPlace> ProvisionRows(const Catalogue& catalogue) {
  std::vector<RowPlace> rows;
  for (int pack = 1; pack <= kPackCount; ++pack) {
    if (pack == kNoticePack) continue;
    for (int row = 0; row < catalogue.LastRow(pack); ++row) rows.push_back({pack, row});
  }
  return rows;
}

struct RowIndex::Entry {
  RowPlace place;
  RowKey key;
};

RowIndex::RowIndex(const Catalogue& catalogue) : catalogue_(catalogue) {
  for (const RowPlace& place : ProvisionRows(catalogue)) {
    RowKey key = ReadRowKey(catalogue.Entry(place.pack, place.row).text);
    if (!key.date) continue;  // a row without a day is no provision's
    // The size before the push is the position the new row is about to take in rows_.
    byDate_.emplace(*key.date, rows_.size());
    rows_.push_back({place, std::move(key)});
  }
}

// Defined here because destroying rows_ needs the complete Entry, which only this file has.
RowIndex::~RowIndex() = default;

// Each pack is settled by itself: one matching row gives a text name, several make the pack
// undecided. With one match in pack 3 and two in pack 5, rows holds all three, undecided holds the
// pair and names ends up empty. No match leaves all three lists empty.
Placement RowIndex::Place(const ProvisionKey& key) const {
  Placement placement;
  std::vector<RowPlace> packRows;
  const auto closePack = [&] {
    if (packRows.size() > 1) placement.undecided.push_back(packRows);
    if (packRows.size() == 1) {
      const std::string name = TextName(packRows[0]);
      // Rows of different packs can share a text name, which is listed once.
      if (std::find(placement.names.begin(), placement.names.end(), name) == placement.names.end()) {
        placement.names.push_back(name);
      }
    }
    packRows.clear();
  };
  const auto [first, last] = byDate_.equal_range(key.date);
  for (auto at = first; at != last; ++at) {
    const Entry& row = rows_[at->second];
    if (!Matches(row.key, key)) continue;
    if (!packRows.empty() && packRows[0].pack != row.place.pack) closePack();
    packRows.push_back(row.place);
    placement.rows.push_back(row.place);
  }
  // The loop closes a pack only when the next one begins, so the last is closed here; with no rows
  // this does nothing.
  closePack();
  // A single undecided pack withdraws the names of the others too, so the caller gets a full set
  // of names or none.
  if (!placement.undecided.empty()) placement.names.clear();
  return placement;
}

// Reads the whole catalogue for each call; to place many provisions, keep one RowIndex and call
// Place on it.
Placement PlaceProvision(const Catalogue& catalogue, const ProvisionKey& key) { return RowIndex(catalogue).Place(key); }

// Rank is left aside: a row is close if it has the same day, or the same number and year. The
// second test also finds rows without a readable date, which RowIndex leaves out.
std::vector<RowPlace> ClosestRows(const Catalogue& catalogue, const ProvisionKey& key) {
  std::vector<RowPlace> rows;
  for (const RowPlace& place : ProvisionRows(catalogue)) {
    const RowKey row = ReadRowKey(catalogue.Entry(place.pack, place.row).text);
    const bool sameNumber = row.number && key.number && *row.number == *key.number && *row.year == *key.year;
    if (row.date == key.date || sameNumber) rows.push_back(place);
  }
  return rows;
}

std::string RowSummary(const Catalogue& catalogue, const RowPlace& place) {
  const std::string& row = catalogue.Entry(place.pack, place.row).text;
  const std::string date(Trimmed(std::string_view(row).substr(0, std::min(row.size(), kDateWidth))));
  // The length is tested first because substr throws when it starts beyond the end of a short row.
  const std::string rankAndNumber(
      Trimmed(row.size() > kRankColumn ? std::string_view(row).substr(kRankColumn) : std::string_view{}));
  std::string words;
  for (char c : rankAndNumber) {
    // Leading spaces are dropped and runs of them shrink to one, so "LEY   10/1995" becomes "LEY
    // 10/1995".
    if (c != ' ' || (!words.empty() && words.back() != ' ')) words += c;
  }
  const std::string subject(Trimmed(row.size() > kDateWidth
                                        ? std::string_view(row).substr(kDateWidth, kRankColumn - kDateWidth)
                                        : std::string_view{}));
  // Conversion comes after the columns are cut: they count code page 850 bytes, and an accented
  // letter takes more than one byte in UTF-8.
  std::string summary = TextName(place) + " " + Cp850TextToUtf8(date) + " " + Cp850TextToUtf8(words);
  // Rows of the same date, rank and number differ only in what they are about.
  if (!subject.empty()) summary += " «" + Cp850TextToUtf8(subject) + "»";
  return summary;
}

}  // namespace lexorva
