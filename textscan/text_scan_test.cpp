#include "textscan/text_scan.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>

#include "platform/vga/cp850.h"
#include "textscan/folding.h"
#include "textscan/testing/found_line_by_line.h"
#include "tests/support/temp_folder.h"

namespace lexorva {
namespace {

using Words = std::array<std::string, kSearchStringCount>;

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
    case FoldedFinder::Method::Best:
      return "best";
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
  return scan.Scan(*files.OpenForReading("t"));
}

using testing::FoundLineByLine;

std::string Cp(std::string_view utf8) { return Utf8ToCp850(utf8).bytes; }

TEST(TextScan, FindsTextsThatHoldEveryWordEachWithinALine) {
  struct Case {
    const char* what;
    std::string text;
    Words words;
    bool found;
  };
  const std::string longLine(200'000, 'x');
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
  TextScan missing({"PENAL", "", ""});
  EXPECT_EQ(missing.Scan(*files.OpenForReading("t")), TextScan::Outcome::ReadError);
  EXPECT_EQ(missing.ReadError().code(), EIO) << "the cause, for the failure's message";
  EXPECT_EQ(missing.ReadError().file(), "t");
}

// A text that another program cuts short or lengthens while it is read: the
// scan reads what is there when it gets there, and never fails for it.
TEST(TextScan, ATextThatShrinksOrGrowsWhileItIsReadGivesACleanAnswer) {
  struct Case {
    const char* what;
    std::uintmax_t newSize;  // after the first block
    const char* appended;
    TextScan::Outcome outcome;
  };
  const Case cases[] = {
      {"cut to nothing", 0, "", TextScan::Outcome::NotFound},
      {"cut inside the first block", 100, "", TextScan::Outcome::NotFound},
      {"cut before the word", kScanBlock + 10, "", TextScan::Outcome::NotFound},
      {"grown by the word", 0, "MILITAR", TextScan::Outcome::Found},
  };
  const testing::TempFolder folder{"lexorva-shrinking-text"};
  const std::filesystem::path home = folder.path();
  const std::filesystem::path path = home / "t";
  for (const Case& c : cases) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << std::string(3 * kScanBlock, 'x')
                                                            << (*c.appended ? "" : "MILITAR");
    PosixFiles files(home.string());
    TextScan scan({"MILITAR", "", ""});
    bool changed = false;
    scan.CheckAfterEachBlock([&] {
      if (changed) return;
      changed = true;
      if (*c.appended) {
        std::ofstream(path, std::ios::binary | std::ios::app) << c.appended;
      } else {
        std::filesystem::resize_file(path, c.newSize);
      }
    });
    const Opened<InputFile> text = files.OpenForReading("c:\\t");
    ASSERT_TRUE(text) << c.what;
    EXPECT_EQ(scan.Scan(*text), c.outcome) << c.what;
  }
}

// A text that never ends, as a sparse file of many gigabytes seems to a reader.
class EndlessText final : public InputFile {
 public:
  ReadResult Read(char* buffer, std::size_t size) override {
    if (++reads > 100) {
      ADD_FAILURE() << "read on after the stop";
      return {};
    }
    std::memset(buffer, 'x', size);
    return {size, {}};
  }
  SystemError Seek(std::uint64_t) override { return SystemError(Operation::kSeek, "", ESPIPE); }
  int reads = 0;
};

TEST(TextScan, TheStopCheckRunsAfterEveryBlockAndStopsTheScanAtOnce) {
  struct Stopped {};
  EndlessText text;
  TextScan scan({"MILITAR", "", ""});
  int checks = 0;
  scan.CheckAfterEachBlock([&checks] {
    if (++checks == 3) throw Stopped{};
  });
  EXPECT_THROW(scan.Scan(text), Stopped);
  EXPECT_EQ(text.reads, 3);
}

// A method the processor lacks falls back to the next narrower, never to
// code that would stop the program with an illegal instruction.
TEST(FoldedFinder, RunsOnlyAMethodTheProcessorHas) {
  using Method = FoldedFinder::Method;
  struct Case {
    Method asked;
    bool (*supports)(Method);
    Method run;
  };
  const auto everything = [](Method) { return true; };
  const auto noAvx2 = [](Method m) { return m != Method::Avx2; };
  const auto portableOnly = [](Method m) { return m == Method::Portable || m == Method::Best; };
  const Case cases[] = {
      {Method::Best, everything, Method::Avx2},       {Method::Best, noAvx2, Method::Sse2},
      {Method::Best, portableOnly, Method::Portable}, {Method::Avx2, noAvx2, Method::Sse2},
      {Method::Avx2, portableOnly, Method::Portable}, {Method::Sse2, portableOnly, Method::Portable},
      {Method::Sse2, everything, Method::Sse2},       {Method::Portable, everything, Method::Portable},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FoldedFinder::Resolve(c.asked, c.supports), c.run) << MethodName(c.asked);
  }
  for (const Method asked : {Method::Best, Method::Portable, Method::Sse2, Method::Avx2}) {
    EXPECT_TRUE(FoldedFinder::Supports(FoldedFinder({"LEY"}, asked).method())) << MethodName(asked);
  }
}

