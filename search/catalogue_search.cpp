#include "search/catalogue_search.h"

#include "search/not_found_box.h"
#include "textscan/folding.h"

namespace lexorva {

std::optional<int> FindInCatalogue(const Catalogue& catalogue, int pack, std::string_view folded, int from) {
  for (int entry = std::max(from, 0); entry <= catalogue.LastRow(pack); ++entry) {
    if (ListFold(catalogue.Entry(pack, entry).text).find(folded) != std::string::npos) return entry;
  }
  return std::nullopt;
}

NextStep CatalogueSearch(SearchContext& c, int pack) {
  const ListQuery& query = c.state.listQuery;
  if (const auto found = FindInCatalogue(c.catalogue, pack, query.folded, 0)) return NextStep::PositionOn(*found);
  ShowNotFoundBox(c.devices.screen, c.devices.keyboard, query.typed);
  return NextStep::PositionOn(0);
}

NextStep RepeatSearch(const SearchContext& c, int pack, int selectedEntry) {
  const ListQuery& query = c.state.listQuery;
  if (query.folded.empty()) return NextStep::RedrawPage();
  if (const auto found = FindInCatalogue(c.catalogue, pack, query.folded, selectedEntry + 1)) {
    return NextStep::PositionOn(*found);
  }
  return NextStep::RedrawPage();
}

}  // namespace lexorva
