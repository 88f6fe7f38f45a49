#pragma once
// A document file read as the importer reads one: refused unless it is an
// ordinary file of at most kLargestDocument bytes (never waiting on a FIFO),
// and read block by block, a stop request ending the reading.

#include <filesystem>
#include <functional>
#include <string_view>

#include "platform/error/fault.h"
#include "platform/signals/end_request.h"

namespace lexorva {

// Hands the file's bytes to `chunk` as they are read; `chunk` returning false
// stops the reading without a fault. The fault, in Spanish, when the file
// cannot be read or a stop was requested.
Fault ReadDocumentFile(const std::filesystem::path& file, const EndRequest& endRequest,
                       const std::function<bool(std::string_view bytes)>& chunk);

}  // namespace lexorva
