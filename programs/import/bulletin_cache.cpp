/*
 * Keeps what the importer already knows between runs: downloaded documents as files of one folder,
 * and beside them a JSON index held in memory as three maps. Open makes the folder and fills the
 * maps, the Remember methods change them in memory alone, and Save writes the whole index back.
 * Imported texts are recognised by a key computed from their bytes, so neither their path nor
 * their modification time matters once they are recorded.
 */
#include "programs/import/bulletin_cache.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>
#include <nlohmann/json.hpp>

#include "platform/error/error.h"
#include "platform/system/staged_file.h"
#include "programs/import/bulletin_service.h"

namespace lexorva::tools {

namespace {

using nlohmann::json;

constexpr std::string_view kIndex = "indice.json";
constexpr std::uintmax_t kLargestText = std::uintmax_t{64} << 20;  // the viewer shows no more

// One of the index's maps of strings; what is not a string is left out.
void ReadMap(const json& index, const char* name, std::map<std::string, std::string>& into) {
  // A missing field, or one that is not an object, leaves the map as it was, so a damaged index
  // costs new searches and not the run.
  const auto field = index.find(name);
  if (field == index.end() || !field->is_object()) return;
  for (const auto& [key, value] : field->items()) {
    if (value.is_string()) into[key] = value.get<std::string>();
  }
}

struct TextStamp {
  std::uintmax_t bytes = 0;
  std::int64_t modified = 0;  // nanoseconds since the epoch
  bool operator==(const TextStamp&) const = default;
};

// Gives nothing for a path that cannot be examined or is not a regular file; stat follows symbolic
// links, so a link to a file has the stamp of its target.
std::optional<TextStamp> StampOf(const std::filesystem::path& text) {
  struct stat status {};
  if (::stat(text.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
  // Seconds and nanoseconds become one number: 2 s and 5 ns give 2,000,000,005.
  return TextStamp{static_cast<std::uintmax_t>(status.st_size),
                   static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1'000'000'000 + status.st_mtim.tv_nsec};
}

// The index of an earlier version named texts by their path, size and
// modification time: those still as they were are known by what they hold.
std::vector<std::string> KeysOfOldTexts(const json& texts) {
  std::vector<std::string> keys;
  for (const auto& [path, stamp] : texts.items()) {
    // The shape is checked before the values are read, because get throws on a value of another
    // type. One bad entry is skipped and the rest still count.
    if (!stamp.is_array() || stamp.size() != 2 || !stamp[0].is_number_unsigned() || !stamp[1].is_number_integer()) {
      continue;
    }
    const TextStamp known{stamp[0].get<std::uintmax_t>(), stamp[1].get<std::int64_t>()};
    if (StampOf(path) != known) continue;  // changed since, or gone: not the import's any more
    if (std::string key = BulletinCache::ContentKey(path); !key.empty()) keys.push_back(std::move(key));
  }
  return keys;
}

}  // namespace

// A relative XDG_CACHE_HOME is ignored, as the result would depend on the current folder. With
// only HOME=/home/u set the folder is /home/u/.cache/lexorva/boletin; with neither variable usable
// there is none.
std::optional<std::filesystem::path> DefaultCacheFolder() {
  const char* cache = std::getenv("XDG_CACHE_HOME");
  if (cache != nullptr && cache[0] == '/') return std::filesystem::path(cache) / "lexorva" / "boletin";
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] != '\0') return std::filesystem::path(home) / ".cache" / "lexorva" / "boletin";
  return std::nullopt;
}

// Returns the words of the failure, or nothing when the cache can be used. Only the folder can
// make it fail: an index that is missing or unreadable as JSON leaves the maps empty.
std::optional<std::string> BulletinCache::Open() {
  std::error_code error;
  std::filesystem::create_directories(folder_, error);
  if (error || !std::filesystem::is_directory(folder_, error)) {
    return "no se puede crear la carpeta de la caché " + folder_.string() + ": " +
           (error ? ErrnoWords(error.value()) : std::string("no es una carpeta"));
  }
  std::ifstream in(folder_ / kIndex, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // With exceptions turned off a parse error gives a discarded value. The empty text read when
  // there is no index yet ends the same way, so a first run needs no case of its own.
  const json index = json::parse(text, nullptr, false);
  if (index.is_discarded() || !index.is_object()) return std::nullopt;
  ReadMap(index, "identificadores", identifiers_);
  // An identifier names a file of the cache: one of another form is dropped,
  // and that row searched again.
  std::erase_if(identifiers_, [](const auto& entry) { return !IsBulletinIdentifier(entry.second); });
  ReadMap(index, "actualizados", updated_);
  if (const auto texts = index.find("textos"); texts != index.end() && texts->is_object()) {
    // Naming the key is enough to create its entry, with no chosen day. This runs before
    // "contenidos" is read, so that an entry there can still add its day.
    for (const std::string& key : KeysOfOldTexts(*texts)) texts_[key];
  }
  if (const auto texts = index.find("contenidos"); texts != index.end() && texts->is_object()) {
    for (const auto& [key, text] : texts->items()) {
      if (!text.is_object()) continue;
      ImportedText& known = texts_[key];
      if (const auto day = text.find("vigente"); day != text.end() && day->is_number_integer()) {
        // The number goes through its digits, 19951124 as "19951124", to get the same check as
        // other dates. A day that is refused leaves the text known but without a day.
        known.chosenDay = ParseCompactDate(std::to_string(day->get<long long>()));
      }
    }
  }
  return std::nullopt;
}



// Writes texts under "contenidos" only, so entries that Open took from an old "textos" are stored
// by content from the first Save on. A text without a chosen day is kept as an empty object, since
// its key alone marks it as imported.
SystemError BulletinCache::Save() const {
  json texts = json::object();
  for (const auto& [key, text] : texts_) {
    texts[key] = json::object();
    if (text.chosenDay) texts[key]["vigente"] = *text.chosenDay;
  }
  const json index = {{"identificadores", identifiers_}, {"actualizados", updated_}, {"contenidos", texts}};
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

// An empty string means that no update mark is recorded for the identifier.
std::string BulletinCache::UpdatedOf(const std::string& identifier) const {
  const auto found = updated_.find(identifier);
  return found == updated_.end() ? std::string() : found->second;
}

void BulletinCache::RememberUpdated(const std::string& identifier, const std::string& updated) {
  updated_[identifier] = updated;
}

// The key is the hash in 16 hexadecimal digits, a hyphen and the length; a file of no bytes gives
// "cbf29ce484222325-0". A path that is no regular file, or one above the size limit, gets the
// empty key, which the callers treat as no text at all.
std::string BulletinCache::ContentKey(const std::filesystem::path& text) {
  const auto stamp = StampOf(text);
  if (!stamp || stamp->bytes > kLargestText) return {};
  std::ifstream in(text, std::ios::binary);
  // FNV-1a: no secret to keep, only two texts to tell apart.
  std::uint64_t hash = 14695981039346656037ull;
  std::uintmax_t length = 0;
  char buffer[1 << 16];
  // The last read usually falls short of the buffer and fails, yet gcount still counts its bytes;
  // without the second condition the tail of the file would be left out of the hash.
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    for (std::streamsize i = 0; i < in.gcount(); ++i) {
      hash = (hash ^ static_cast<unsigned char>(buffer[i])) * 1099511628211ull;
    }
    length += static_cast<std::uintmax_t>(in.gcount());
  }
  if (in.bad()) return {};
  // Sixteen digits, a hyphen, at most twenty digits of a 64-bit length and the final zero make 38
  // bytes.
  char key[40];
  std::snprintf(key, sizeof key, "%016llx-%ju", static_cast<unsigned long long>(hash), length);
  return key;
}

// To be called once the text is written in full, as the key comes from the bytes on disk. Two
// files with the same bytes share one entry, and the later day replaces the earlier.
void BulletinCache::RememberText(const std::filesystem::path& text, std::optional<CompactDate> chosenDay) {
  if (const std::string key = ContentKey(text); !key.empty()) texts_[key] = {chosenDay};
}

bool BulletinCache::IsImportedText(const std::filesystem::path& text) const {
  const std::string key = ContentKey(text);
  return !key.empty() && texts_.contains(key);
}

// Nothing is the answer both for an unknown text and for one imported without a day;
// IsImportedText tells the two apart.
std::optional<CompactDate> BulletinCache::ChosenDayOf(const std::filesystem::path& text) const {
  const auto found = texts_.find(ContentKey(text));
  return found == texts_.end() ? std::nullopt : found->second.chosenDay;
}

}  // namespace lexorva::tools
