// libFuzzer: random bytes as the service's search answer and as the cache's
// index, the two JSON texts the importer reads. Neither may crash, and every
// hit kept carries an identifier of the bulletin's form, since it names a
// file of the cache.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <unistd.h>

#include "download/bulletin_cache.h"
#include "download/bulletin_service.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto hits = lexorva::ReadSearchAnswer(text);
  if (const auto* list = std::get_if<std::vector<lexorva::ServiceHit>>(&hits)) {
    for (const auto& hit : *list) {
      if (!lexorva::IsBulletinIdentifier(hit.metadata.identifier)) std::abort();
    }
  }
  // One folder for the run, removed when it ends.
  static const struct Folder {
    Folder() : path(std::filesystem::temp_directory_path() / ("lexorva-search-answer-fuzz-" + std::to_string(::getpid()))) {
      std::filesystem::create_directories(path);
    }
    ~Folder() {
      std::error_code ignored;
      std::filesystem::remove_all(path, ignored);
    }
    std::filesystem::path path;
  } run;
  const std::filesystem::path& folder = run.path;
  std::ofstream(folder / "indice.json", std::ios::binary | std::ios::trunc) << text;
  lexorva::BulletinCache cache(folder);
  if (cache.Open()) std::abort();  // an index that does not read starts anew, never fails
  if (const auto identifier = cache.IdentifierOf("10.1"); identifier && !lexorva::IsBulletinIdentifier(*identifier)) {
    std::abort();
  }
  return 0;
}
