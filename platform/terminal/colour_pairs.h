#pragma once
// The curses colour pairs of the screen: one extended pair per
// (foreground, background) in use, set up on first use.

#include <array>

#include "platform/terminal/colours.h"

namespace lexorva {

class ColourPairs {
 public:
  // For the current curses screen, which has `pairLimit` pairs (COLOR_PAIRS).
  ColourPairs(ColourMode mode, int pairLimit);

  // The pair showing the look's colours. 0, the terminal's own colours, on a
  // monochrome terminal and, should a terminal have fewer pairs than the
  // screen uses, for the colours that find none left.
  int PairFor(const CellLook& look);

  // Re-initialises the pairs showing a register whose colour changed; curses
  // then repaints every cell that uses them.
  void ApplyDac(const DacPalette& dac);

 private:
  static constexpr std::size_t Key(int foreground, int background) {
    return static_cast<std::size_t>(foreground * 16 + background);
  }
  void InitPair(int pair, std::size_t key) const;

  ColourMode mode_;
  int pairLimit_;
  int pairsUsed_ = 0;
  std::array<int, 256> pairOfColours_{};  // 0 until the pair is set up
  DacPalette dac_ = kStandardDac;
};

}  // namespace lexorva
