// The viewer's texts at their extremes. Drawing a page of megabyte lines
// scrolled sideways: only a scan for tabs grows with the column shown, not
// the drawing (goal: a few milliseconds per page at most, at any column).
// Indexing a text of nothing but line ends, the most lines a text of its size
// can have (goal: under 10 ns a line, so that the largest text the viewer
// takes, 64 MB of them, opens in well under a second; prose for comparison).
// Opening a text of UTF-8 prose, which is converted first.
// Run build/bin/lexorva-bench-viewer-screen.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/system/clock.h"
#include "platform/terminal/display.h"
#include "platform/vga/nearest_cp850.h"
#include "programs/vuv/text_encoding.h"
#include "programs/vuv/viewer_screen.h"

namespace lexorva {
namespace {

// 30 lines of a megabyte each, no tab, as a text file with one paragraph a line.
const TextDocument& MegabyteLines() {
  static const TextDocument document = [] {
    std::string text;
    for (int line = 0; line < 30; ++line) text += std::string(1u << 20, 'a') + "\r\n";
    return TextDocument(std::move(text));
  }();
  return document;
}

void DrawPageScrolledTo(benchmark::State& state) {
  const TextDocument& document = MegabyteLines();
  VideoBuffer buffer;
  NullDisplay display;
  RecordingClock clock;
  Screen screen(buffer, clock, display);
  const auto left = static_cast<std::size_t>(state.range(0));
  for (auto _ : state) {
    DrawViewerPage(screen, {document, "1.1", 0, left, std::nullopt});
    benchmark::DoNotOptimize(buffer.Bytes());
  }
}
BENCHMARK(DrawPageScrolledTo)->Arg(0)->Arg(1 << 19)->Arg((1 << 20) - 40)->Unit(benchmark::kMicrosecond);

// 16 MB of empty lines, each ended by `lineEnd`.
void IndexLinesOfLineEnds(benchmark::State& state, std::string_view lineEnd) {
  std::string text;
  while (text.size() < (16u << 20)) text += lineEnd;
  for (auto _ : state) {
    std::string copy = text;
    const TextDocument document(std::move(copy));
    benchmark::DoNotOptimize(document.LineCount());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK_CAPTURE(IndexLinesOfLineEnds, LF, "\n")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(IndexLinesOfLineEnds, CRLF, "\r\n")->Unit(benchmark::kMillisecond);

// 16 MB of prose lines of about 64 bytes, for comparison.
void IndexLinesOfProse(benchmark::State& state) {
  std::string text;
  while (text.size() < (16u << 20)) text += "Art. 12. La ley regula el procedimiento de las notificaciones.\r\n";
  for (auto _ : state) {
    std::string copy = text;
    const TextDocument document(std::move(copy));
    benchmark::DoNotOptimize(document.LineCount());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(IndexLinesOfProse)->Unit(benchmark::kMillisecond);

// 16 MB of UTF-8 prose, two accented letters a line, opened as the viewer
// opens it: checked to be UTF-8, converted to code page 850 and indexed.
// Goal: under 20 ns a byte here, so that a 50 MB text opens in about a
// second even in a build without optimisation or with sanitizers, which is
// tens of times slower (measure it there too: the plain ASCII between the
// letters is copied in runs and the letters come from a table).
void OpenUtf8Prose(benchmark::State& state) {
  std::string text;
  while (text.size() < (16u << 20)) text += "Artículo 12. La ley regula la notificación de los actos.\r\n";
  for (auto _ : state) {
    std::string converted = IsUtf8BeyondAscii(text) ? AsCp850(text) : text;
    const TextDocument document(std::move(converted));
    benchmark::DoNotOptimize(document.LineCount());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(OpenUtf8Prose)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lexorva

BENCHMARK_MAIN();
