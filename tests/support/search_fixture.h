#pragma once
// The searches on a recording screen, a scripted keyboard and memory files,
// with the built-in catalogue unless a test gives its own. They start no
// program and print nothing: the runner records, the printer is absent.

#include "data/catalogue.h"
#include "data/start_date.h"
#include "platform/printer/printer.h"
#include "platform/system/program_runner.h"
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
  RecordingRunner runner;
  AbsentPrinter printer;
  SearchState state;
  const StartDate startDate = MakeStartDate({1998, 3, 5});
  Devices devices{screen.screen, keyboard, runner, files, screen.clock, printer};
  SearchContext context{devices, catalogue, state, startDate};
};

}  // namespace lexorva::testing
