#pragma once
// The run-time failure of an operation on a file, worded with the file's name
// and the cause.

#include <string>
#include <string_view>

#include "platform/error/error.h"
#include "platform/error/runtime_failure.h"

namespace lexorva {

// The failure of an operation on a file, which the error names: "what
// failed: the file: our words for the errno".
inline RuntimeFailure FileFailure(std::string_view what, const SystemError& error) {
  return RuntimeFailure(Describe(error, std::string(what) + ":"));
}

}  // namespace lexorva
