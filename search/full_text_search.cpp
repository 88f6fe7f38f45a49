#include "search/full_text_search.h"

#include <cmath>

#include "platform/error/runtime_failure.h"
#include "screen/colours.h"
#include "screen/number_text.h"
#include "search/result_box.h"
#include "search/search_box.h"
#include "textscan/read_ahead.h"

namespace lexorva {

namespace {

constexpr char kBarGround = '\xB0';  // light shade
constexpr char kBarBlock = '\xDB';   // full block
constexpr int kBarCells = 48;        // the 49th cell of the ground is never reached

void ShowSearchingMessage(Screen& screen, int wordCount) {
  const std::string message = wordCount >= 2 ? "Buscando textos con estas " + NumberText(wordCount) + " cadenas..."
                                             : "Buscando disposiciones con esta cadena...";
  PrintOnSearchBox(screen, kYellow, 11, 20, message);
}

// Grows by 48 / (texts) cells a text; the bar shows the running total rounded
// to the nearest cell, halves to the even one, before the step is added.
class ProgressBar {
 public:
  ProgressBar(Screen& screen, std::size_t texts) : screen_(screen), step_(kBarCells / static_cast<double>(texts)) {
    PrintOnSearchBox(screen_, kWhite, 17, 16, std::string(kBarCells + 1, kBarGround));
  }

  void Advance() {
    const auto cells = static_cast<std::size_t>(std::nearbyint(total_));
    PrintOnSearchBox(screen_, kWhite, 17, 16, std::string(cells, kBarBlock));
    total_ += step_;
  }

 private:
  Screen& screen_;
  double step_;
  double total_ = 0;
};

struct ScanCount {
  int read = 0;
  int found = 0;
  bool cancelled = false;
};

// Reads every listed text in turn (read ahead by the workers, handed out in
// the list's order), the keyboard looked at for keys once after each. Every
// worker is stopped and joined before the report's last line is written.
ScanCount ScanTexts(SearchContext& c, int pack, const std::vector<ListedText>& texts, ResultReport& report) {
  ProgressBar bar(c.devices.screen, texts.size());
  ReadAhead readAhead(c.devices.files, texts, c.state.searchStrings, c.state.readAheadThreads);
  // A signal or a terminal gone is acted on within a block of a huge text;
  // ESC waits for the text's end.
  const TextScan::StopCheck check = [&keyboard = c.devices.keyboard] { keyboard.ThrowIfProgramEnding(); };
  ScanCount count;
  for (const ListedText& text : texts) {
    bar.Advance();
    c.devices.screen.Present();
    if (readAhead.NextHoldsEveryWord(check)) {
      report.WriteFound(c.catalogue.Entry(pack, text.entry).text);
      ++count.found;
    }
    if (c.devices.keyboard.Poll() == kKeyEscape) {
      readAhead.Stop();
      report.WriteCancelled();
      count.cancelled = true;
      return count;
    }
  }
  readAhead.Stop();
  report.WriteTotal(count.found);
  return count;
}

// The report is closed again, and its lock let go, before the result box
// waits for its key. The lock covers the list file too, which is just as
// much one per home folder. The texts are listed before the last report is
// replaced, so that a listing that fails (a full disk, a folder in the list
// file's place) leaves it as it was.
ScanCount WriteReport(SearchContext& c, int pack) {
  ResultReport report(c.devices.files);
  try {
    const std::vector<ListedText> texts = BuildFileList(c.devices.files, pack, c.catalogue.LastRow(pack));
    ShowSearchingMessage(c.devices.screen, c.state.searchStrings.count);
    report.WriteHeader({c.startDate, c.devices.clock.MillisecondsSinceMidnight(), pack, c.state.searchStrings});
    ScanCount count = ScanTexts(c, pack, texts, report);
    count.read = static_cast<int>(texts.size());
    return count;
  } catch (const ProgramEnding&) {
    report.WriteStopped();
    throw;
  } catch (...) {
    report.WriteInterrupted();
    throw;
  }
}

}  // namespace

NextStep FullTextSearch(SearchContext& c, int pack) {
  const ScanCount count = WriteReport(c, pack);
  if (count.cancelled) return NextStep::RedrawPage();
  return ShowResultBox(c.devices.screen, c.devices.keyboard, count.read, count.found);
}

}  // namespace lexorva
