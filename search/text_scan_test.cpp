/*
 * Checks TextScan in three ways: against a table of texts with known answers, against readers that
 * fail or never end, and against FoundLineByLine, a plain search, on random texts. ScanText puts a
 * text into memory files and scans it with a chosen method and block size, so that the same text
 * can be cut at different places. The table and the random texts go through each supported method.
 */
#include "search/text_scan.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "platform/vga/cp850.h"
#include "search/folding.h"
#include "search/testing/found_line_by_line.h"

namespace lexorva {
namespace {

using Words = std::array<std::string, kSearchStringCount>;

// Asks FoldedFinder first, so that a method it does not support is left out of the runs instead of
// failing them.
std::vector<FoldedFinder::Method> SupportedMethods() {
  std::vector<FoldedFinder::Method> methods;
  for (const auto method : {FoldedFinder::Method::Portable, FoldedFinder::Method::Sse2, FoldedFinder::Method::Avx2}) {
    if (FoldedFinder::Supports(method)) methods.push_back(method);
  }
  return methods;
}

const char* MethodName(FoldedFinder::Method method) {
  switch (method) {
    case FoldedFinder::Method::Sse2:
      return "SSE2";
    case FoldedFinder::Method::Avx2:
      return "AVX2";
    default:
      return "portable";
  }
}

// Scans `text` read in blocks of at most `block` bytes.
TextScan::Outcome ScanText(const std::string& text, const Words& words, FoldedFinder::Method method,
                           std::size_t block = kScanBlock) {
  MemoryFiles files;
  files.files["t"] = text;
  files.readBlock = block;
  TextScan scan(words, method);
  // The opened file is a temporary that lives until the end of this statement, which is as long as
  // Scan needs it.
  return scan.Scan(*files.OpenForReading("t"));
}

using testing::FoundLineByLine;

// The texts are searched as code page 850 bytes, so test strings with accents have to be
// converted; plain ASCII ones are the same in both.
std::string Cp(std::string_view utf8) { return Utf8ToCp850(utf8).bytes; }

TEST(TextScan, FindsTextsThatHoldEveryWordEachWithinALine) {
  struct Case {
    const char* what;
    std::string text;
    Words words;
    bool found;
  };
  const std::string longLine(200'000, 'x');
  // The words are given in folded form, as capitals or through TextFold. In the case across two
  // blocks the dots leave room for three bytes, so the first block ends in MIL and the next starts
  // with ITAR. The binary text needs its length spelled out because it begins with a zero byte;
  // the 9 counts the literal's closing zero too.
  const Case cases[] = {
      {"one word", Cp("Ley de la carrera militar\r\n"), {"MIL", "", ""}, true},
      {"a word that is not there", "Ley de la carrera\r\n", {"MIL", "", ""}, false},
      {"words on different lines", Cp("el Código\r\nPenal Militar\r\n"), {"CODIGO", "PENAL", ""}, true},
      {"one word missing", "CODIGO\r\nCIVIL\r\n", {"CODIGO", "PENAL", ""}, false},
      {"a word cut by a line end", "MILI\r\nTAR\r\n", {"MILITAR", "", ""}, false},
      {"a word cut by a CR alone", "MILI\rTAR", {"MILITAR", "", ""}, false},
      {"Código written with its accent", Cp("Código"), {TextFold(Cp("código")), "", ""}, true},
      {"the capital Í keeps its accent", Cp("ARTÍCULO 5"), {TextFold("articulo"), "", ""}, false},
      {"régimen for the plain word", Cp("el régimen"), {"REGIMEN", "", ""}, true},
      {"régimen for the accented word", Cp("el régimen"), {TextFold(Cp("régimen")), "", ""}, true},
      {"ñ is not n", Cp("España"), {"ESPANA", "", ""}, false},
      {"no words: a text of one line", "texto", {"", "", ""}, true},
      {"no words: one empty line", "\r\n", {"", "", ""}, true},
      {"no words: an empty text", "", {"", "", ""}, false},
      {"no words: a text that ends at once", "\x1A texto", {"", "", ""}, false},
      {"byte 26 ends the text", "LEY\x1AMILITAR", {"MILITAR", "", ""}, false},
      {"before byte 26", "MILITAR\x1A", {"MILITAR", "", ""}, true},
      {"no final line end", "al final MILITAR", {"MILITAR", "", ""}, true},
      {"an LF alone stays in the line", "MIL\nITAR", {"MILITAR", "", ""}, false},
      {"a line longer than a block", longLine + "MILITAR" + longLine, {"MILITAR", "", ""}, true},
      {"a word across two blocks", std::string(kScanBlock - 3, '.') + "MILITAR", {"MILITAR", "", ""}, true},
      {"three words far apart", "ALFA" + longLine + "\r\nBETA" + longLine + "GAMMA", {"ALFA", "BETA", "GAMMA"}, true},
      {"a binary text", std::string("\0\xFF\x01MIL\x80\r", 9), {"MIL", "", ""}, true},
  };
  for (const auto method : SupportedMethods()) {
    for (const Case& c : cases) {
      const auto expected = c.found ? TextScan::Outcome::Found : TextScan::Outcome::NotFound;
      EXPECT_EQ(ScanText(c.text, c.words, method), expected) << c.what << " (" << MethodName(method) << ")";
      // The plain search must pass the same table, because the random test below takes its answers
      // as the expected ones.
      EXPECT_EQ(FoundLineByLine(c.text, c.words), c.found) << c.what << " (the plain way)";
    }
  }
}

TEST(TextScan, StopsReadingOnceEveryWordIsSeen) {
  MemoryFiles files;
  files.files["t"] = "MILITAR\r\n" + std::string(1 << 20, 'x');
  files.failingReads.insert("t");  // a second block would fail
  TextScan scan({"MIL", "", ""});
  EXPECT_EQ(scan.Scan(*files.OpenForReading("t")), TextScan::Outcome::Found);
  // The counterpart: PENAL is not in the first block, so the scan reads on and meets the failure.
  // That shows the Found above came without a second read.
  TextScan missing({"PENAL", "", ""});
  EXPECT_EQ(missing.Scan(*files.OpenForReading("t")), TextScan::Outcome::ReadError);
}

// A text that never ends, as a sparse file of many gigabytes seems to a reader.
class EndlessText final : public InputFile {
 public:
  std::ptrdiff_t Read(char* buffer, std::size_t size) override {
    // Keeps a scan that ignores the stop from running forever: the 101st read reports a failure
    // and returns 0, which Scan takes as the end of the text.
    if (++reads > 100) {
      ADD_FAILURE() << "read on after the stop";
      return 0;
    }
    std::memset(buffer, 'x', size);
    return static_cast<std::ptrdiff_t>(size);
  }
  bool Seek(std::uint64_t) override { return false; }
  int reads = 0;
};

TEST(TextScan, TheStopCheckRunsAfterEveryBlockAndStopsTheScanAtOnce) {
  struct Stopped {};
  EndlessText text;
  TextScan scan({"MILITAR", "", ""});
  int checks = 0;
  scan.CheckAfterEachBlock([&checks] {
    // Throwing is how a check stops a scan; the exception passes through Scan to the caller. The
    // check follows each read, so the third one leaves exactly three reads.
    if (++checks == 3) throw Stopped{};
  });
  EXPECT_THROW(scan.Scan(text), Stopped);
  EXPECT_EQ(text.reads, 3);
}

// Texts of bytes that fold onto each other, line ends and byte 26, cut into
// blocks anywhere: the scan finds what the plain way finds.
TEST(TextScan, FindsWhatTheLineByLineFoldFinds) {
  // Line ends are listed twice to make them more frequent. Of the 28 bytes one is byte 26.
  const std::string alphabet = Cp("aAáeEéÉiIíoOóuUúüÜnñÑ") + "\r\r\n\n\x1A.-";
  const std::string wordBytes = TextFold(Cp("aeiouAEIOUnÑ"));
  // A fixed seed, so that a failing round comes back on the next run.
  std::mt19937 random(1998);
  const auto pick = [&random](const std::string& from) {
    return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(random)];
  };
  int found = 0;
  for (int round = 0; round < 3000; ++round) {
    std::string text(std::uniform_int_distribution<int>(0, 300)(random), ' ');
    for (char& c : text) c = pick(alphabet);
    // With byte 26 at one in 28, a text would usually end after a few dozen bytes; a third of the
    // rounds go without it and are searched to their full length.
    if (round % 3 == 0) std::erase(text, '\x1A');
    Words words;
    for (std::string& word : words) {
      word.resize(std::uniform_int_distribution<int>(0, 3)(random));
      for (char& c : word) c = pick(wordBytes);
    }
    // From one byte per read, where a word is put together from the carried tail, to more than the
    // longest text of 300, which arrives in one read.
    const std::size_t block = std::uniform_int_distribution<std::size_t>(1, 400)(random);
    const bool expected = FoundLineByLine(text, words);
    found += expected;
    for (const auto method : SupportedMethods()) {
      ASSERT_EQ(ScanText(text, words, method, block) == TextScan::Outcome::Found, expected)
          << MethodName(method) << " block " << block << " text " << ::testing::PrintToString(text) << " words "
          << ::testing::PrintToString(words);
    }
  }
  // Between a tenth and nine tenths of the 3000 rounds must match; otherwise a scan that gave the
  // same answer each time could nearly pass.
  EXPECT_GT(found, 300) << "the random texts should match often enough to test both answers";
  EXPECT_LT(found, 2700);
}

}  // namespace
}  // namespace lexorva
