// The viewer on a 5 MB text: opening it and drawing its first screen, also
// in a 120 x 40 window on three words to find and highlight, and a search
// through all of it, against reading the file as cat does (the floor: no
// viewer can show a file faster than it can be read). Goal: under 20 ms each.
// A resize: the page laid out again and sent whole (goal: under 5 ms). A
// held PgDn: the bytes each frame sends the terminal (only the cells that
// changed).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "demo/library_text.h"
#include "platform/terminal/curses_display.h"
#include "platform/terminal/testing/recording_terminal.h"
#include "programs/vuv/text_file.h"
#include "programs/vuv/text_search.h"
#include "programs/vuv/viewer.h"
#include "programs/vuv/viewer_screen.h"

namespace lexorva {
namespace {

constexpr std::size_t kTextBytes = 5u << 20;

// Demo provisions one after another until the text is 5 MB, CR LF lines.
std::string FiveMegabyteText() {
  const Catalogue catalogue = LoadCatalogue(EmbeddedCatalogueResource());
  std::string text;
  for (int row = 1; text.size() < kTextBytes; ++row) {
    std::string provision = ProvisionText(catalogue.Entry(1, row % catalogue.LastRow(1)), 1, row);
    provision.pop_back();  // the byte 26 that ends each file
    text += provision;
  }
  text.resize(kTextBytes);
  return text;
}

void RemoveText();

// The text on disk for the whole run of the benchmarks.
const std::string& TextPath() {
  static const std::string path = [] {
    const auto file = std::filesystem::temp_directory_path() / "lexorva-viewer-bench.txt";
    const std::string text = FiveMegabyteText();
    std::ofstream(file, std::ios::binary).write(text.data(), static_cast<std::streamsize>(text.size()));
    return file.string();
  }();
  // Registered once the path is made, so it runs before the path goes.
  static const bool removedAtExit = std::atexit(RemoveText) == 0;
  (void)removedAtExit;
  return path;
}

void RemoveText() {
  std::error_code ignored;
  std::filesystem::remove(TextPath(), ignored);
}

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// The floor: what cat does, 128 KB reads written to /dev/null.
void CatFloor(benchmark::State& state) {
  std::vector<char> chunk(128 << 10);
  const File sink(std::fopen("/dev/null", "wb"));
  for (auto _ : state) {
    const File file(std::fopen(TextPath().c_str(), "rb"));
    std::size_t got = 0;
    while ((got = std::fread(chunk.data(), 1, chunk.size(), file.get())) > 0) std::fwrite(chunk.data(), 1, got, sink.get());
    std::fflush(sink.get());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kTextBytes));
}
BENCHMARK(CatFloor)->Unit(benchmark::kMillisecond);

// Read, index, draw, and send the whole first screen to a terminal.
void OpenAndDrawFirstScreen(benchmark::State& state) {
  testing::RecordingTerminal terminal("xterm-256color");
  TerminalDisplay display(terminal.screen(), GlyphSet::Unicode);
  VideoBuffer buffer;
  RecordingClock clock;
  Screen screen(buffer, clock, display);
  std::size_t lines = 0;
  for (auto _ : state) {
    TextFile file = ReadTextFile(TextPath());
    const TextDocument document(std::move(file.bytes));
    DrawViewerPage(screen, {document, "1.1", 0, 0, std::nullopt});
    DrawKeyLegend(screen);
    display.Repaint();
    screen.Present();
    benchmark::DoNotOptimize(terminal.TakeOutput());
    lines = document.LineCount();
  }
  state.counters["lines"] = static_cast<double>(lines);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kTextBytes));
}
BENCHMARK(OpenAndDrawFirstScreen)->Unit(benchmark::kMillisecond);

// Leaves at the first look that finds no key, once the first screen is shown.
class LeaveAtOnce final : public Keyboard {
 public:
  std::optional<KeyCode> Poll() override { return shown_ ? std::optional<KeyCode>(kKeyEscape) : std::nullopt; }
  void AwaitInput(unsigned) override { shown_ = true; }

 private:
  bool shown_ = false;
};

// As the program opens a text after a full-text search: read, index, the
// three words folded with the text and the first line holding one found,
// the whole 120 x 40 window drawn with them highlighted and sent. Words of
// the text (found early), or none of them there (the text read through).
void OpenOnThreeWords(benchmark::State& state) {
  static const std::vector<std::string> kWords[] = {{"RECURSO", "TRANSITORIA", "DEROGATORIA"},
                                                    {"ZQ", "XILOFONO", "ZZZ"}};
  const std::vector<std::string>& words = kWords[state.range(0)];
  testing::RecordingTerminal terminal("xterm-256color", 40, 120);
  TerminalDisplay display(terminal.screen(), GlyphSet::Unicode);
  RecordingClock clock;
  for (auto _ : state) {
    VideoBuffer buffer;
    Screen screen(buffer, clock, display);
    display.Repaint();
    LeaveAtOnce keyboard;
    ViewFile(screen, keyboard, TextPath(), "/", words);
    benchmark::DoNotOptimize(terminal.TakeOutput());
  }
  state.SetLabel(state.range(0) == 0 ? "words found" : "words absent");
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kTextBytes));
}
BENCHMARK(OpenOnThreeWords)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

