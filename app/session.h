#pragma once
// The state that lives from start-up to exit. Each part belongs to the layer
// that changes it; the session only gathers them.

#include "data/catalogue.h"
#include "data/start_date.h"

namespace lexorva {

struct Session {
  Catalogue catalogue;
  StartDate startDate;
};

}  // namespace lexorva
