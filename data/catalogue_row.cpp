/*
 * Cuts a fixed-width catalogue row into the parts of a heading, joins those parts into a title
 * line, and turns a text's file name back into its pack and row. Columns are byte offsets, which
 * works because code page 850 spends one byte on each character. The helpers answer with an empty
 * value or -1 when a form does not fit, and the callers turn that into an empty field or no place.
 */
#include "data/catalogue_row.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "data/catalogue.h"
#include "platform/vga/cp850.h"

namespace lexorva {

namespace {

constexpr auto kUnnamedRank = cp850("Disposición");

// substr throws when it starts past the end, so a short row is caught here first; a column cut
// short yields what there is of it.
std::string_view Field(std::string_view row, std::size_t first, std::size_t width) {
  if (first >= row.size()) return {};
  return row.substr(first, width);
}

std::string_view Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Empty text is refused, so the std::stoi calls guarded by this check never receive a string
// without digits.
bool AllDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "78" is 1978; "1888" stays; anything else is not a year.
std::optional<int> FullYear(std::string_view text) {
  if (!AllDigits(text) || (text.size() != 2 && text.size() != 4)) return std::nullopt;
  const int year = std::stoi(std::string(text));
  return text.size() == 2 ? 1900 + year : year;
}

// Empty parts are kept: "3//81" gives "3", "" and "81", and DateInWords then refuses the empty
// month.
std::vector<std::string_view> SplitAt(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  for (std::size_t start = 0;;) {
    const std::size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

// "28/12/78" or "3/2/1881" gives "28 de diciembre de 1978"; other forms nothing.
std::string DateInWords(std::string_view date) {
  const auto parts = SplitAt(date, '/');
  // The two-digit limit also keeps std::stoi within range.
  if (parts.size() != 3 || !AllDigits(parts[0]) || !AllDigits(parts[1]) || parts[0].size() > 2 ||
      parts[1].size() > 2) {
    return {};
  }
  // Going through int drops a leading zero: "01/07/85" becomes "1 de julio de 1985".
  const int day = std::stoi(std::string(parts[0]));
  const int month = std::stoi(std::string(parts[1]));
  const auto year = FullYear(parts[2]);
  if (day < 1 || day > 31 || month < 1 || month > 12 || !year) return {};
  return std::to_string(day) + " de " + std::string(MonthName(month)) + " de " + std::to_string(*year);
}

// "85/78" gives "85/1978"; "--/46" (number unknown) and a bare year nothing.
std::string FullNumber(std::string_view number) {
  const std::size_t slash = number.rfind('/');
  if (slash == std::string_view::npos || !AllDigits(number.substr(0, slash))) return {};
  const auto year = FullYear(number.substr(slash + 1));
  if (!year) return {};
  // The digits before the slash are copied as text, so their length is not limited and leading
  // zeros stay.
  return std::string(number.substr(0, slash)) + "/" + std::to_string(*year);
}

// A slash alone is enough, so "--/46" is split off the rank even though FullNumber then gives
// nothing for it.
bool LooksLikeNumber(std::string_view token) {
  return std::any_of(token.begin(), token.end(), [](char c) { return (c >= '0' && c <= '9') || c == '/'; });
}

// One to three digits, no leading zero; -1 for anything else (a plain int:
// GCC's -Os takes an optional's value for uninitialised here).
int WrittenNumber(std::string_view digits) {
  // Refusing leading zeros leaves one spelling per number, so "012.2" cannot stand for the same
  // place as "12.2"; a single "0" is accepted.
  if (digits.empty() || digits.size() > 3 || !AllDigits(digits) || (digits.size() > 1 && digits[0] == '0')) return -1;
  return std::stoi(std::string(digits));
}

}  // namespace

std::optional<EntryPlace> ReadEntryFileName(std::string_view name) {
  if (name == "0") return EntryPlace{};
  const std::size_t dot = name.find('.');
  if (dot == std::string_view::npos) return std::nullopt;
  // The split is at the first dot, so "12.2.3" leaves "2.3" as the pack, which is not all digits.
  // Neither number is checked against the catalogue's size.
  const int row = WrittenNumber(name.substr(0, dot)), pack = WrittenNumber(name.substr(dot + 1));
  if (row < 0 || pack < 0) return std::nullopt;
  return EntryPlace{pack, row};
}

ProvisionHeading ReadHeading(std::string_view catalogueRow) {
  ProvisionHeading heading;
  heading.date = DateInWords(Trimmed(Field(catalogueRow, kDateColumn, kDateWidth)));
  heading.subject = std::string(Trimmed(Field(catalogueRow, kSubjectColumn, kSubjectWidth)));
  const std::string_view rankAndNumber = Trimmed(Field(catalogueRow, kRankColumn, kRankWidth));
  const std::size_t lastBlank = rankAndNumber.rfind(' ');
  const std::string_view lastToken =
      lastBlank == std::string_view::npos ? rankAndNumber : rankAndNumber.substr(lastBlank + 1);
  if (LooksLikeNumber(lastToken)) {
    heading.number = FullNumber(lastToken);
    // The token is the tail of the field, so cutting its length leaves the rank and its padding:
    // "LEY", blanks, "85/78" gives "LEY". A lone "1888" leaves the rank empty.
    heading.rank = std::string(Trimmed(rankAndNumber.substr(0, rankAndNumber.size() - lastToken.size())));
  } else {
    heading.rank = std::string(rankAndNumber);
  }
  return heading;
}

std::string TitleLine(const ProvisionHeading& heading) {
  std::string line = heading.rank.empty() ? kUnnamedRank.str() : heading.rank;
  if (!heading.number.empty()) line += " " + heading.number;
  if (!heading.date.empty()) line += (heading.rank.empty() ? " de " : ", de ") + heading.date;
  return line;
}

}  // namespace lexorva
