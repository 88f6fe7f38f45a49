// Drawing a page of megabyte lines scrolled sideways. Only a scan for tabs
// grows with the column shown, not the drawing (goal: a few milliseconds per
// page at most, at any column). Run build/bin/lexorva-bench-viewer-screen.

#include <benchmark/benchmark.h>

#include <string>

#include "platform/clock.h"
#include "platform/display.h"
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

}  // namespace
}  // namespace lexorva

BENCHMARK_MAIN();
