#pragma once
// What the consult dialog and the searches work with.

#include "data/catalogue.h"
#include "data/start_date.h"
#include "screen/devices.h"
#include "search/search_state.h"

namespace lexorva {

struct SearchContext {
  Devices& devices;  // the clock tells the report's time of day
  const Catalogue& catalogue;
  SearchState& state;
  const StartDate& startDate;  // heads the report of a full-text search
};

}  // namespace lexorva
