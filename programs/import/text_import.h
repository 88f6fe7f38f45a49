#pragma once
// Brings one downloaded file into the library: reads it (the bulletin's XML
// or plain text, told by its content), finds the catalogue rows it stands
// for (or takes --as), lays its text out and writes each of its texts
// whole, under a temporary name first, or not at all.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "bulletin/document_size.h"
#include "bulletin/provision_metadata.h"
#include "bulletin/spanish_number.h"
#include "data/catalogue.h"
#include "platform/signals/end_request.h"
#include "platform/signals/stop_signals.h"
#include "platform/system/staged_file.h"

namespace lexorva {

struct ImportOptions {
  std::filesystem::path library = ".";
  std::optional<std::string> as;  // the text's name, "0" or "n.p", already checked
  CompactDate inForceOn = 99991231;
  bool inForceOnAsked = false;  // --in-force-on gave the day (else it is today's)
  bool notes = true;
  bool replace = false;
  StagedFileCalls calls = SystemStagedFileCalls();
  // A request to end stops the reading at the next block and the download
  // at the next step; the texts begun are removed. It outlives the options.
  const EndRequest* endRequest = &kStopSignalRequest;
};

struct ImportOutcome {
  std::vector<std::string> written;      // the texts written, "0", "11.1"
  std::vector<std::string> kept;         // existing texts left as they were
  std::optional<ProvisionMetadata> metadataOnly;  // a file holding only metadata
  std::string report;                    // one line (a few when rows are listed), UTF-8, no final line end
  bool ok = false;                       // every text it stands for is written
};

// `metadataFile`: what a metadata file given before it said, for a document
// without its own.
ImportOutcome ImportFile(const std::filesystem::path& file, const ImportOptions& options, const Catalogue& catalogue,
                         const std::optional<ProvisionMetadata>& metadataFile);

}  // namespace lexorva
