#pragma once
// The state that lives from start-up to exit. Each part belongs to the layer
// that changes it; the session only gathers them.

#include "data/catalogue.h"
#include "data/start_date.h"
#include "search/search_state.h"

namespace lexorva {

struct Session {
  Catalogue catalogue;
  StartDate startDate;
  SearchState search{};  // the catalogue query outlives every change of pack
};

}  // namespace lexorva
