#pragma once
// One run of lexorva-import --download over its list of rows: the rows whose
// provision is not known yet are searched together; with --update the
// cached documents' dates of last update are asked together too; the
// documents missing or changed are downloaded (two at a time) and each row
// is imported as soon as its document is in the cache; then the summary.

#include <iosfwd>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "data/catalogue.h"
#include "download/bulletin_cache.h"
#include "download/bulletin_client.h"
#include "download/download_progress.h"
#include "platform/error/fault.h"
#include "programs/import/catalogue_match.h"
#include "programs/import/download_request.h"
#include "programs/import/row_finder.h"
#include "programs/import/text_import.h"
#include "programs/import/update_changes.h"

namespace lexorva {

struct DownloadWork {
  std::string name;  // "0", "10.1"
  RowPlace place;
};

class DownloadRun {
 public:
  DownloadRun(const DownloadRequest& request, const ImportOptions& options, const Catalogue& catalogue,
              const DownloadSettings& settings, BulletinCache& cache, std::vector<DownloadWork> work,
              std::ostream& out);

  // The status: 0 when every row went in, 1 otherwise, 128 + the signal
  // when a stop request ended it.
  int Go(std::ostream& errors);

 private:
  enum class Result { kWritten, kThere, kNotFound, kFailed };
  struct Listed {
    RowPlace place;
    std::string why;
    std::vector<ServiceHit> candidates = {};
  };
  // What the run knows of a row's provision.
  struct Row {
    std::optional<ServiceHit> provision;
    bool byTitle = false;
    bool chosen = false;  // settled with --id
    bool changed = false;  // --update: the service's document is newer than the cached one
    bool done = false;     // its outcome is noted
  };

  // Each row's provision: from --id, from the cache's index, or searched.
  bool FindProvisions();
  // --update: which cached documents the service has changed since.
  bool CheckUpdates();
  // The documents missing from the cache (or changed), downloaded, and each
  // row imported as its document is in place.
  void BringDocuments();
  void ImportRow(std::size_t index);
  // Imports the document as the text `name`, keeping or replacing it as
  // --update may; what it said goes into `report`.
  void ImportAs(const std::string& identifier, const std::string& name, std::vector<std::string>& report);
  void Import(const std::string& identifier, const ImportOptions& options, std::vector<std::string>& report);
  // The day a text is to be taken as in force on: the one chosen now, the
  // one it was imported for, or today.
  CompactDate DayFor(const std::string& name, std::optional<CompactDate>& chosen) const;
  // Whether --update may replace the text: missing, demo, or as an import left it.
  bool IsOurs(const std::string& name) const;
  void Note(std::size_t index, Result result, const std::string& line, std::vector<ServiceHit> candidates = {});
  // A fault of the request: false when the run cannot go on.
  bool Fault(std::size_t index, const RequestFault& fault);
  // --update: the cached document kept aside before its new one replaces
  // it, compared with the new one when it has come, and let go.
  void KeepOldDocument(const std::string& identifier);
  void CompareWithKept(const std::string& identifier);
  void DropKept();
  // cambios.txt in the library: what this run found changed.
  void WriteChanges();
  void SaveCache();
  void Summary() const;
  void ListRows(const char* heading, const std::vector<Listed>& rows) const;

  const DownloadRequest& request_;
  const ImportOptions& options_;
  const Catalogue& catalogue_;
  BulletinCache& cache_;
  std::vector<DownloadWork> work_;
  std::vector<Row> rows_;
  std::ostream& out_;
  BulletinClient client_;
  DownloadProgress progress_;
  std::size_t shown_ = 0;           // rows the progress has shown
  std::set<std::string> written_;   // the texts written in this run
  std::map<std::string, std::vector<std::string>> writtenFrom_;  // and by the identifier of their document
  std::vector<std::string> changedTexts_, sameTexts_, byTitle_;
  std::vector<Listed> notFound_, failed_;
  std::size_t writtenRows_ = 0, thereRows_ = 0;
  lexorva::Fault serviceFault_;  // the member function Fault hides the type
  bool checkedUpdates_ = false;                         // the service said which documents changed
  std::map<std::string, std::filesystem::path> kept_;  // identifier -> the document downloaded before
  std::vector<ProvisionChanges> wordingChanges_;
  std::string changesFileLine_;                         // what became of cambios.txt
};

}  // namespace lexorva
