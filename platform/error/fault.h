#pragma once
// A fault said in the user's words: what is wrong with a document, or why a
// folder or a file could not be written, as the one Spanish line a program
// prints or logs; none when all went well. What a system call met is a
// SystemError (error.h) until the caller words it (Describe).

#include <optional>
#include <string>

namespace lexorva {

using Fault = std::optional<std::string>;

}  // namespace lexorva
