#pragma once
// The two foldings the searches compare with: both start from UpperCase and
// then drop accents, so that case and accented vowels compare equal as far as
// their tables reach. Letters outside the tables (ñ, à, ç, ...) keep their
// marks. Each is one per-byte table, so a folded text keeps its length.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "platform/vga/upper_case.h"

namespace lexorva {

using FoldTable = std::array<std::uint8_t, 256>;

namespace folding_detail {

using Rule = std::pair<std::uint8_t, std::uint8_t>;

// UpperCase first, then the rules; no rule produces a byte another one takes.
constexpr FoldTable AfterUpperCase(std::initializer_list<Rule> rules) {
  FoldTable table = kUpperCase;
  for (std::uint8_t& byte : table) {
    for (const auto& [from, to] : rules) {
      if (byte == from) byte = to;
    }
  }
  return table;
}

}  // namespace folding_detail

// For the catalogue lines: every accented vowel of the list, capital or not.
inline constexpr FoldTable kListFold = folding_detail::AfterUpperCase({
    {181, 'A'}, {160, 'A'},  // Á á
    {144, 'E'}, {130, 'E'},  // É é
    {214, 'I'}, {161, 'I'},  // Í í
    {224, 'O'}, {162, 'O'},  // Ó ó
    {233, 'U'}, {163, 'U'},  // Ú ú
    {154, 'U'}, {129, 'U'},  // Ü ü
});

// For the full texts: the capitals Á Í Ó Ú keep their accents; é is reached
// only because UpperCase has made it É.
inline constexpr FoldTable kTextFold = folding_detail::AfterUpperCase({
    {144, 'E'}, {160, 'A'}, {162, 'O'}, {161, 'I'}, {163, 'U'}, {154, 'U'}, {129, 'U'},
});

std::string Fold(std::string_view text, const FoldTable& table);
inline std::string ListFold(std::string_view text) { return Fold(text, kListFold); }
inline std::string TextFold(std::string_view text) { return Fold(text, kTextFold); }

}  // namespace lexorva
