#pragma once
// The searches on a recording screen, a scripted keyboard and memory files,
// with the built-in catalogue unless a test gives its own.

#include "data/catalogue.h"
#include "data/start_date.h"
#include "search/search_context.h"
#include "tests/support/screen_dump.h"

namespace lexorva::testing {

struct SearchFixture {
  explicit SearchFixture(Catalogue fixtureCatalogue = LoadCatalogue(EmbeddedCatalogueResource()))
      : catalogue(std::move(fixtureCatalogue)) {}
  // The context refers to the members: a copy would refer to the original's.
  SearchFixture(const SearchFixture&) = delete;
  SearchFixture& operator=(const SearchFixture&) = delete;

  Catalogue catalogue;
  ScreenFixture screen;
  ScriptedKeyboard keyboard;
  MemoryFiles files;
  SearchState state;
  const StartDate startDate = MakeStartDate({1998, 3, 5});
  SearchContext context{catalogue, screen.screen, keyboard, files, state, startDate, screen.clock};
};

}  // namespace lexorva::testing
