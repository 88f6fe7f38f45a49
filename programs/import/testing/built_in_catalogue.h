#pragma once
// For tests: the catalogue built into the program, loaded once.

#include "data/catalogue.h"

namespace lexorva {

inline const Catalogue& RealCatalogue() {
  static const Catalogue catalogue = LoadCatalogue(EmbeddedCatalogueResource());
  return catalogue;
}

}  // namespace lexorva
