// V in the viewer on an article of 40 versions, in an invented document of
// 200 articles (about 940 KB, as large as a long law): the versions listed
// from the cached document, read afresh, and one change shown marked.
// Goal: each under 50 ms. Run build/bin/lexorva-bench-versions.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/system/clock.h"
#include "platform/system/files.h"
#include "platform/terminal/display.h"
#include "platform/terminal/keyboard.h"
#include "programs/vuv/cached_versions.h"
#include "programs/vuv/list_screen.h"
#include "programs/vuv/testing/versioned_document.h"
#include "programs/vuv/version_texts.h"
#include "programs/vuv/viewer_screen.h"
#include "screen/keys.h"

namespace lexorva {
namespace {

using testing::InventedBlock;
using testing::InventedVersion;

constexpr char kIdentifier[] = "BOE-A-1978-90001";
constexpr int kArticles = 200;
constexpr int kChangedArticle = 100;
constexpr int kVersions = 40;

std::string Day(int year) { return std::to_string(year) + "0101"; }

// Five paragraphs of about 100 words; the changed article's wording gains a
// clause and loses another at each reform.
std::vector<std::string> Paragraphs(int article, int version) {
  std::vector<std::string> paragraphs = {"Artículo " + std::to_string(article) + "."};
  for (int p = 1; p <= 5; ++p) {
    std::string paragraph = std::to_string(p) + ". Los ciudadanos tienen el derecho y el deber de conocer la ley";
    for (int clause = 0; clause < 12; ++clause) {
      paragraph += (clause + p + version) % 7 == 0 ? ", salvo lo que disponga la reforma número " + std::to_string(version)
                                                   : ", en los términos que establezca la norma de desarrollo";
    }
    paragraphs.push_back(paragraph + ".");
  }
  return paragraphs;
}

std::vector<InventedBlock> Blocks() {
  std::vector<InventedBlock> blocks;
  for (int n = 1; n <= kArticles; ++n) {
    // Appended piece by piece: GCC 12 at -O3 takes a literal plus a temporary for an overlapping copy.
    std::string id(1, 'a'), heading("Artículo ");
    id.append(std::to_string(n));
    heading.append(std::to_string(n));
    InventedBlock block{std::move(id), std::move(heading), {}};
    const int versions = n == kChangedArticle ? kVersions : 1;
    for (int v = 0; v < versions; ++v) {
      const std::string norm = v == 0 ? kIdentifier : "BOE-A-" + std::to_string(1979 + v) + "-9" + std::to_string(v);
      block.versions.push_back({norm, Day(v == 0 ? 1978 : 1979 + v), Paragraphs(n, v)});
    }
    blocks.push_back(std::move(block));
  }
  return blocks;
}

struct VersionsFixture {
  VersionsFixture() : text(testing::InventedText(kIdentifier, Blocks())) {
    files.files[std::string("/cache/") + kIdentifier + ".xml"] = testing::InventedDocument(kIdentifier, Blocks());
    HeadingIndex headings(text);
    for (const Heading& heading : headings.All()) {
      if (heading.kind == HeadingKind::Article && heading.number == kChangedArticle) part = PartAt(headings, heading.line);
    }
  }
  MemoryFiles files;
  TextDocument text;
  std::optional<TextPart> part;
  VideoBuffer buffer;
  NullDisplay display;
  RecordingClock clock;
  Screen screen{buffer, clock, display};
};

// V: the document read and the article's versions found, listed and drawn.
void ListTheVersions(benchmark::State& state) {
  VersionsFixture f;
  for (auto _ : state) {
    CachedVersions versions(f.files, std::filesystem::path("/cache"));
    const VersionSource::Answer answer = versions.Find(f.text, &*f.part);
    const std::vector<VersionEntry> entries = VersionEntries(*answer.versions);
    ScriptedKeyboard keyboard{kKeyEscape};
    ChooseFromList(f.screen, keyboard, {"Art. 100: versiones", "", VersionRows(entries, kIdentifier), entries.size() - 1});
    benchmark::DoNotOptimize(f.buffer.Bytes());
    if (entries.size() != kVersions) state.SkipWithError("not every version was listed");
  }
  state.counters["document_kb"] = static_cast<double>(f.files.files.begin()->second.size()) / 1024;
}
BENCHMARK(ListTheVersions)->Unit(benchmark::kMillisecond);

// ENTER on the last version: its wording against the one before, marked, laid out and drawn.
void ShowOneChange(benchmark::State& state) {
  VersionsFixture f;
  CachedVersions versions(f.files, std::filesystem::path("/cache"));
  const VersionSource::Answer answer = versions.Find(f.text, &*f.part);
  const std::vector<VersionEntry> entries = VersionEntries(*answer.versions);
  for (auto _ : state) {
    const TextDocument change(ChangeText(*answer.versions, entries, entries.size() - 1));
    DrawViewerPage(f.screen, {change, "3.9", 0, 0, std::nullopt, {}, nullptr, false, {}, {}, true});
    benchmark::DoNotOptimize(f.buffer.Bytes());
  }
}
BENCHMARK(ShowOneChange)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lexorva

BENCHMARK_MAIN();
