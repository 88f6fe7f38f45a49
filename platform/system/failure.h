#pragma once
// The one run-time failure. An operation that cannot go on throws it; the main
// flow's handler catches it, records its message in the failure log, and open
// files close as the stack unwinds.

#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/error/error.h"

namespace lexorva {

class RuntimeFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The failure of an operation on a file, which the error names: "what
// failed: the file: our words for the errno".
inline RuntimeFailure FileFailure(std::string_view what, const SystemError& error) {
  return RuntimeFailure(Describe(error, std::string(what) + ":"));
}

}  // namespace lexorva
