#pragma once

#include <string>

namespace lexorva {

// A number as the screens and the report write it: a blank, the digits, a blank.
// Built by appending: GCC 12 at -O3 warns falsely (-Wrestrict) on " " + a
// temporary string, which inserts at its front.
inline std::string NumberText(int number) {
  std::string text = " ";
  text.append(std::to_string(number)).append(" ");
  return text;
}

}  // namespace lexorva
