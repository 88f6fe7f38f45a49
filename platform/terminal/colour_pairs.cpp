#include "platform/terminal/colour_pairs.h"

#include <curses.h>

namespace lexorva {

ColourPairs::ColourPairs(ColourMode mode, int pairLimit) : mode_(mode), pairLimit_(pairLimit) {}

int ColourPairs::PairFor(const CellLook& look) {
  if (mode_ == ColourMode::Monochrome) return 0;
  const std::size_t key = Key(look.foreground, look.background);
  int& pair = pairOfColours_[key];
  if (pair == 0 && pairsUsed_ + 1 < pairLimit_) {
    pair = ++pairsUsed_;
    InitPair(pair, key);
  }
  return pair;
}

void ColourPairs::ApplyDac(const DacPalette& dac) {
  if (dac == dac_) return;
  std::array<bool, kDacRegisters> changed{};
  for (std::size_t slot = 0; slot < changed.size(); ++slot) changed[slot] = !(dac[slot] == dac_[slot]);
  dac_ = dac;
  if (!UsesDac(mode_)) return;
  for (std::size_t key = 0; key < pairOfColours_.size(); ++key) {
    if (pairOfColours_[key] != 0 && (changed[key / 16] || changed[key % 16])) InitPair(pairOfColours_[key], key);
  }
}

void ColourPairs::InitPair(int pair, std::size_t key) const {
  const int foreground = static_cast<int>(key / 16);
  const int background = static_cast<int>(key % 16);
  init_extended_pair(pair, TerminalColour(mode_, foreground, dac_), TerminalColour(mode_, background, dac_));
}

}  // namespace lexorva
