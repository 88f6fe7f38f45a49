#include "bulletin/spanish_number.h"

namespace lexorva {

std::string SpanishNumber(std::size_t number) {
  const std::string digits = std::to_string(number);
  std::string grouped;
  for (std::size_t at = 0; at < digits.size(); ++at) {
    if (at > 0 && (digits.size() - at) % 3 == 0) grouped += '.';
    grouped += digits[at];
  }
  return grouped;
}

}  // namespace lexorva
