/*
 * Keeps the cache's index in memory as three maps and on disk as one JSON file. Open reads the
 * file into the maps, the Remember methods change the maps and note which keys this run set, and
 * Save writes them back. Nothing remembered reaches the disk until Save, which first merges in
 * what another run may have written. Texts are recognised by a key computed from their bytes, so
 * each question about a text reads that file again.
 */
#include "download/bulletin_cache.h"

#include <cerrno>

#include <cstdio>
#include <cstdlib>
#include <vector>
#include <nlohmann/json.hpp>

#include "bulletin/document_size.h"
#include "download/bulletin_service.h"
#include "platform/error/error.h"
#include "platform/system/file_stamp.h"
#include "platform/system/ordinary_file.h"
#include "platform/system/staged_file.h"
#include "platform/system/waited_lock.h"

namespace lexorva {

namespace {

using nlohmann::json;

constexpr std::string_view kIndex = "indice.json";
constexpr std::string_view kLock = "indice.lck";
// 16 MiB, that is 16,777,216 bytes; a larger index is refused and a new one started.
constexpr std::size_t kLargestIndex = std::size_t{16} << 20;
// The index Save writes nests three objects deep (the root, \"contenidos\", one text), so this
// leaves ample room.
constexpr int kDeepestJson = 16;

// One of the index's maps of strings; what is not a string is left out.
void ReadMap(const json& index, const char* name, std::map<std::string, std::string>& into) {
  // A missing field, or one that is not an object, leaves the map as it was, so one damaged map
  // does not cost the others.
  const auto field = index.find(name);
  if (field == index.end() || !field->is_object()) return;
  for (const auto& [key, value] : field->items()) {
    if (value.is_string()) into[key] = value.get<std::string>();
  }
}

// The index of an earlier version named texts by their path, size and
// modification time: those still as they were are known by what they hold.
std::vector<std::string> KeysOfOldTexts(const json& texts) {
  std::vector<std::string> keys;
  for (const auto& [path, stamp] : texts.items()) {
    // An old entry is [size, time], such as [8, 1]. The size must be unsigned, while the time may
    // be negative; an entry of another shape is skipped.
    if (!stamp.is_array() || stamp.size() != 2 || !stamp[0].is_number_unsigned() || !stamp[1].is_number_integer()) {
      continue;
    }
    const FileStamp known{stamp[0].get<std::uintmax_t>(), stamp[1].get<std::int64_t>()};
    if (StampOf(path) != known) continue;  // changed since, or gone: not the import's any more
    if (std::string key = BulletinCache::ContentKey(path); !key.empty()) keys.push_back(std::move(key));
  }
  return keys;
}

}  // namespace

std::optional<std::filesystem::path> DefaultCacheFolder() {
  const char* cache = std::getenv("XDG_CACHE_HOME");
  // Only an absolute path counts: a relative XDG_CACHE_HOME such as "cache" is passed over and
  // HOME is tried.
  if (cache != nullptr && cache[0] == '/') return std::filesystem::path(cache) / "lexorva" / "boletin";
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] != '\0') return std::filesystem::path(home) / ".cache" / "lexorva" / "boletin";
  return std::nullopt;
}

// The three maps together, so that Open can take a freshly read index whole and Save can merge
// into one before replacing its own.
struct BulletinCache::Index {
  std::map<std::string, std::string> identifiers, updated;
  std::map<std::string, ImportedText> texts;
};

// Does not fail: whatever cannot be used is left out and the rest returned. Open passes a notice
// to fill; Save passes null, so the second reading says nothing.
BulletinCache::Index BulletinCache::ReadIndex(std::string* notice) const {
  Index read;
  const WholeFile file = ReadOrdinaryFile(folder_ / kIndex, kLargestIndex);
  // A missing index (ENOENT) is the normal first run and gives no notice.
  if (!file.error.Ok()) {
    if (notice != nullptr && file.error.code() != ENOENT) {
      *notice = "el índice de la caché " + (folder_ / kIndex).string() + " no se puede leer (" +
                (file.error.code() == EINVAL ? std::string("no es un fichero corriente") : ErrnoWords(file.error.code())) +
                "): se empieza uno nuevo";
    }
    return read;
  }
  // The nesting is measured before parsing, so the parser does not run on deeper input. The null
  // json() used instead fails the is_object test below, and the false argument makes bad JSON a
  // discarded value, not an exception.
  const json index = NestedDeeperThan(file.bytes, kDeepestJson) ? json() : json::parse(file.bytes, nullptr, false);
  if (index.is_discarded() || !index.is_object()) {
    if (notice != nullptr && !file.bytes.empty()) {
      *notice = "el índice de la caché " + (folder_ / kIndex).string() + " no se entiende: se empieza uno nuevo";
    }
    return read;
  }
  ReadMap(index, "identificadores", read.identifiers);
  // An identifier names a file of the cache: one of another form is dropped,
  // and that row searched again.
  std::erase_if(read.identifiers, [](const auto& entry) { return !IsBulletinIdentifier(entry.second); });
  ReadMap(index, "actualizados", read.updated);
  if (const auto texts = index.find("textos"); texts != index.end() && texts->is_object()) {
    // Indexing alone creates the entry, with no chosen day: being in the map is what marks a text
    // as imported.
    for (const std::string& key : KeysOfOldTexts(*texts)) read.texts[key];
  }
  if (const auto texts = index.find("contenidos"); texts != index.end() && texts->is_object()) {
    for (const auto& [key, text] : texts->items()) {
      if (!text.is_object()) continue;
      // The entry is made before the day is looked for, so a text stored as {} still counts as
      // imported.
      ImportedText& known = read.texts[key];
      if (const auto day = text.find("vigente"); day != text.end() && day->is_number_integer()) {
        // The number goes through its digits, 19980630 becoming "19980630", so that
        // ParseCompactDate decides whether it is a day.
        known.chosenDay = ParseCompactDate(std::to_string(day->get<long long>()));
      }
    }
  }
  return read;
}

