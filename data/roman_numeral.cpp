/*
 * Spends the number greedily on falling values, so 94 takes XC and then IV; zero or a negative
 * number gives an empty string.
 */
#include "data/roman_numeral.h"

#include <array>
#include <string_view>
#include <utility>

namespace lexorva {

std::string RomanNumeral(int number) {
  static constexpr std::array<std::pair<int, std::string_view>, 9> kDigits = {
      {{100, "C"}, {90, "XC"}, {50, "L"}, {40, "XL"}, {10, "X"}, {9, "IX"}, {5, "V"}, {4, "IV"}, {1, "I"}}};
  std::string roman;
  for (const auto& [value, digits] : kDigits) {
    for (; number >= value; number -= value) roman += digits;
  }
  return roman;
}

}  // namespace lexorva
