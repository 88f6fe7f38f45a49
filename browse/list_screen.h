#pragma once
// The list screen of one pack: its frame, title, date and key legend
// (redrawScreen), and the page area with the highlight (redrawPage).

#include "browse/list_position.h"
#include "data/catalogue.h"
#include "data/start_date.h"
#include "screen/primitives.h"

namespace lexorva {

// Everything but the page area, which DrawListPage fills.
void DrawListScreen(Screen& screen, int pack, const StartDate& startDate);

// The page indicator, the 14 rows in white and grey stripes, and the highlight.
void DrawListPage(Screen& screen, const Catalogue& catalogue, int pack, const ListPosition& position);

}  // namespace lexorva
