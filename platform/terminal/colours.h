#pragma once
// How a text attribute and the DAC registers become terminal colours. Pure:
// the curses side (pairs) lives in colour_pairs.h.

#include <cstdint>

#include "platform/vga/video_buffer.h"

namespace lexorva {

enum class ColourMode {
  Monochrome,  // no colours: light backgrounds as reverse video, bright text bold
  Ansi8,       // the 8 ANSI colours in DOS order, bright text bold, bright
               // backgrounds in reverse video
  Ansi16,      // the 16 ANSI colours in DOS order
  Indexed256,  // the nearest of the fixed colours 16..255, never the themed 0..15
  DirectRgb    // the DAC register's exact colour
};

// How one attribute is shown: the colour slots (0..15, DAC register numbers)
// that pick its colour pair, and the video attributes that go with them.
struct CellLook {
  int foreground = 7;
  int background = 0;
  bool bold = false;
  bool blink = false;
  bool reverse = false;
  friend bool operator==(const CellLook&, const CellLook&) = default;
};

// With blinking off, bit 7 selects the bright background; with it on, the
// cell blinks on one of the eight dark backgrounds.
CellLook LookOfAttribute(std::uint8_t attribute, bool blinkEnabled, ColourMode mode);

struct Rgb {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

// A DAC register keeps 6 bits per component; the terminal gets 8.
Rgb DacToRgb(DacColour colour);

// The closest colour of the xterm 256-colour cube and grey ramp (16..255).
int NearestIndexed256(Rgb colour);

// The colour number given to init_extended_pair for a slot.
int TerminalColour(ColourMode mode, int slot, const DacPalette& dac);

// Whether the slot's number depends on the DAC at all.
constexpr bool UsesDac(ColourMode mode) { return mode == ColourMode::Indexed256 || mode == ColourMode::DirectRgb; }

}  // namespace lexorva
