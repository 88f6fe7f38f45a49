// Bytes the list browser sends to the terminal: the first screen of a pack, a
// Down, a PgDn, and the return from the viewer (a full repaint). Only changed
// cells are sent, except after the viewer.

#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

#include "browse/list_browser.h"
#include "search/search_state.h"
#include "platform/terminal/curses_display.h"
#include "platform/terminal/testing/recording_terminal.h"

namespace lexorva {
namespace {

// Hands out keys and, at each poll (right after a frame), notes how many bytes
// the terminal has been sent since the last one.
class MeteredKeyboard final : public Keyboard {
 public:
  MeteredKeyboard(std::vector<KeyCode> keys, std::function<std::size_t()> bytesSent)
      : keys_(std::move(keys)), bytesSent_(std::move(bytesSent)) {}
  std::optional<KeyCode> Poll() override {
    bytesPerFrame.push_back(bytesSent_());
    if (next_ == keys_.size()) return std::nullopt;
    return keys_[next_++];
  }
  void AwaitInput(unsigned) override {}
  std::vector<std::size_t> bytesPerFrame;

 private:
  std::vector<KeyCode> keys_;
  std::size_t next_ = 0;
  std::function<std::size_t()> bytesSent_;
};

void ListBrowserBytes(benchmark::State& state) {
  const Catalogue catalogue = LoadCatalogue(EmbeddedCatalogueResource());
  const StartDate date = MakeStartDate({1998, 3, 5});
  std::vector<std::size_t> frames;
  for (auto _ : state) {
    testing::RecordingTerminal terminal("xterm-256color");
    TerminalDisplay display(terminal.screen(), GlyphSet::Unicode);
    VideoBuffer buffer;
    SystemClock clock;
    Screen screen(buffer, clock, display);
    screen.UseProgramPalette();
    MeteredKeyboard keyboard({kKeyDown, kKeyPageDown, kKeyEnter, kKeyEscape},
                             [&terminal] { return terminal.TakeOutput().size(); });
    RecordingRunner runner;
    runner.onRun = [&display](std::string_view) { display.Repaint(); };
    MemoryFiles files;
    files.files = {{"13.1", "texto"}};
    SearchState search;
    AbsentPrinter printer;
    Devices devices{screen, keyboard, runner, files, clock, printer};
    BrowseContext context{devices, catalogue, date, search};
    RunListBrowser(context, 1);
    frames = keyboard.bytesPerFrame;
  }
  state.counters["first_screen_bytes"] = static_cast<double>(frames.at(0));
  state.counters["down_bytes"] = static_cast<double>(frames.at(1));
  state.counters["pgdn_bytes"] = static_cast<double>(frames.at(2));
  state.counters["after_viewer_bytes"] = static_cast<double>(frames.at(3));
}
BENCHMARK(ListBrowserBytes)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
}  // namespace lexorva

BENCHMARK_MAIN();
