// The parts of a 5 MB text in the viewer: a civil code of invented prose
// with 2,000 articles under books, titles and chapters, references in its
// paragraphs, then its dispositions. Goals: every heading found in under
// 20 ms (once, when a key first needs them); A to the last article in under
// 5 ms after that; opening the text reads no more than the headings down to
// its first line (the top row's name).

#include <benchmark/benchmark.h>

#include <string>

#include "platform/terminal/keyboard.h"
#include "programs/vuv/article_query.h"
#include "programs/vuv/text_headings.h"
#include "programs/vuv/text_references.h"
#include "programs/vuv/viewer.h"
#include "platform/system/clock.h"
#include "platform/terminal/display.h"
#include "screen/primitives.h"

namespace lexorva {
namespace {

constexpr int kArticles = 2000;
constexpr std::size_t kTextBytes = 5u << 20;

// About 2.6 KB an article, lines of up to 78 columns, as the importer lays them out.
std::string CivilCode() {
  const std::string paragraph =
      "1. Las obligaciones nacen de la ley, de los contratos y cuasi contratos, y de\r\n"
      "los actos y omisiones ilicitos o en que intervenga cualquier genero de culpa\r\n"
      "o negligencia, en los terminos que establece el articulo 1089 y los demas\r\n"
      "preceptos de este Codigo, sin perjuicio de lo dispuesto en la Ley 40/2015.\r\n";
  std::string text = "  Real Decreto de 24 de julio de 1889, texto de prueba del Codigo Civil.\r\n\r\n";
  for (int n = 1; n <= kArticles; ++n) {
    if (n % 400 == 1) text += "\r\n                              LIBRO " + std::to_string(n / 400 + 1) + "\r\n\r\n";
    if (n % 100 == 1) text += "                              T\xD6TULO " + std::to_string(n / 100 + 1) + "\r\n\r\n";
    if (n % 20 == 1) text += "                             CAP\xD6TULO " + std::to_string(n / 20 + 1) + "\r\n\r\n";
    text += "Art\xA1" "culo " + std::to_string(n) + ".\r\n\r\n";
    for (int i = 0; i < 8; ++i) text += paragraph;
    text += "\r\n";
  }
  text += "DISPOSICIONES ADICIONALES\r\n\r\nPrimera.\r\n\r\n" + paragraph + "\r\nDISPOSICIONES TRANSITORIAS\r\n\r\n";
  while (text.size() < kTextBytes) text += "Primera.\r\n\r\n" + paragraph + "\r\n";
  return text;
}

const TextDocument& Code() {
  static const TextDocument document(CivilCode());
  return document;
}

// The worst a text can do: every line starts a paragraph with a heading's
// word, so every one is read as a heading could be, and none is one.
const TextDocument& AllNearMisses() {
  static const TextDocument document = [] {
    std::string text;
    while (text.size() < kTextBytes) {
      text += "Art\xA1" "culo 13 de la Ley 40/2015, que no es el t\xA1tulo de ninguna parte.\r\n\r\n";
      text += "DISPOSICI\xE0N ADICIONAL de la que hablan los textos, tampoco una.\r\n\r\n";
    }
    return TextDocument(std::move(text));
  }();
  return document;
}

void FindEveryHeading(benchmark::State& state) {
  const TextDocument& document = state.range(0) == 0 ? Code() : AllNearMisses();
  std::size_t found = 0;
  for (auto _ : state) {
    const std::vector<Heading> headings = FindHeadings(document);
    found = headings.size();
    benchmark::DoNotOptimize(headings.data());
  }
  state.SetLabel(state.range(0) == 0 ? "civil code, 2,000 articles" : "every line a near miss");
  state.counters["headings"] = static_cast<double>(found);
  state.counters["MB"] = static_cast<double>(document.Text().size()) / (1 << 20);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * document.Text().size()));
}
BENCHMARK(FindEveryHeading)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

// What the typed text becomes and the heading it names, the headings found.
void GoToLastArticle(benchmark::State& state) {
  const std::vector<Heading> headings = FindHeadings(Code());
  for (auto _ : state) {
    const auto query = ParseArticleQuery("art. 2000");
    const auto found = FindHeading(headings, *query);
    if (!found || headings[*found].number != kArticles) state.SkipWithError("article 2000 not found");
    benchmark::DoNotOptimize(found);
  }
}
BENCHMARK(GoToLastArticle)->Unit(benchmark::kMicrosecond);

// The viewer itself: A, the typed number, ENTER, the page drawn there, and
// ESC, on a text just opened: this first A also finds the headings.
void ViewerGoesToLastArticle(benchmark::State& state) {
  for (auto _ : state) {
    VideoBuffer buffer;
    RecordingClock clock;
    RecordingDisplay display;
    Screen screen(buffer, clock, display);
    ScriptedKeyboard keyboard{'a', '2', '0', '0', '0', kKeyEnter, kKeyEscape};
    ViewText(screen, keyboard, Code(), "4.9");
    if (buffer.Character(2, 1) != 'A') state.SkipWithError("not on the article's heading");
  }
}
BENCHMARK(ViewerGoesToLastArticle)->Unit(benchmark::kMillisecond);

// Opening: the top row needs the headings down to the first line only.
void HeadingOfTheFirstPage(benchmark::State& state) {
  for (auto _ : state) {
    HeadingIndex index(Code());
    benchmark::DoNotOptimize(index.At(0));
  }
}
BENCHMARK(HeadingOfTheFirstPage)->Unit(benchmark::kMicrosecond);

// R: the references of one page of 23 lines.
void ReferencesOfAPage(benchmark::State& state) {
  const std::size_t middle = Code().LineCount() / 2;
  std::size_t found = 0;
  for (auto _ : state) {
    const auto references = FindReferences(Code(), middle, 23);
    found = references.size();
    benchmark::DoNotOptimize(references.data());
  }
  state.counters["references"] = static_cast<double>(found);
}
BENCHMARK(ReferencesOfAPage)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lexorva

BENCHMARK_MAIN();
