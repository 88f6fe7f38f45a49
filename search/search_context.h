#pragma once
// What the consult dialog and the searches work with.

#include "data/catalogue.h"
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
};

}  // namespace lexorva
