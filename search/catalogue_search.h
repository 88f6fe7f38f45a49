#pragma once
// Searching the catalogue lines of a pack, in memory, for the folded text of
// the list query: a line matches when its ListFold holds that text. An empty
// text matches every line.

#include <optional>

#include "screen/next_step.h"
#include "search/search_context.h"

namespace lexorva {

// The first entry from `from` to the pack's lastRow that matches.
std::optional<int> FindInCatalogue(const Catalogue& catalogue, int pack, std::string_view folded, int from);

// From the pack's first entry. Nothing found shows the not-found box and,
// after a key, positions on entry 0: the search starts by resetting the list.
NextStep CatalogueSearch(SearchContext& context, int pack);

// From the entry after the selected one, never wrapping round. Nothing found,
// or no query yet, leaves the list where it is.
NextStep RepeatSearch(const SearchContext& context, int pack, int selectedEntry);

}  // namespace lexorva
