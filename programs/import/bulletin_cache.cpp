#include "programs/import/bulletin_cache.h"

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "platform/error/error.h"
#include "platform/system/staged_file.h"
#include "programs/import/bulletin_service.h"

namespace lexorva::tools {

namespace {

using nlohmann::json;

constexpr std::string_view kIndex = "indice.json";

// One of the index's maps of strings; what is not a string is left out.
void ReadMap(const json& index, const char* name, std::map<std::string, std::string>& into) {
  const auto field = index.find(name);
  if (field == index.end() || !field->is_object()) return;
  for (const auto& [key, value] : field->items()) {
    if (value.is_string()) into[key] = value.get<std::string>();
  }
}

std::filesystem::path Absolute(const std::filesystem::path& path) {
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(path, error);
  return error ? path : absolute.lexically_normal();
}

}  // namespace

std::optional<std::filesystem::path> DefaultCacheFolder() {
  const char* cache = std::getenv("XDG_CACHE_HOME");
  if (cache != nullptr && cache[0] == '/') return std::filesystem::path(cache) / "lexorva" / "boletin";
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] != '\0') return std::filesystem::path(home) / ".cache" / "lexorva" / "boletin";
  return std::nullopt;
}

std::optional<std::string> BulletinCache::Open() {
  std::error_code error;
  std::filesystem::create_directories(folder_, error);
  if (error || !std::filesystem::is_directory(folder_, error)) {
    return "no se puede crear la carpeta de la caché " + folder_.string() + ": " +
           (error ? ErrnoWords(error.value()) : std::string("no es una carpeta"));
  }
  std::ifstream in(folder_ / kIndex, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const json index = json::parse(text, nullptr, false);
  if (index.is_discarded() || !index.is_object()) return std::nullopt;
  ReadMap(index, "identificadores", identifiers_);
  // An identifier names a file of the cache: one of another form is dropped,
  // and that row searched again.
  std::erase_if(identifiers_, [](const auto& entry) { return !IsBulletinIdentifier(entry.second); });
  ReadMap(index, "actualizados", updated_);
  if (const auto texts = index.find("textos"); texts != index.end() && texts->is_object()) {
    for (const auto& [path, stamp] : texts->items()) {
      if (stamp.is_array() && stamp.size() == 2 && stamp[0].is_number_unsigned() && stamp[1].is_number_integer()) {
        texts_[path] = {stamp[0].get<std::uintmax_t>(), stamp[1].get<std::int64_t>()};
      }
    }
  }
  return std::nullopt;
}

SystemError BulletinCache::Save() const {
  json texts = json::object();
  for (const auto& [path, stamp] : texts_) texts[path] = json::array({stamp.bytes, stamp.modified});
  const json index = {{"identificadores", identifiers_}, {"actualizados", updated_}, {"textos", texts}};
  return WriteStagedFile(folder_, kIndex, index.dump(1) + "\n");
}

bool BulletinCache::HasDocument(const std::string& identifier) const {
  std::error_code error;
  return std::filesystem::is_regular_file(DocumentPath(identifier), error);
}

std::optional<std::string> BulletinCache::IdentifierOf(const std::string& text) const {
  const auto found = identifiers_.find(text);
  if (found == identifiers_.end()) return std::nullopt;
  return found->second;
}

void BulletinCache::RememberIdentifier(const std::string& text, const std::string& identifier) {
  identifiers_[text] = identifier;
}

std::string BulletinCache::UpdatedOf(const std::string& identifier) const {
  const auto found = updated_.find(identifier);
  return found == updated_.end() ? std::string() : found->second;
}

void BulletinCache::RememberUpdated(const std::string& identifier, const std::string& updated) {
  updated_[identifier] = updated;
}

std::optional<BulletinCache::TextStamp> BulletinCache::StampOf(const std::filesystem::path& text) {
  struct stat status {};
  if (::stat(text.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
  return TextStamp{static_cast<std::uintmax_t>(status.st_size),
                   static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1'000'000'000 + status.st_mtim.tv_nsec};
}

void BulletinCache::RememberText(const std::filesystem::path& text) {
  if (const auto stamp = StampOf(text)) texts_[Absolute(text).string()] = *stamp;
}

bool BulletinCache::IsImportedText(const std::filesystem::path& text) const {
  const auto found = texts_.find(Absolute(text).string());
  return found != texts_.end() && StampOf(text) == found->second;
}

}  // namespace lexorva::tools
