#pragma once
// How often bytes occur in legal text, counted from the demo library by
// tools/byte-frequency into byte_frequency.cpp: each code page 850 byte, and
// each pair of folded letters at each distance a word can hold them apart, so
// that the full-text search tests first the two bytes of a word least likely
// to stand together where the word would.

#include <array>
#include <cstdint>

#include "textscan/search_strings.h"

namespace lexorva {

// Parts per million, never 0.
extern const std::array<std::uint32_t, 256> kTextByteFrequency;

// The letters the pair table tells apart, as TextFold leaves them: A to Z, Ñ
// and Ç; every other byte is one more symbol.
inline constexpr int kPairSymbols = 29;
constexpr int PairSymbol(std::uint8_t folded) {
  if (folded >= 'A' && folded <= 'Z') return folded - 'A';
  if (folded == 165) return 26;  // Ñ
  if (folded == 128) return 27;  // Ç
  return kPairSymbols - 1;
}

// Distances 1 to one less than the longest word.
inline constexpr int kPairDistances = kSearchStringLength - 1;

// How often, in parts per billion text positions, a byte of symbol `first`
// stands `distance` bytes before a byte of symbol `second`:
// kPairFrequency[distance - 1][first][second], never 0.
using PairTable = std::array<std::array<std::array<std::uint32_t, kPairSymbols>, kPairSymbols>, kPairDistances>;
extern const PairTable kPairFrequency;

}  // namespace lexorva
