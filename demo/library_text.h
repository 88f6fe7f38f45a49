#pragma once
// The demo text of one provision: its heading from the catalogue row, then
// articles grouped in chapters (and titles, for long texts), then additional,
// transitional, derogation and final provisions, as long as the row's page
// count says at 60 lines a page. Code page 850, at most 70 characters a line.

#include <string>
#include <vector>

#include "data/catalogue.h"

namespace lexorva {

inline constexpr int kLinesPerPage = 60;

// `pack` and `row` seed the wording (pack 0 for the shared text "0"); the same
// arguments always give the same lines. A page count of 0 still gives the
// heading and one article.
std::vector<std::string> ProvisionLines(const ListEntry& entry, int pack, int row);

// The file as written to disk: the demo notice, then the lines, each ended by
// CR LF, then byte 26.
std::string ProvisionText(const ListEntry& entry, int pack, int row);

// The same without the notice: the prose alone, as the demo library wrote
// its texts before they carried the notice.
std::string ProvisionProse(const ListEntry& entry, int pack, int row);

}  // namespace lexorva
