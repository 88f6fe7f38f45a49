// Printing the longest provision of the catalogue (244 pages, about a
// megabyte of demo text) from its file on disk to the file printer and to the
// fault-injecting printer: the time and the bytes per second. Goal: well
// under a second for the file printer. Each run also checks that an ESC
// typed while a line prints stops the printout right after that line.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

#include "demo/library_text.h"
#include "platform/printer/fault_printer.h"
#include "platform/printer/file_printer.h"
#include "platform/signals/end_request.h"
#include "print/print_entry.h"

namespace lexorva {
namespace {

namespace fs = std::filesystem;

constexpr int kPack = 9;
constexpr int kEntry = 2;  // the 244 pages of the civil procedure act

// ENTER for the box, then ESC at the given poll (0: never).
class EscapeAtPoll final : public Keyboard {
 public:
  explicit EscapeAtPoll(int poll) : escapeAt_(poll) {}
  std::optional<KeyCode> Poll() override {
    if (!confirmed_) {
      confirmed_ = true;
      return kKeyEnter;
    }
    if (++polls_ == escapeAt_) return kKeyEscape;
    return std::nullopt;
  }
  void AwaitInput(unsigned) override {}

 private:
  bool confirmed_ = false;
  int polls_ = 0;
  int escapeAt_;
};

// The library's text in a directory of its own, made once, for all runs.
struct Library {
  Library() {
    fs::create_directories(directory);
    const ListEntry& entry = catalogue.Entry(kPack, kEntry);
    text = ProvisionText(entry, kPack, kEntry);
    std::ofstream(directory / EntryFileName(kPack, kEntry), std::ios::binary) << text;
    fs::current_path(directory);
  }
  ~Library() { fs::remove_all(directory); }

  Catalogue catalogue = LoadCatalogue(EmbeddedCatalogueResource());
  fs::path directory = fs::temp_directory_path() / ("lexorva-print-bench-" + std::to_string(std::random_device()()));
  std::string text;
};

Library& TheLibrary() {
  static Library library;
  return library;
}

void PrintOnce(Printer& printer, Keyboard& keyboard) {
  Library& library = TheLibrary();
  VideoBuffer buffer;
  SystemClock clock;
  NullDisplay display;  // the boxes cost nothing next to the printing
  Screen screen(buffer, clock, display);
  PosixFiles files(library.directory.string());
  RecordingRunner runner;  // printing starts no program
  Devices devices{screen, keyboard, runner, files, clock, printer};
  PrintContext context{devices, library.catalogue};
  printEntry(context, kPack, kEntry);
}

void ToTheFilePrinter(benchmark::State& state) {
  const std::string out = (TheLibrary().directory / "impresora").string();
  std::size_t bytes = 0;
  const SignalEndRequest ends;
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove(out);
    state.ResumeTiming();
    FilePrinter printer(out, ends);
    EscapeAtPoll keyboard(0);
    PrintOnce(printer, keyboard);
    bytes = fs::file_size(out);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes * state.iterations()));
  state.counters["printed_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(ToTheFilePrinter)->Unit(benchmark::kMillisecond);

void ToTheFaultInjectingPrinter(benchmark::State& state) {
  std::size_t bytes = 0;
  for (auto _ : state) {
    FaultInjectingPrinter printer;
    EscapeAtPoll keyboard(0);
    PrintOnce(printer, keyboard);
    bytes = printer.received.size();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes * state.iterations()));
  state.counters["printed_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(ToTheFaultInjectingPrinter)->Unit(benchmark::kMillisecond);

// ESC typed while line 1000 prints: the printer has the first 1000 lines.
void EscapeDuringPrinting(benchmark::State& state) {
  constexpr int kLines = 1000;
  const std::string& text = TheLibrary().text;
  std::size_t expected = 0;
  for (int line = 0; line < kLines; ++line) expected = text.find("\r\n", expected) + 2;
  for (auto _ : state) {
    FaultInjectingPrinter printer;
    EscapeAtPoll keyboard(kLines);
    PrintOnce(printer, keyboard);
    // The demo lines are under 80 characters, so the printer gets them as they are.
    if (printer.received != text.substr(0, expected)) state.SkipWithError("ESC was not seen right after its line");
  }
  state.counters["lines_printed"] = kLines;
}
BENCHMARK(EscapeDuringPrinting)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lexorva

BENCHMARK_MAIN();
