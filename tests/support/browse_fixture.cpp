#include "tests/support/browse_fixture.h"

namespace lexorva::testing {

Catalogue FixtureCatalogue(const std::array<int, 9>& lastRows) {
  std::string resource;
  for (int pack = 1; pack <= 9; ++pack) {
    for (int row = 0; row <= lastRows[pack - 1]; ++row) {
      std::string text = "pack " + std::to_string(pack) + " row " + std::to_string(row);
      text.resize(76, ' ');
      resource += "\"" + text + "\",1\r";
    }
    resource += "\"fin\",1\r";
  }
  return LoadCatalogue(resource + "\x1A");
}

}  // namespace lexorva::testing
