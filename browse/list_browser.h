#pragma once
// The list browser of one pack: pages of 14 catalogue lines, a highlighted
// selection, and the keys that open, print and search. It owns its key loop;
// every dialog and action returns what comes next.

#include "browse/open_entry.h"
#include "data/start_date.h"
#include "screen/devices.h"
#include "search/search_state.h"

namespace lexorva {

struct BrowseContext {
  Devices& devices;
  const Catalogue& catalogue;
  const StartDate& startDate;
  SearchState& search;
};

// Starts on the first page of the pack; returns when the user presses ESC.
void RunListBrowser(BrowseContext& context, int pack);

}  // namespace lexorva
