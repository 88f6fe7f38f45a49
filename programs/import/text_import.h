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

#include "data/catalogue.h"
#include "platform/system/staged_file.h"
#include "programs/import/provision_metadata.h"

namespace lexorva::tools {

// Larger files are refused: the viewer shows no text past 64 MB.
inline constexpr std::size_t kLargestInput = std::size_t{64} << 20;

struct ImportOptions {
  std::filesystem::path library = ".";
  std::optional<std::string> as;  // the text's name, "0" or "n.p", already checked
  CompactDate inForceOn = 99991231;
  bool inForceOnAsked = false;  // --in-force-on gave the day (else it is today's)
  bool notes = true;
  bool replace = false;
  StagedFileCalls calls = SystemStagedFileCalls();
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

// "2.317": the thousands apart by full stops, as Spanish writes them.
std::string SpanishNumber(std::size_t number);

}  // namespace lexorva::tools