// The window going from 120 x 40 to 200 x 60 and back: the page laid out for
// the new size with three words highlighted, and sent to the terminal whole.
void ResizeRedraw(benchmark::State& state);

const TextDocument& BenchDocument() {
  static const TextDocument document(ReadTextFile(TextPath()).bytes);
  return document;
}

// A text that is not there, so the search reads the whole of it.
constexpr const char* kAbsentTexts[] = {"zq", "prescripcion extintiva", "de la zq", "e zq"};

void CheckAbsent(benchmark::State& state, const char* query) {
  TextSearch search(BenchDocument());
  if (search.FindFrom(0, query)) state.SkipWithError("the text is there: the search would stop early");
}

// The first search of a run also folds the text.
void FirstSearchThroughAll(benchmark::State& state) {
  const char* query = kAbsentTexts[state.range(0)];
  CheckAbsent(state, query);
  for (auto _ : state) {
    TextSearch search(BenchDocument());
    benchmark::DoNotOptimize(search.FindFrom(0, query));
  }
  state.SetLabel(query);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kTextBytes));
}
BENCHMARK(FirstSearchThroughAll)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// S and every later search: the folded text is already there.
void LaterSearchThroughAll(benchmark::State& state) {
  const char* query = kAbsentTexts[state.range(0)];
  CheckAbsent(state, query);
  TextSearch search(BenchDocument());
  search.FindFrom(0, "a");
  for (auto _ : state) benchmark::DoNotOptimize(search.FindFrom(0, query));
  state.SetLabel(query);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kTextBytes));
}
BENCHMARK(LaterSearchThroughAll)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

void ResizeRedraw(benchmark::State& state) {
  testing::RecordingTerminal terminal("xterm-256color", 40, 120);
  TerminalDisplay display(terminal.screen(), GlyphSet::Unicode);
  RecordingClock clock;
  VideoBuffer buffer(40, 120);
  Screen screen(buffer, clock, display);
  TextSearch words(BenchDocument());
  words.SetWords({"RECURSO", "TRANSITORIA", "DEROGATORIA"});
  const auto first = words.FindAnyWordFrom(0);
  ViewerPage page{BenchDocument(), "1.1", first ? first->line : 0, 0, first};
  page.words = &words;
  const WindowSize sizes[] = {{60, 200}, {40, 120}};
  std::size_t next = 0;
  for (auto _ : state) {
    const WindowSize size = sizes[next++ % 2];
    terminal.Resize(size.rows, size.columns);
    buffer.Resize(size.rows, size.columns);
    DrawViewerPage(screen, page);
    DrawKeyLegend(screen);
    screen.Present();
    benchmark::DoNotOptimize(terminal.TakeOutput());
  }
}
BENCHMARK(ResizeRedraw)->Unit(benchmark::kMicrosecond);

// PgDn as a held key sends it: each key arrives after the frame before it
// was shown (the keyboard is empty once between keys). Notes the bytes the
// terminal got for each frame.
class HeldKeyboard final : public Keyboard {
 public:
  HeldKeyboard(KeyCode key, int presses, testing::RecordingTerminal& terminal)
      : key_(key), left_(presses), terminal_(terminal) {}
  std::optional<KeyCode> Poll() override {
    if (!keyArrived_) return std::nullopt;
    keyArrived_ = false;
    if (left_-- > 0) return key_;
    return kKeyEscape;
  }
  void AwaitInput(unsigned) override {
    bytesPerFrame.push_back(terminal_.TakeOutput().size());
    keyArrived_ = true;
  }
  std::vector<std::size_t> bytesPerFrame;

 private:
  KeyCode key_;
  int left_;
  testing::RecordingTerminal& terminal_;
  bool keyArrived_ = false;
};

void HeldPageDownBytes(benchmark::State& state) {
  testing::RecordingTerminal terminal("xterm-256color");
  TerminalDisplay display(terminal.screen(), GlyphSet::Unicode);
  std::vector<std::size_t> frames;
  for (auto _ : state) {
    VideoBuffer buffer;
    RecordingClock clock;
    Screen screen(buffer, clock, display);
    display.Repaint();
    HeldKeyboard keyboard(kKeyPageDown, 100, terminal);
    ViewText(screen, keyboard, BenchDocument(), "1.1");
    frames = keyboard.bytesPerFrame;
  }
  const std::vector<std::size_t> pages(frames.begin() + 1, frames.end());
  std::size_t total = 0;
  for (const std::size_t bytes : pages) total += bytes;
  state.counters["first_screen_bytes"] = static_cast<double>(frames.at(0));
  state.counters["pgdn_bytes_mean"] = static_cast<double>(total) / static_cast<double>(pages.size());
  state.counters["pgdn_bytes_max"] = static_cast<double>(*std::max_element(pages.begin(), pages.end()));
}
BENCHMARK(HeldPageDownBytes)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace lexorva

BENCHMARK_MAIN();
