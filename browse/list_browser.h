#pragma once
// The list browser of one pack: pages of 14 catalogue lines, a highlighted
// selection, and the keys that open, print and search. It owns its key loop;
// every dialog and action returns what comes next.

#include "browse/open_entry.h"
#include "data/start_date.h"
#include "platform/printer/printer.h"
#include "platform/system/clock.h"
#include "search/search_state.h"

namespace lexorva {

struct BrowseContext {
  const Catalogue& catalogue;
  const StartDate& startDate;
  Screen& screen;
  Keyboard& keyboard;
  ProgramRunner& runner;
  Files& files;
  SearchState& search;
  Clock& clock;
  Printer& printer;
};

// Starts on the first page of the pack; returns when the user presses ESC.
void RunListBrowser(BrowseContext& context, int pack);

}  // namespace lexorva
