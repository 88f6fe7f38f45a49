#pragma once
// The run-time failure of an operation on a file, worded with the file's name
// and the cause.

#include <string>
#include <string_view>

#include "platform/error/error.h"
#include "platform/error/runtime_failure.h"

namespace lexorva {

// "what failed: the file: our words for the errno".
inline std::string FailureText(std::string_view what, std::string_view file, int error) {
  std::string text(what);
  text.append(": ").append(file);
  if (error != 0) text.append(": ").append(ErrnoWords(error));
  return text;
}

// The failure of an operation on a file, which the error names.
inline RuntimeFailure FileFailure(std::string_view what, const SystemError& error) {
  return RuntimeFailure(FailureText(what, error.file(), error.code()));
}

}  // namespace lexorva
