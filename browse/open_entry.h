#pragma once
// Opening the selected entry: its text file in the viewer, or for the pack's
// results entry the report of the last full-text search.

#include "data/catalogue.h"
#include "screen/devices.h"
#include "screen/next_step.h"
#include "search/result_report.h"
#include "search/search_state.h"

namespace lexorva {

struct OpenContext {
  Devices& devices;
  const Catalogue& catalogue;
  // The words of the last full-text search of the run, if any: a text opens
  // on them in the viewer.
  const SearchStrings& searchStrings;
};

// RedrawScreen after the viewer has run, RedrawPage otherwise.
NextStep openEntry(OpenContext& context, int pack, int entry);

}  // namespace lexorva
