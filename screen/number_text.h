#pragma once

#include <string>

namespace lexorva {

// A number as the screens and the report write it: a blank, the digits, a blank.
inline std::string NumberText(int number) { return " " + std::to_string(number) + " "; }

}  // namespace lexorva
