#pragma once
// lexorva-import --changes: what changed in a provision's wording between
// two days, block by block, naming each reform, from the cached document of
// a library row or from a document file; without a source, which of the
// library's provisions changed, from the cache alone.

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>

#include "bulletin/changes_report.h"
#include "bulletin/provision_metadata.h"
#include "data/catalogue.h"
#include "platform/system/staged_file.h"

namespace lexorva {

struct ChangesRequest {
  std::optional<std::string> source;  // a row ("53.1", "0") or a document file
  std::optional<CompactDate> from;    // none: the day the row's text was taken as in force on
  CompactDate to = 0;
  std::filesystem::path library = ".";
  std::optional<std::filesystem::path> output;  // -o FILE: code page 850, CR LF, for the viewer
};

struct ChangesSettings {
  std::optional<std::filesystem::path> cache;  // the download's cache folder
  bool colours = false;  // standard output is a terminal: the marks as red and green backgrounds
  StagedFileCalls calls = SystemStagedFileCalls();
};

// The cache's folder as the download finds it; colours when standard output is a terminal.
ChangesSettings ChangesSettingsFromEnvironment();

// A line as standard output shows it, in UTF-8: the marks as they are, or
// with `colours` the removed words on red and the added ones on green, the
// marks left out.
std::string OutputLine(const MarkedLine& line, bool colours);

// Whether the source names a row of the library ("0", "n.p") rather than a file.
bool IsRowSource(const std::string& source);

// 0 when the comparison was made (whether or not anything changed), 1 when
// it could not be; 128 + the signal when a stop request ended it.
int RunChanges(const ChangesRequest& request, const Catalogue& catalogue, const ChangesSettings& settings,
               std::ostream& out, std::ostream& errors);

}  // namespace lexorva
