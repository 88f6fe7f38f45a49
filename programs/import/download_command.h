#pragma once
// lexorva-import --download: for every catalogue row whose text is missing or
// still the demo's (or the rows named), finds its provision in the bulletin's
// service, keeps its whole document in the cache and imports it as a
// downloaded file is imported. The summary at the end says what was written,
// what was already there, which rows the service does not have or gives two
// candidates for, and what failed and why.

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "data/catalogue.h"
#include "programs/import/download_request.h"
#include "programs/import/text_import.h"

namespace lexorva {

// The service from LEXORVA_BULLETIN_URL (for tests and mirrors), the time-out
// of a whole request from LEXORVA_BULLETIN_TIMEOUT (seconds) and the pause
// between requests from LEXORVA_BULLETIN_PAUSE (milliseconds); the cache in
// the XDG cache folder; the progress's form from standard output.
// A variable set to what it cannot take is said on `errors`, and the usual value used.
DownloadSettings DownloadSettingsFromEnvironment(std::ostream& errors);

// 0 when every row asked for went in, 1 otherwise; 128 + the signal when a
// stop request ended it.
int RunDownload(const DownloadRequest& request, const ImportOptions& options, const Catalogue& catalogue,
                const DownloadSettings& settings, std::ostream& out, std::ostream& errors);

// lexorva-import --find WORDS...: the state law whose title holds every
// word, one a line ("BOE-A-1889-4763 24/07/1889 Real Decreto «…»"), for
// --id. 0 when something was found, 1 otherwise.
int RunFind(const std::vector<std::string>& words, const DownloadSettings& settings, const EndRequest& endRequest,
            std::ostream& out, std::ostream& errors);

}  // namespace lexorva
