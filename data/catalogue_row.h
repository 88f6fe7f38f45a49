#pragma once
// What a text's heading says, read from the provision's 76-column catalogue
// row: columns 1..10 the date, 11..51 the extract of the subject, 54..76 the
// rank left-aligned and the number/year right-aligned. All text is code page 850.

#include <string>
#include <string_view>

namespace lexorva::tools {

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

}  // namespace lexorva::tools
