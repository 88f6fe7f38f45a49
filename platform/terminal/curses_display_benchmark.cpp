// What one frame costs the presenter: time per Present, and the bytes the
// terminal is sent (counter "bytes"), for the frames the program makes: an
// unchanged screen (a key loop polling), one changed cell (the list cursor,
// an input field), a row (a frame of the zoom animation), the whole screen
// (a new screen), and a DAC change (the viewer returning).

#include <benchmark/benchmark.h>

#include <functional>

#include "platform/terminal/curses_display.h"
#include "platform/terminal/testing/recording_terminal.h"

namespace lexorva {
namespace {

using testing::RecordingTerminal;

void MeasureFrames(benchmark::State& state, const char* terminalType,
                   const std::function<void(VideoBuffer&, int frame)>& change) {
  RecordingTerminal terminal(terminalType);
  TerminalDisplay display(terminal.screen(), GlyphSet::Unicode);
  VideoBuffer buffer;
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int column = 1; column <= kScreenColumns; ++column) {
      buffer.SetCharacter(row, column, static_cast<std::uint8_t>('A' + (row + column) % 26));
      buffer.SetAttribute(row, column, row % 2 == 0 ? 0x17 : 0x1F);
    }
  }
  display.Present(buffer);
  terminal.TakeOutput();
  int frame = 0;
  std::size_t bytes = 0;
  for (auto _ : state) {
    change(buffer, frame++);
    display.Present(buffer);
    bytes += terminal.TakeOutput().size();
  }
  state.counters["bytes"] = benchmark::Counter(static_cast<double>(bytes), benchmark::Counter::kAvgIterations);
}

void UnchangedFrame(benchmark::State& state) {
  MeasureFrames(state, "xterm-256color", [](VideoBuffer&, int) {});
}

void OneChangedCell(benchmark::State& state) {
  MeasureFrames(state, "xterm-256color", [](VideoBuffer& buffer, int frame) {
    buffer.SetAttribute(12, 40, frame % 2 == 0 ? 0x70 : 0x17);
  });
}

void OneChangedRow(benchmark::State& state) {
  MeasureFrames(state, "xterm-256color", [](VideoBuffer& buffer, int frame) {
    for (int column = 1; column <= kScreenColumns; ++column) buffer.SetAttribute(12, column, frame % 2 ? 0x70 : 0x4F);
  });
}

void WholeScreenChanged(benchmark::State& state, const char* terminalType) {
  MeasureFrames(state, terminalType, [](VideoBuffer& buffer, int frame) {
    for (int row = 1; row <= kScreenRows; ++row) {
      for (int column = 1; column <= kScreenColumns; ++column) {
        buffer.SetCharacter(row, column, static_cast<std::uint8_t>(0xB0 + (row + column + frame) % 4));
      }
    }
  });
}

void DacChange(benchmark::State& state) {
  MeasureFrames(state, "lexorva-test-direct", [](VideoBuffer& buffer, int frame) {
    buffer.dac[1] = frame % 2 == 0 ? DacColour{33, 33, 58} : kStandardDac[1];
  });
}

BENCHMARK(UnchangedFrame);
BENCHMARK(OneChangedCell);
BENCHMARK(OneChangedRow);
BENCHMARK_CAPTURE(WholeScreenChanged, indexed_256, "xterm-256color");
BENCHMARK_CAPTURE(WholeScreenChanged, direct_rgb, "lexorva-test-direct");
BENCHMARK(DacChange);

}  // namespace
}  // namespace lexorva

BENCHMARK_MAIN();
