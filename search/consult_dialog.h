#pragma once
// The consult dialog behind key C of the list: the scope menu, then the
// list query and the catalogue search, or the search strings for the full
// texts of the pack.

#include "screen/next_step.h"
#include "search/search_context.h"

namespace lexorva {

// RedrawPage for ESC and for a pack without a text file in the current
// directory; PositionOn after a catalogue search.
NextStep RunConsultDialog(SearchContext& context, int pack);

}  // namespace lexorva
