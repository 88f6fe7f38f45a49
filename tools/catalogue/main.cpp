// lexorva-catalogue-resource OUTPUT.cpp PACK1 .. PACK9
// Checks the catalogue source and writes it as an embedded resource, the
// data/catalogue_resource.cpp that tools/regenerate-sources keeps up to date.

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include "tools/catalogue/catalogue_source.h"

int main(int argc, char** argv) {
  using lexorva::tools::SourceFile;
  if (argc != 11) {
    std::cerr << "usage: lexorva-catalogue-resource OUTPUT.cpp PACK1 ... PACK9\n";
    return 2;
  }
  std::vector<SourceFile> packs;
  for (int i = 2; i < argc; ++i) {
    std::ifstream in(argv[i], std::ios::binary);
    if (!in) {
      std::cerr << argv[i] << ": cannot be read\n";
      return 1;
    }
    std::ostringstream contents;
    contents << in.rdbuf();
    packs.push_back({argv[i], contents.str()});
  }
  const auto build = lexorva::tools::BuildCatalogueResource(packs);
  if (build.error) {
    std::cerr << *build.error << "\n";
    return 1;
  }
  std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
  out << lexorva::tools::EmbeddingSource(build.resource);
  if (!out.flush()) {
    std::cerr << argv[1] << ": cannot be written\n";
    std::remove(argv[1]);
    return 1;
  }
  return 0;
}
