// lexorva-byte-frequency OUT.cpp: build step. Counts the bytes of the demo
// library's texts and writes how often each code page 850 byte occurs, in
// parts per million (at least 1), as the table the full-text search picks
// the rarest bytes of each word by.

#include <array>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <string>

#include "tools/library/library_text.h"
#include "tools/library/library_writer.h"

namespace {

using Counts = std::array<std::uint64_t, 256>;

Counts CountLibraryBytes() {
  const lexorva::Catalogue catalogue = lexorva::LoadCatalogue(lexorva::EmbeddedCatalogueResource());
  Counts counts{};
  for (const lexorva::tools::LibraryFile& file : lexorva::tools::LibraryFiles(catalogue)) {
    const lexorva::ListEntry& entry = catalogue.Entry(file.pack == 0 ? 1 : file.pack, file.row);
    for (const char c : lexorva::tools::ProvisionText(entry, file.pack, file.row)) {
      ++counts[static_cast<unsigned char>(c)];
    }
  }
  return counts;
}

std::string TableSource(const Counts& counts) {
  std::uint64_t total = 0;
  for (const std::uint64_t count : counts) total += count;
  std::string source =
      "// Written by lexorva-byte-frequency from the demo library; do not edit.\n"
      "#include \"search/byte_frequency.h\"\n\n"
      "namespace lexorva {\n\n"
      "const std::array<std::uint32_t, 256> kTextByteFrequency = {\n";
  for (std::size_t byte = 0; byte < counts.size(); ++byte) {
    const std::uint64_t perMillion = total == 0 ? 1 : counts[byte] * 1'000'000 / total;
    source += "    " + std::to_string(perMillion == 0 ? 1 : perMillion) + ",  // " + std::to_string(byte) + "\n";
  }
  return source + "};\n\n}  // namespace lexorva\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: lexorva-byte-frequency OUT.cpp\n";
    return 2;
  }
  std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
  out << TableSource(CountLibraryBytes());
  out.close();
  if (!out) {
    std::cerr << "lexorva-byte-frequency: cannot write " << argv[1] << "\n";
    return 1;
  }
  return 0;
}
