#pragma once
// What a text's heading says, read from the provision's 76-column catalogue
// row: columns 1..10 the date, 11..51 the extract of the subject, 54..76 the
// rank left-aligned and the number/year right-aligned. All text is code page 850.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace lexorva {

// The columns of a row, from 0.
inline constexpr std::size_t kDateColumn = 0;
inline constexpr std::size_t kDateWidth = 10;
inline constexpr std::size_t kSubjectColumn = 10;
inline constexpr std::size_t kSubjectWidth = 41;
inline constexpr std::size_t kRankColumn = 53;
inline constexpr std::size_t kRankWidth = 23;

// The pack of notices: its rows are no provisions and have no texts.
inline constexpr int kNoticePack = 8;

// A text's place as its name says it: "12.2" is row 12 of pack 2; "0", the
// text every pack shares, is row 0 of pack 0.
struct EntryPlace {
  int pack = 0;
  int row = 0;
};

// "0" or "n.p", each number of one to three digits and no leading zero (the
// names EntryFileName writes); nothing for any other name.
std::optional<EntryPlace> ReadEntryFileName(std::string_view name);

struct ProvisionHeading {
  std::string rank;     // "LEY ORGANICA"; empty when the row gives none
  std::string number;   // "13/1985"; empty unless the row gives digits/year
  std::string date;     // "28 de diciembre de 1978"; empty for a free-form date
  std::string subject;  // the extract without its padding
};

// Never fails: a column that is missing or does not read as expected leaves
// its field empty. Two-digit years are 19yy (the catalogue ends in 1998).
ProvisionHeading ReadHeading(std::string_view catalogueRow);

// The heading's first line: "LEY 85/1978, de 28 de diciembre de 1978";
// "Disposición de 22 de mayo de 1888" when the rank is empty.
std::string TitleLine(const ProvisionHeading& heading);

}  // namespace lexorva
