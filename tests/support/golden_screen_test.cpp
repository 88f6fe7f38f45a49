#include "tests/support/golden_screen.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/key_storm.h"

namespace lexorva::testing {
namespace {

// A stray cell anywhere, a corner included, is named with its row and column.
TEST(GoldenScreen, NamesEveryCellThatDiffers) {
  const VideoBuffer golden = PatternedBuffer();
  const std::string expected = GoldenScreenText(golden);
  struct Case {
    int row, column;
    bool attribute;
    const char* named;
  };
  const Case cases[] = {
      {1, 1, false, "characters of row 1: col 1 "},
      {25, 80, false, "characters of row 25: col 80 "},
      {13, 40, true, "attributes of row 13: col 40 "},
      {25, 80, true, "attributes of row 25: col 80 "},
  };
  for (const Case& c : cases) {
    VideoBuffer changed = golden;
    if (c.attribute) {
      changed.SetAttribute(c.row, c.column, static_cast<std::uint8_t>(changed.Attribute(c.row, c.column) ^ 0x08));
    } else {
      changed.SetCharacter(c.row, c.column, 0xA4);  // ñ
    }
    const std::string differences = GoldenScreenDifferences(expected, GoldenScreenText(changed));
    EXPECT_NE(differences.find(c.named), std::string::npos) << differences;
    EXPECT_EQ(differences.find(" of row "), differences.rfind(" of row ")) << "one row named: " << differences;
    EXPECT_EQ(differences.find(" col "), differences.rfind(" col ")) << "one cell named: " << differences;
  }
  EXPECT_EQ(GoldenScreenDifferences(expected, expected), "");
}

// Control bytes are drawn glyphs: a line break in a cell keeps the file's rows.
TEST(GoldenScreen, EveryByteStaysInItsCell) {
  VideoBuffer buffer;
  for (int column = 1; column <= 32; ++column) buffer.SetCharacter(3, column, static_cast<std::uint8_t>(column - 1));
  const std::string text = GoldenScreenText(buffer);
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2 * buffer.Rows() + 1);
}

}  // namespace
}  // namespace lexorva::testing
