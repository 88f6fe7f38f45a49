// lexorva-library DIR
// Writes the demo library of provision texts for the built-in catalogue.

#include <iostream>

#include "demo/library_writer.h"

int main(int argc, char** argv) {
  const lexorva::Catalogue catalogue = lexorva::LoadCatalogue(lexorva::EmbeddedCatalogueResource());
  return lexorva::RunLibraryCommand({argv + 1, argv + argc}, catalogue, std::cout, std::cerr);
}
