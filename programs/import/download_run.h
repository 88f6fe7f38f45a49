#pragma once
// One run of lexorva-import --download over its list of rows: each row's
// provision found (in the cache's index, else by a search), its document
// taken from the cache or downloaded into it, and imported; then the summary.

#include <iosfwd>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "data/catalogue.h"
#include "programs/import/bulletin_cache.h"
#include "programs/import/bulletin_client.h"
#include "programs/import/catalogue_match.h"
#include "programs/import/download_progress.h"
#include "programs/import/text_import.h"

namespace lexorva::tools {

struct DownloadRequest;
struct DownloadSettings;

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
  };

  // The provision of the row, or none with the row listed.
  std::optional<ServiceHit> FindProvision(const DownloadWork& row);
  // The document in the cache, downloaded when missing or (with --update)
  // changed; what the service says of it now goes into `provision`.
  bool HaveDocument(const DownloadWork& row, ServiceHit& provision, bool& changed);
  void ImportDocument(const DownloadWork& row, const ServiceHit& provision, bool changed);
  void Import(const std::string& identifier, const ImportOptions& options, std::vector<std::string>& report);
  // Whether --update may replace the text: missing, demo, or as an import left it.
  bool IsOurs(const std::string& name) const;
  void Note(const DownloadWork& row, Result result, const std::string& line);
  // A fault of the request: false when the run cannot go on.
  bool Fault(const DownloadWork& row, const RequestFault& fault);
  void SaveCache();
  void Summary() const;

  const DownloadRequest& request_;
  const ImportOptions& options_;
  const Catalogue& catalogue_;
  BulletinCache& cache_;
  std::vector<DownloadWork> work_;
  std::ostream& out_;
  BulletinClient client_;
  DownloadProgress progress_;
  std::set<std::string> written_;  // the texts written in this run
  std::set<std::string> checked_;  // the documents --update asked about
  std::vector<Listed> notFound_, failed_;
  std::size_t writtenRows_ = 0, thereRows_ = 0;
  std::optional<std::string> serviceFault_;
};

}  // namespace lexorva::tools
