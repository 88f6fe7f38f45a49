/*
 * Formats counts with grouped thousands, picks singular or plural words and joins lists.
 */
#include "bulletin/spanish_number.h"

namespace lexorva {

std::string SpanishNumber(std::size_t number) {
  const std::string digits = std::to_string(number);
  std::string grouped;
  for (std::size_t at = 0; at < digits.size(); ++at) {
    // A stop goes where the digits left are a multiple of three: 1234567 gets them before 2 and 5.
    if (at > 0 && (digits.size() - at) % 3 == 0) grouped += '.';
    grouped += digits[at];
  }
  return grouped;
}

std::string Plural(std::size_t count, std::string_view one, std::string_view many) {
  // Zero takes the plural words.
  return SpanishNumber(count) + " " + std::string(count == 1 ? one : many);
}

std::string Joined(const std::vector<std::string>& parts, std::string_view between) {
  std::string joined;
  for (const std::string& part : parts) joined.append(joined.empty() ? "" : between).append(part);
  return joined;
}

}  // namespace lexorva
