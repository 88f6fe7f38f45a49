#pragma once
// The command lexorva-import: the options, one report line per file, the
// count at the end and the exit status (0 when every file went in, 1 when
// any did not, 2 for a wrong argument).

#include <iosfwd>
#include <string>
#include <vector>

#include "data/catalogue.h"
#include "platform/signals/end_request.h"
#include "platform/signals/stop_signals.h"
#include "platform/system/staged_file.h"

namespace lexorva {

// `args` leaves out the program name; `calls` writes the texts;
// `endRequest` stops the run (the status is then 128 + its signal).
int RunImportCommand(const std::vector<std::string>& args, const Catalogue& catalogue, std::ostream& out,
                     std::ostream& errors, StagedFileCalls calls = SystemStagedFileCalls(),
                     const EndRequest& endRequest = kStopSignalRequest);

}  // namespace lexorva
