#pragma once
// The one run-time failure. An operation that cannot go on throws it; the main
// flow's handler catches it, records its message in the failure log, and open
// files close as the stack unwinds.

#include <stdexcept>

namespace lexorva {

class RuntimeFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace lexorva
