#pragma once
// The generator's only source of variety: a SplitMix64 sequence seeded from
// the provision, so that every run writes the same bytes on every machine
// (the standard distributions are free to differ between libraries).

#include <cstddef>
#include <cstdint>

namespace lexorva {

class Dice {
 public:
  explicit Dice(std::uint64_t seed) : state_(seed) {}

  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }

  // 0 .. bound - 1; bound must be at least 1.
  int Below(int bound) { return static_cast<int>(Next() % static_cast<std::uint64_t>(bound)); }

  // low .. high, both included.
  int Between(int low, int high) { return low + Below(high - low + 1); }

  template <typename Table>
  const auto& Pick(const Table& table) {
    return table[static_cast<std::size_t>(Below(static_cast<int>(table.size())))];
  }

 private:
  std::uint64_t state_;
};

}  // namespace lexorva
