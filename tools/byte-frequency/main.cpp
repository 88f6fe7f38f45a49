// lexorva-byte-frequency OUT.cpp: counts the bytes of the demo library's
// texts and writes how often each code page 850 byte occurs, and how often
// each pair of folded letters stands at each distance, as the tables the
// full-text search picks the rarest bytes of each word by. They are kept as
// textscan/byte_frequency.cpp, which tools/regenerate-sources rewrites.

#include <cstdint>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "demo/library_text.h"
#include "demo/library_writer.h"
#include "textscan/byte_frequency.h"
#include "textscan/folding.h"

namespace {

using namespace lexorva;

// Pairs are counted on the start of every text, so that every pack's
// wording is in the sample and the count is quick in every build type.
constexpr std::size_t kPairSampleBytes = 16 << 10;

struct Counts {
  std::uint64_t bytes[256] = {};
  std::uint64_t total = 0;
  std::vector<std::uint64_t> pairs = std::vector<std::uint64_t>(kPairDistances * kPairSymbols * kPairSymbols);
  std::uint64_t pairPositions = 0;
};

void CountPairs(const std::string& text, Counts& counts) {
  std::vector<int> symbols(text.size());
  for (std::size_t p = 0; p < text.size(); ++p) {
    symbols[p] = PairSymbol(kTextFold[static_cast<unsigned char>(text[p])]);
  }
  for (std::size_t p = 0; p < symbols.size(); ++p) {
    for (int d = 1; d <= kPairDistances && p + static_cast<std::size_t>(d) < symbols.size(); ++d) {
      ++counts.pairs[(static_cast<std::size_t>(d - 1) * kPairSymbols + static_cast<std::size_t>(symbols[p])) * kPairSymbols +
                     static_cast<std::size_t>(symbols[p + static_cast<std::size_t>(d)])];
    }
  }
  counts.pairPositions += text.size();
}

Counts CountLibrary() {
  const Catalogue catalogue = LoadCatalogue(EmbeddedCatalogueResource());
  Counts counts;
  for (const LibraryFile& file : LibraryFiles(catalogue)) {
    const ListEntry& entry = catalogue.Entry(file.pack == 0 ? 1 : file.pack, file.row);
    // The prose without the demo notice: the notice, the same in every text,
    // says nothing of how the provisions' words are spelt.
    const std::string text = ProvisionProse(entry, file.pack, file.row);
    for (const char c : text) ++counts.bytes[static_cast<unsigned char>(c)];
    counts.total += text.size();
    CountPairs(text.substr(0, kPairSampleBytes), counts);
  }
  return counts;
}

std::string Share(std::uint64_t count, std::uint64_t total, std::uint64_t scale) {
  const std::uint64_t share = total == 0 ? 0 : count * scale / total;
  return std::to_string(share == 0 ? 1 : share);
}

std::string TableSource(const Counts& counts) {
  std::string source =
      "// Written by lexorva-byte-frequency from the demo library; do not edit.\n"
      "#include \"textscan/byte_frequency.h\"\n\n"
      "namespace lexorva {\n\n"
      "const std::array<std::uint32_t, 256> kTextByteFrequency = {\n";
  for (int byte = 0; byte < 256; ++byte) {
    source += "    " + Share(counts.bytes[byte], counts.total, 1'000'000) + ",  // " + std::to_string(byte) + "\n";
  }
  source += "};\n\nconst PairTable kPairFrequency = {{\n";
  for (int d = 0; d < kPairDistances; ++d) {
    source += "  {{  // " + std::to_string(d + 1) + "\n";
    for (int first = 0; first < kPairSymbols; ++first) {
      source += "    {";
      for (int second = 0; second < kPairSymbols; ++second) {
        const std::size_t at = (static_cast<std::size_t>(d) * kPairSymbols + static_cast<std::size_t>(first)) * kPairSymbols +
                               static_cast<std::size_t>(second);
        source += Share(counts.pairs[at], counts.pairPositions, 1'000'000'000) + ",";
      }
      source += "},\n";
    }
    source += "  }},\n";
  }
  return source + "}};\n\n}  // namespace lexorva\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: lexorva-byte-frequency OUT.cpp\n";
    return 2;
  }
  std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
  out << TableSource(CountLibrary());
  out.close();
  if (!out) {
    std::cerr << "lexorva-byte-frequency: cannot write " << argv[1] << "\n";
    return 1;
  }
  return 0;
}