// The bytes tested first are the word's rarest: a final A, O, E or S, which
// most Spanish words have, would let most positions through to the compare.
TEST(FoldedFinder, TestsTheRarestBytesOfEachWordFirst) {
  const std::vector<std::string> words = {"REGLAMENTO", "CONSTITUCION", "ADMINISTRATIVOS"};
  const FoldedFinder finder(words);
  for (std::size_t k = 0; k < words.size(); ++k) {
    const auto [first, second] = finder.RareBytesOf(k);
    EXPECT_LT(first, second) << words[k];
    for (const std::size_t at : {first, second}) {
      EXPECT_EQ(std::string("AEOSNI").find(words[k][at]), std::string::npos) << words[k] << " at " << at;
    }
  }
}

// Letters rare one by one can be common together: the M and P side by side
// of COMPETENTE (cumplimiento, competencia) and the T and L two apart of
// ASTILLEROS (the TITULO of every law) are not the pair tested.
TEST(FoldedFinder, TestsAPairThatIsRareTogether) {
  const std::pair<const char*, std::pair<std::size_t, std::size_t>> cases[] = {
      {"COMPETENTE", {2, 3}},
      {"ASTILLEROS", {2, 4}},
  };
  for (const auto& [word, common] : cases) {
    EXPECT_NE(FoldedFinder({word}).RareBytesOf(0), common) << word;
  }
}

// Random texts and words for the scan to answer as the plain way does.
class RandomTexts {
 public:
  // Dense: few bytes, all folding onto each other, with line ends and byte
  // 26, so words occur everywhere and lines are short.
  std::string Dense() {
    std::string text(Number(0, 600), ' ');
    for (char& c : text) c = Pick(dense_);
    if (Number(0, 2) == 0) std::erase(text, '\x1A');
    return text;
  }

  // Sparse: a longer text of other letters with each word planted zero to
  // two times in any of the spellings that fold to it, near one another, so
  // that a word is found at one place only, often beside another, and any
  // place the scan skips changes the answer.
  std::string Sparse(const Words& words) {
    std::string text(Number(0, 1500), ' ');
    for (char& c : text) c = Number(0, 200) == 0 ? '\r' : Pick(filler_);
    const std::size_t spot = Number(0, text.size());
    for (const std::string& word : words) {
      for (std::size_t copies = Number(0, 2); copies > 0 && !word.empty(); --copies) {
        std::string spelt = word;
        for (char& c : spelt) c = Pick(Spellings(c));
        text.insert(std::min(text.size(), spot + Number(0, 40)), spelt);
      }
    }
    return text;
  }

  std::string Word(std::size_t longest) {
    std::string word(Number(1, longest), ' ');
    for (char& c : word) c = Pick(wordBytes_);
    return word;
  }

  std::size_t Number(std::size_t low, std::size_t high) {
    return std::uniform_int_distribution<std::size_t>(low, high)(random_);
  }

 private:
  char Pick(const std::string& from) { return from[Number(0, from.size() - 1)]; }

  static std::string Spellings(char folded) {
    std::string bytes;
    for (int byte = 0; byte < 256; ++byte) {
      if (kTextFold[static_cast<std::size_t>(byte)] == static_cast<std::uint8_t>(folded)) bytes += static_cast<char>(byte);
    }
    return bytes;
  }

  std::mt19937 random_{1998};
  const std::string dense_ = Cp("aAáeEéÉiIíoOóuUúüÜnñÑ") + "\r\r\n\n\x1A.-";
  const std::string filler_ = Cp("bcdfghjklmpqrstvxyzBCDFGHJKLMP ,.Íñ");
  const std::string wordBytes_ = TextFold(Cp("aeiouAEIOUnÑ"));
};

// Read in reads of any length into scan blocks of any size, for one, two and
// three words: the scan finds what the plain way finds.
TEST(TextScan, FindsWhatTheLineByLineFoldFinds) {
  RandomTexts random;
  const std::size_t scanBlocks[] = {1, 2, 31, 32, 33, 100, 1000, kScanBlock};
  for (std::size_t wordCount = 1; wordCount <= kSearchStringCount; ++wordCount) {
    for (const bool sparse : {false, true}) {
      int found = 0;
      const int rounds = 2000;
      for (int round = 0; round < rounds; ++round) {
        Words words;
        for (std::size_t k = 0; k < wordCount; ++k) {
          // The words take the slots in any order; a slot left over stays empty.
          words[(k + static_cast<std::size_t>(round)) % kSearchStringCount] =
              random.Word(sparse ? 8 : 4 - wordCount / 2);
        }
        const std::string text = sparse ? random.Sparse(words) : random.Dense();
        const std::size_t readBlock = random.Number(1, 400);
        const std::size_t scanBlock = scanBlocks[static_cast<std::size_t>(round) % std::size(scanBlocks)];
        const bool expected = FoundLineByLine(text, words);
        found += expected;
        for (const auto method : SupportedMethods()) {
          MemoryFiles files;
          files.files["t"] = text;
          files.readBlock = readBlock;
          TextScan scan(words, method, scanBlock);
          ASSERT_EQ(scan.Scan(*files.OpenForReading("t")) == TextScan::Outcome::Found, expected)
              << MethodName(method) << " reads of " << readBlock << " into blocks of " << scanBlock << " text "
              << ::testing::PrintToString(text) << " words " << ::testing::PrintToString(words);
        }
      }
      const std::string what = std::to_string(wordCount) + (sparse ? " sparse" : " dense");
      EXPECT_GT(found, rounds / 10) << what << ": the texts should match often enough to test both answers";
      EXPECT_LT(found, rounds * 9 / 10) << what;
    }
  }
}

}  // namespace
}  // namespace lexorva
