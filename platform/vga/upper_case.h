#pragma once
// The program's one upper-casing of code page 850: a..z and seven accented
// letters (ä ö ü é ñ å ç). á í ó ú stay lower case, and the capitals Á Í Ó Ú
// are neither produced nor changed; the searches' foldings build on this.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace lexorva {

inline constexpr std::array<std::uint8_t, 256> kUpperCase = [] {
  std::array<std::uint8_t, 256> table{};
  for (int byte = 0; byte < 256; ++byte) table[byte] = static_cast<std::uint8_t>(byte);
  for (int byte = 'a'; byte <= 'z'; ++byte) table[byte] = static_cast<std::uint8_t>(byte - 32);
  constexpr std::pair<std::uint8_t, std::uint8_t> kAccented[] = {
      {132, 142}, {148, 153}, {129, 154}, {130, 144}, {164, 165}, {134, 143}, {135, 128},
  };
  for (const auto& [lower, upper] : kAccented) table[lower] = upper;
  return table;
}();

constexpr std::uint8_t UpperCase(std::uint8_t byte) { return kUpperCase[byte]; }

std::string UpperCase(std::string_view text);

}  // namespace lexorva
