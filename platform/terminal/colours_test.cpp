#include "platform/terminal/colours.h"

#include <gtest/gtest.h>

#include <string>

namespace lexorva {
namespace {

struct LookCase {
  std::uint8_t attribute;
  bool blinkEnabled;
  ColourMode mode;
  CellLook look;
};

const LookCase kLookCases[] = {
    {0x17, false, ColourMode::Indexed256, {7, 1, false, false, false}},
    {0x9F, false, ColourMode::Indexed256, {15, 9, false, false, false}},
    {0x9F, true, ColourMode::Indexed256, {15, 1, false, true, false}},
    {0x8F, false, ColourMode::DirectRgb, {15, 8, false, false, false}},
    {0x78, false, ColourMode::Ansi16, {8, 7, false, false, false}},
    // Eight colours: bright text is bold, a bright background is reverse
    // video with its colour bold; text never in its background's colour.
    {0x1E, false, ColourMode::Ansi8, {6, 1, true, false, false}},
    {0x9F, false, ColourMode::Ansi8, {1, 7, true, false, true}},
    {0xF0, false, ColourMode::Ansi8, {7, 0, true, false, true}},
    {0x70, false, ColourMode::Ansi8, {0, 7, false, false, false}},
    {0x7F, false, ColourMode::Ansi8, {0, 7, false, false, false}},
    {0x19, false, ColourMode::Ansi8, {7, 1, false, false, false}},
    {0x87, false, ColourMode::Ansi8, {0, 7, true, false, true}},
    {0x08, false, ColourMode::Ansi8, {7, 0, false, false, false}},
    {0x77, false, ColourMode::Ansi8, {7, 7, false, false, false}},
    {0xC7, true, ColourMode::Ansi8, {7, 4, false, true, false}},
    // No colours: a background lighter than the text is reverse video.
    {0x70, false, ColourMode::Monochrome, {7, 0, false, false, true}},
    {0x78, false, ColourMode::Monochrome, {7, 0, false, false, true}},
    {0x0F, false, ColourMode::Monochrome, {7, 0, true, false, false}},
    {0x1F, false, ColourMode::Monochrome, {7, 0, true, false, false}},
    {0x17, false, ColourMode::Monochrome, {7, 0, false, false, false}},
    {0x8F, false, ColourMode::Monochrome, {7, 0, true, false, false}},
    {0x87, true, ColourMode::Monochrome, {7, 0, false, true, false}},
};

TEST(TerminalColoursTest, AttributeGivesColourSlotsAndVideoAttributes) {
  for (const LookCase& c : kLookCases) {
    const CellLook look = LookOfAttribute(c.attribute, c.blinkEnabled, c.mode);
    const std::string input = "attribute " + std::to_string(c.attribute) + " mode " +
                              std::to_string(static_cast<int>(c.mode)) + (c.blinkEnabled ? " blinking" : "");
    EXPECT_EQ(look.foreground, c.look.foreground) << input;
    EXPECT_EQ(look.background, c.look.background) << input;
    EXPECT_EQ(look.bold, c.look.bold) << input;
    EXPECT_EQ(look.blink, c.look.blink) << input;
    EXPECT_EQ(look.reverse, c.look.reverse) << input;
  }
}

// Only eight colours: no text comes out in its own background's colour, and
// the list's two stripes (black on white, black on light grey) stay apart.
TEST(TerminalColoursTest, EightColoursKeepTextReadableAndTheStripesApart) {
  for (int attribute = 0; attribute < 256; ++attribute) {
    if ((attribute & 15) == (attribute >> 4)) continue;
    const CellLook look = LookOfAttribute(static_cast<std::uint8_t>(attribute), false, ColourMode::Ansi8);
    const int text = look.reverse ? look.background : look.foreground;
    const int background = look.reverse ? look.foreground : look.background;
    EXPECT_NE(text, background) << "attribute " << attribute;
  }
  EXPECT_NE(LookOfAttribute(0xF0, false, ColourMode::Ansi8), LookOfAttribute(0x70, false, ColourMode::Ansi8));
}

TEST(TerminalColoursTest, DacRegisterScalesSixBitsToEight) {
  EXPECT_EQ(DacToRgb({0, 0, 42}), (Rgb{0, 0, 170}));
  EXPECT_EQ(DacToRgb({63, 63, 63}), (Rgb{255, 255, 255}));
  EXPECT_EQ(DacToRgb({33, 33, 58}), (Rgb{133, 133, 234}));
  // The DAC keeps the low six bits of what was written: E1h, E1h, FAh.
  EXPECT_EQ(DacToRgb({0xE1, 0xE1, 0xFA}), (Rgb{133, 133, 234}));
}

TEST(TerminalColoursTest, NearestIndexedColourAvoidsTheThemedSixteen) {
  const struct {
    Rgb colour;
    int index;
  } cases[] = {
      {{0, 0, 0}, 16},         {{255, 255, 255}, 231}, {{0, 0, 170}, 19},    {{0, 0, 153}, 18},
      {{133, 133, 234}, 104},  {{170, 170, 170}, 248}, {{85, 85, 85}, 240},  {{170, 85, 0}, 130},
      {{255, 255, 85}, 227},   {{85, 255, 255}, 87},   {{128, 128, 128}, 244},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NearestIndexed256(c.colour), c.index)
        << int{c.colour.red} << "," << int{c.colour.green} << "," << int{c.colour.blue};
  }
}

TEST(TerminalColoursTest, SlotBecomesTheTerminalsColourNumber) {
  DacPalette program = kStandardDac;
  program[1] = {33, 33, 58};
  const struct {
    ColourMode mode;
    int slot;
    int colour;
  } cases[] = {
      {ColourMode::Ansi8, 1, 4},           {ColourMode::Ansi8, 6, 3},          {ColourMode::Ansi8, 4, 1},
      {ColourMode::Ansi16, 9, 12},         {ColourMode::Ansi16, 14, 11},       {ColourMode::Ansi16, 8, 8},
      {ColourMode::Indexed256, 1, 104},    {ColourMode::Indexed256, 7, 248},   {ColourMode::DirectRgb, 1, 0x8585EA},
      {ColourMode::DirectRgb, 0, 0x010101}, {ColourMode::DirectRgb, 15, 0xFFFFFF},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TerminalColour(c.mode, c.slot, program), c.colour)
        << "mode " << static_cast<int>(c.mode) << " slot " << c.slot;
  }
}

}  // namespace
}  // namespace lexorva
