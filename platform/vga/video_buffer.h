#pragma once
// The emulated VGA text screen: 80 x 25 cells of character and attribute, the
// cursor, the blink switch and the DAC colour registers. Drawing is plain byte
// stores into it; a Display presents it to the terminal at frame boundaries.

#include <array>
#include <cstddef>
#include <cstdint>

namespace lexorva {

inline constexpr int kScreenRows = 25;
inline constexpr int kScreenColumns = 80;
inline constexpr std::size_t kVideoBytes = 2 * kScreenRows * kScreenColumns;

// Byte offset of a cell's character; its attribute is the next byte.
constexpr std::size_t CellOffset(int row, int column) {
  return static_cast<std::size_t>(160 * (row - 1) + 2 * (column - 1));
}

constexpr bool IsOnScreen(int row, int column) {
  return row >= 1 && row <= kScreenRows && column >= 1 && column <= kScreenColumns;
}

// One DAC register as the hardware keeps it: 6 bits per component, 0..63.
struct DacColour {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  friend bool operator==(const DacColour&, const DacColour&) = default;
};

inline constexpr int kDacRegisters = 16;
using DacPalette = std::array<DacColour, kDacRegisters>;

// The standard text-mode colours 0..15 of a VGA.
inline constexpr DacPalette kStandardDac = {{
    {0, 0, 0}, {0, 0, 42}, {0, 42, 0}, {0, 42, 42}, {42, 0, 0}, {42, 0, 42}, {42, 21, 0}, {42, 42, 42},
    {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63}, {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63},
}};

struct CursorShape {
  int first = 6;  // scan lines 0 (top) .. 7 (bottom) of the BIOS scale
  int last = 7;
  friend bool operator==(const CursorShape&, const CursorShape&) = default;
};

struct Cursor {
  int row = 1;
  int column = 1;
  bool visible = true;
  CursorShape shape;
};

class VideoBuffer {
 public:
  VideoBuffer();

  std::uint8_t Character(int row, int column) const;
  std::uint8_t Attribute(int row, int column) const;
  // Stores outside the screen are dropped: nothing outside the buffer is written.
  void SetCharacter(int row, int column, std::uint8_t character);
  void SetAttribute(int row, int column, std::uint8_t attribute);

  const std::array<std::uint8_t, kVideoBytes>& Bytes() const { return bytes_; }

  Cursor cursor;
  bool blinkEnabled = true;
  DacPalette dac = kStandardDac;
  // False for a monochrome display, where the program draws no drop shadows.
  bool colourDisplay = true;

 private:
  std::array<std::uint8_t, kVideoBytes> bytes_{};
};

}  // namespace lexorva
