#pragma once
// A list browser on a recording screen, keyboard, runner and memory files.

#include <string>

#include "browse/list_browser.h"
#include "data/catalogue.h"
#include "data/start_date.h"
#include "platform/printer/fault_printer.h"
#include "platform/system/files.h"
#include "platform/terminal/keyboard.h"
#include "platform/system/program_runner.h"
#include "tests/support/screen_dump.h"

namespace lexorva::testing {

// A catalogue whose pack p has rows[p - 1] + 1 rows ("pack p row n", 76
// characters), the last being its results row.
Catalogue FixtureCatalogue(const std::array<int, 9>& lastRows);

struct BrowseFixture {
  explicit BrowseFixture(Catalogue fixtureCatalogue = LoadCatalogue(EmbeddedCatalogueResource()))
      : catalogue(std::move(fixtureCatalogue)) {}

  // Runs the browser on `pack` with the keys, then ESC; returns the frames
  // shown while each key was awaited.
  const std::vector<VideoBuffer>& Browse(int pack, std::initializer_list<KeyCode> keys) {
    keyboard.keys = keys;
    keyboard.keys.push_back(kKeyEscape);
    RunListBrowser(context, pack);
    return screen.display.frames;
  }

  Catalogue catalogue;
  StartDate startDate = MakeStartDate({1998, 3, 5});
  ScreenFixture screen;
  ScriptedKeyboard keyboard;
  RecordingRunner runner;
  MemoryFiles files;
  SearchState search;
  FaultInjectingPrinter printer;
  Devices devices{screen.screen, keyboard, runner, files, screen.clock, printer};
  BrowseContext context{devices, catalogue, startDate, search};
};

}  // namespace lexorva::testing
