// libFuzzer target: any resource either loads or is refused with one
// CatalogueFormatError; a catalogue that loads has every row of every pack
// from 0 to its lastRow + 1 (the end marker) and nothing beyond.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "data/catalogue.h"
#include "platform/error/runtime_failure.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view resource(reinterpret_cast<const char*>(data), size);
  try {
    const lexorva::Catalogue catalogue = lexorva::LoadCatalogue(resource);
    for (int pack = 1; pack <= lexorva::kPackCount; ++pack) {
      const int lastRow = catalogue.LastRow(pack);
      if (lastRow < 0 || lastRow + 1 >= lexorva::kPackSlots) std::abort();
      for (int row = 0; row <= lastRow + 1; ++row) {
        if (catalogue.Entry(pack, row).pages < 0) std::abort();
      }
      try {
        catalogue.Entry(pack, lastRow + 2);
        std::abort();
      } catch (const lexorva::RuntimeFailure&) {
      }
    }
  } catch (const lexorva::CatalogueFormatError&) {
  }
  return 0;
}
