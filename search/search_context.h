#pragma once
// What the consult dialog and the searches work with.

#include "data/catalogue.h"
#include "data/start_date.h"
#include "platform/system/clock.h"
#include "platform/system/files.h"
#include "platform/terminal/keyboard.h"
#include "screen/primitives.h"
#include "search/search_state.h"

namespace lexorva {

struct SearchContext {
  const Catalogue& catalogue;
  Screen& screen;
  Keyboard& keyboard;
  Files& files;
  SearchState& state;
  const StartDate& startDate;  // heads the report of a full-text search
  Clock& clock;                // and tells its time of day
};

}  // namespace lexorva