// Replaces the three maps with what the file holds, so it comes before the first Remember call; a
// later one would lose entries not yet saved.
Fault BulletinCache::Open() {
  std::error_code error;
  std::filesystem::create_directories(folder_, error);
  if (error || !std::filesystem::is_directory(folder_, error)) {
    std::error_code ignored;
    // is_symlink looks at the link itself and exists follows it, so both tests together pick out a
    // link whose target is missing.
    const bool dangling = std::filesystem::is_symlink(folder_, ignored) && !std::filesystem::exists(folder_, ignored);
    constexpr std::string_view kUndone = "no se puede crear la carpeta de la caché";
    if (error && !dangling) return Describe(SystemError(Operation::kCreate, folder_.string(), error.value()), kUndone);
    return std::string(kUndone) + " " + folder_.string() + ": " +
           (dangling ? "es un enlace simbólico que no lleva a ninguna parte" : "no es una carpeta");
  }
  Index index = ReadIndex(&notice_);
  identifiers_ = std::move(index.identifiers);
  updated_ = std::move(index.updated);
  texts_ = std::move(index.texts);
  return std::nullopt;
}

SystemError BulletinCache::Save() {
  // Held until the function returns: reading, merging, writing and taking the new stamp are one
  // turn, and no run that takes the lock can save in between.
  const WaitedLock lock(folder_ / kLock);
  if (!lock.error().Ok()) return lock.error();
  // What another run saved since this one read the index, under what this one set.
  const auto stamp = StampOf(folder_ / kIndex);
  // The first Save of an object always reads the file again, because another run may have saved
  // since Open.
  if (!written_ || stamp != written_) {
    Index merged = ReadIndex(nullptr);
    // Only keys this run set override the file. Its other entries may be older than the file's, so
    // they give way.
    for (const std::string& key : setIdentifiers_) merged.identifiers[key] = identifiers_[key];
    for (const std::string& key : setUpdated_) merged.updated[key] = updated_[key];
    for (const std::string& key : setTexts_) merged.texts[key] = texts_[key];
    identifiers_ = std::move(merged.identifiers);
    updated_ = std::move(merged.updated);
    texts_ = std::move(merged.texts);
  }
  json texts = json::object();
  for (const auto& [key, text] : texts_) {
    texts[key] = json::object();
    // The day is written only when one was chosen; otherwise the text is stored as an empty
    // object.
    if (text.chosenDay) texts[key]["vigente"] = *text.chosenDay;
  }
  const json index = {{"identificadores", identifiers_}, {"actualizados", updated_}, {"contenidos", texts}};
  const SystemError saved = WriteStagedFile(folder_, kIndex, index.dump(1) + "\n");
  // Taken while the lock is still held, so the stamp belongs to this run's own write. After a
  // failed write the former stamp stays.
  if (const auto now = StampOf(folder_ / kIndex); saved.Ok() && now) written_ = now;
  return saved;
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
  // Noted so that Save puts this value over the one in the file; without it a merge would drop the
  // new value.
  setIdentifiers_.insert(text);
}

std::string BulletinCache::UpdatedOf(const std::string& identifier) const {
  const auto found = updated_.find(identifier);
  return found == updated_.end() ? std::string() : found->second;
}

void BulletinCache::RememberUpdated(const std::string& identifier, const std::string& updated) {
  updated_[identifier] = updated;
  setUpdated_.insert(identifier);
}

// The key is the hash in sixteen hexadecimal digits, a dash and the length in bytes: the eight
// bytes of "imported" give a key ending in "-8".
std::string BulletinCache::ContentKey(const std::filesystem::path& text) {
  // FNV-1a: no secret to keep, only two texts to tell apart.
  std::uint64_t hash = 14695981039346656037ull;
  std::uintmax_t length = 0;
  const SystemError read = ReadOrdinaryFileInChunks(text, kLargestDocument, [&](std::string_view bytes) {
    // The hash runs on from chunk to chunk, so the key does not depend on where the chunks are
    // cut.
    for (const char c : bytes) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    length += bytes.size();
    return true;
  });
  // A hash of only part of the file is thrown away, so a failed read cannot pass for a shorter
  // text.
  if (!read.Ok()) return {};
  // Enough for 16 digits, the dash, the 20 digits of the largest 64-bit length and the final null:
  // 38 characters.
  char key[40];
  std::snprintf(key, sizeof key, "%016llx-%ju", static_cast<unsigned long long>(hash), length);
  return key;
}

void BulletinCache::RememberText(const std::filesystem::path& text, std::optional<CompactDate> chosenDay) {
  if (const std::string key = ContentKey(text); !key.empty()) {
    // Texts with the same bytes share one entry, and the day remembered last is the one kept.
    texts_[key] = {chosenDay};
    setTexts_.insert(key);
  }
}

bool BulletinCache::IsImportedText(const std::filesystem::path& text) const {
  const std::string key = ContentKey(text);
  return !key.empty() && texts_.contains(key);
}

std::optional<CompactDate> BulletinCache::ChosenDayOf(const std::filesystem::path& text) const {
  const auto found = texts_.find(ContentKey(text));
  return found == texts_.end() ? std::nullopt : found->second.chosenDay;
}

}  // namespace lexorva
