#pragma once
// What the importer keeps of the bulletin's service between runs, in
// $XDG_CACHE_HOME/lexorva/boletin (by default ~/.cache/lexorva/boletin): each
// whole document as ID.xml, written under a temporary name and renamed when
// complete, and an index (indice.json) of the identifier found for each
// catalogue row, the fecha_actualizacion each document was fetched at, and
// the texts written from them (by what they hold, so that a library copied
// or moved elsewhere is still known, with the day each was taken as in
// force on when one was chosen), so that a second run asks no search and
// --update knows an imported text from one a user wrote.

#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <optional>
#include <string>

#include "bulletin/provision_metadata.h"
#include "platform/error/error.h"
#include "platform/error/fault.h"
#include "platform/system/file_stamp.h"

namespace lexorva {

// $XDG_CACHE_HOME/lexorva/boletin, else $HOME/.cache/lexorva/boletin; none
// when neither variable is set.
std::optional<std::filesystem::path> DefaultCacheFolder();

class BulletinCache {
 public:
  explicit BulletinCache(std::filesystem::path folder) : folder_(std::move(folder)) {}

  // Makes the folder when missing and reads the index; the fault (Spanish)
  // when the folder cannot be made. An index that does not read (not an
  // ordinary file, too large, not JSON) is started anew, and notice() says
  // so: the documents are still there, and a search finds them again.
  Fault Open();
  const std::string& notice() const { return notice_; }
  // Writes the index under a temporary name and renames it: the failure, if
  // any. Runs that share the cache take turns (a lock on `indice.lck`), and
  // what another run saved meanwhile is kept beside what this one learnt.
  SystemError Save();

  const std::filesystem::path& folder() const { return folder_; }
  std::filesystem::path DocumentPath(const std::string& identifier) const { return folder_ / (identifier + ".xml"); }
  bool HasDocument(const std::string& identifier) const;

  // The identifier found for a text ("0", "10.1").
  std::optional<std::string> IdentifierOf(const std::string& text) const;
  void RememberIdentifier(const std::string& text, const std::string& identifier);

  // The fecha_actualizacion the cached document was fetched at; empty when
  // it is not known.
  std::string UpdatedOf(const std::string& identifier) const;
  void RememberUpdated(const std::string& identifier, const std::string& updated);

  // A text just written from a document, by what it holds, and the day it
  // was taken as in force on when the user chose one: while it holds the
  // same bytes, wherever the library is, the text is the import's and
  // --update may replace it.
  void RememberText(const std::filesystem::path& text, std::optional<CompactDate> chosenDay);
  bool IsImportedText(const std::filesystem::path& text) const;
  // The day chosen when the text was imported; none for today's wording (or
  // a text the import did not write).
  std::optional<CompactDate> ChosenDayOf(const std::filesystem::path& text) const;

  // "9f…-1234": what a text holds, as the index names it; empty for a file
  // that cannot be read.
  static std::string ContentKey(const std::filesystem::path& text);

 private:
  struct ImportedText {
    std::optional<CompactDate> chosenDay;
  };
  struct Index;
  // The index as the file holds it now; empty when it does not read.
  Index ReadIndex(std::string* notice) const;

  std::filesystem::path folder_;
  std::string notice_;
  // What this run set, kept over what another run saved meanwhile.
  std::set<std::string> setIdentifiers_, setUpdated_, setTexts_;
  // The index file as this run last wrote it (size, time): unchanged since,
  // no other run saved and it need not be read again.
  std::optional<FileStamp> written_;
  std::map<std::string, std::string> identifiers_;  // text name -> identifier
  std::map<std::string, std::string> updated_;      // identifier -> fecha_actualizacion
  std::map<std::string, ImportedText> texts_;       // ContentKey -> what the import knew of it
};

}  // namespace lexorva
