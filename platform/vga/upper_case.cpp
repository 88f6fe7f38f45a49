#include "platform/vga/upper_case.h"

namespace lexorva {

std::string UpperCase(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(UpperCase(static_cast<std::uint8_t>(c)));
  return out;
}

}  // namespace lexorva
