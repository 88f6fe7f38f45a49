#include "platform/terminal/colours.h"

#include <array>

namespace lexorva {

namespace {

// DOS numbers its colours blue-green-red from bit 0, ANSI red-green-blue.
constexpr std::array<int, 8> kDosToAnsi = {0, 4, 2, 6, 1, 5, 3, 7};

// Perceived brightness of a standard colour, for the monochrome look.
int Brightness(int slot) {
  const DacColour c = kStandardDac[static_cast<std::size_t>(slot)];
  return 30 * c.red + 59 * c.green + 11 * c.blue;
}

CellLook MonochromeLook(CellLook look) {
  look.reverse = Brightness(look.background) > Brightness(look.foreground);
  look.bold = !look.reverse && look.foreground >= 8;
  look.foreground = 7;
  look.background = 0;
  return look;
}

// Backgrounds of the eight on which black text reads better than grey.
constexpr bool IsLightBackground(int colour) { return colour == 2 || colour == 3 || colour == 6 || colour == 7; }

// Eight colours: bright text is bold. A bright background becomes reverse
// video with its colour bold, which terminals show bright, so that it stays
// apart from its dark half (the list's stripes, white and light grey). Text
// that would come out in its own background's colour (white on light grey)
// is black, or light grey on a dark background.
CellLook EightColourLook(CellLook look) {
  const int wanted = look.foreground;
  const int background = look.background & 7;
  int text = wanted & 7;
  if (text == background && wanted != look.background) text = IsLightBackground(background) ? 0 : 7;
  if (look.background >= 8) return {background, text, true, look.blink, true};
  return {text, background, wanted >= 8 && text == (wanted & 7), look.blink, false};
}

constexpr std::array<int, 6> kCubeLevels = {0, 95, 135, 175, 215, 255};

Rgb Indexed256Colour(int index) {
  if (index >= 232) {
    const auto grey = static_cast<std::uint8_t>(8 + 10 * (index - 232));
    return {grey, grey, grey};
  }
  const int cube = index - 16;
  return {static_cast<std::uint8_t>(kCubeLevels[static_cast<std::size_t>(cube / 36)]),
          static_cast<std::uint8_t>(kCubeLevels[static_cast<std::size_t>(cube / 6 % 6)]),
          static_cast<std::uint8_t>(kCubeLevels[static_cast<std::size_t>(cube % 6)])};
}

int DistanceSquared(Rgb a, Rgb b) {
  const int red = a.red - b.red;
  const int green = a.green - b.green;
  const int blue = a.blue - b.blue;
  return red * red + green * green + blue * blue;
}

// Terminals with direct colour take 0..7 as the themed ANSI colours, so the
// few near-blacks packed below 8 are lifted by one step to stay true colours.
int PackedRgb(Rgb c) {
  const int packed = c.red << 16 | c.green << 8 | c.blue;
  return packed < 8 ? packed + 0x010101 : packed;
}

}  // namespace

CellLook LookOfAttribute(std::uint8_t attribute, bool blinkEnabled, ColourMode mode) {
  CellLook look;
  look.foreground = attribute & 0x0F;
  look.background = blinkEnabled ? (attribute >> 4) & 0x07 : attribute >> 4;
  look.blink = blinkEnabled && (attribute & 0x80) != 0;
  if (mode == ColourMode::Monochrome) return MonochromeLook(look);
  if (mode == ColourMode::Ansi8) return EightColourLook(look);
  return look;
}

Rgb DacToRgb(DacColour colour) {
  const auto scale = [](std::uint8_t six) { return static_cast<std::uint8_t>((six & 0x3F) * 255 / 63); };
  return {scale(colour.red), scale(colour.green), scale(colour.blue)};
}

int NearestIndexed256(Rgb colour) {
  int best = 16;
  int bestDistance = DistanceSquared(colour, Indexed256Colour(16));
  for (int index = 17; index < 256; ++index) {
    const int distance = DistanceSquared(colour, Indexed256Colour(index));
    if (distance < bestDistance) {
      best = index;
      bestDistance = distance;
    }
  }
  return best;
}

int TerminalColour(ColourMode mode, int slot, const DacPalette& dac) {
  const int ansi = kDosToAnsi[static_cast<std::size_t>(slot & 7)];
  switch (mode) {
    case ColourMode::Ansi16:
      return ansi + (slot & 8);
    case ColourMode::Indexed256:
      return NearestIndexed256(DacToRgb(dac[static_cast<std::size_t>(slot & 15)]));
    case ColourMode::DirectRgb:
      return PackedRgb(DacToRgb(dac[static_cast<std::size_t>(slot & 15)]));
    case ColourMode::Monochrome:
    case ColourMode::Ansi8:
      break;
  }
  return ansi;
}

}  // namespace lexorva
