#include "screen/primitives.h"

#include <gtest/gtest.h>

#include "platform/vga/cp850.h"
#include "tests/support/screen_dump.h"

namespace lexorva {
namespace {

using testing::RowAttributes;
using testing::RowText;
using testing::ScreenFixture;

TEST(ColourRule, ForegroundAndBackgroundMakeTheAttribute) {
  struct Case {
    int foreground, background;
    TextAttribute expected;
  };
  const Case cases[] = {
      {31, 9, 0x9F}, {16, 9, 0x90}, {31, 0, 0x8F}, {30, 1, 0x9E}, {15, 1, 0x1F},
      {7, 1, 0x17},  {7, 9, 0x17},  {0, 15, 0x70}, {8, 7, 0x78},  {15, 8, 0x0F},
  };
  for (const Case& c : cases) {
    ScreenFixture f;
    f.screen.SetColour(c.foreground, c.background);
    EXPECT_EQ(f.screen.CurrentColour(), c.expected) << "SetColour(" << c.foreground << ", " << c.background << ")";
  }
}

TEST(ColourRule, SetForegroundKeepsOnlyTheBackgroundBits) {
  struct Case {
    int foreground, background, newForeground;
    TextAttribute expected;
  };
  const Case cases[] = {{31, 9, 8, 0x18}, {7, 1, 8, 0x18}, {31, 9, 30, 0x9E}, {0, 7, 15, 0x7F}, {2, 3, 16, 0xB0}};
  for (const Case& c : cases) {
    ScreenFixture f;
    f.screen.SetColour(c.foreground, c.background);
    f.screen.SetForeground(c.newForeground);
    EXPECT_EQ(f.screen.CurrentColour(), c.expected)
        << "SetColour(" << c.foreground << ", " << c.background << "), SetForeground(" << c.newForeground << ")";
  }
}

TEST(PrintAt, EmptyTextChangesNothing) {
  ScreenFixture f;
  const auto before = f.buffer.Bytes();
  f.screen.PrintAt(10, 10, "", 0x4F);
  EXPECT_EQ(f.buffer.Bytes(), before);
}

TEST(PrintAt, RunsOnToTheNextRowPastColumn80) {
  ScreenFixture f;
  f.screen.PrintAt(10, 78, "abcde", 0x4F);
  EXPECT_EQ(RowText(f.buffer, 10, 77, 80), " abc");
  EXPECT_EQ(RowText(f.buffer, 11, 1, 3), "de ");
  EXPECT_EQ(RowAttributes(f.buffer, 10, 77, 80), "07 4F 4F 4F");
  EXPECT_EQ(RowAttributes(f.buffer, 11, 1, 3), "4F 4F 07");
}

TEST(PrintAt, DropsWhatFallsPastTheLastCell) {
  ScreenFixture f;
  f.screen.PrintAt(25, 78, "abcdefgh", 0x4F);
  EXPECT_EQ(RowText(f.buffer, 25, 78, 80), "abc");
  EXPECT_EQ(RowText(f.buffer, 1, 1, 5), "     ") << "nothing wraps back to the top";
  f.screen.PrintAt(26, 1, "x", 0x4F);
  f.screen.PrintAt(0, 1, "x", 0x4F);
  EXPECT_EQ(RowText(f.buffer, 1, 1, 1), " ");
}

TEST(PrintAt, LeavesCursorAndColourAlone) {
  ScreenFixture f;
  f.screen.SetColour(7, 1);
  f.screen.Locate(3, 4);
  f.screen.PrintAt(25, 3, std::string(78, '\xDF'), 0x78);
  EXPECT_EQ(f.buffer.cursor.row, 3);
  EXPECT_EQ(f.buffer.cursor.column, 4);
  EXPECT_TRUE(f.buffer.cursor.visible);
  EXPECT_EQ(f.screen.CurrentColour(), 0x17);
  EXPECT_EQ(RowText(f.buffer, 25, 3, 80), testing::Repeat("▀", 78));
}

TEST(PrintText, WritesAtTheCursorInTheCurrentColourAndMovesIt) {
  ScreenFixture f;
  f.screen.SetColour(14, 9);
  f.screen.Locate(2, 5);
  f.screen.PrintText(cp850("Año"));
  EXPECT_EQ(RowText(f.buffer, 2, 5, 7), "Año");
  EXPECT_EQ(RowAttributes(f.buffer, 2, 4, 8), "07 1E 1E 1E 07");
  EXPECT_EQ(f.buffer.cursor.row, 2);
  EXPECT_EQ(f.buffer.cursor.column, 8);
}

TEST(ClearScreen, FillsEveryCellInTheCurrentColourAndHomesTheCursor) {
  ScreenFixture f;
  f.screen.PrintAt(5, 5, "x", 0x4F);
  f.screen.SetColour(15, 1);
  f.screen.Locate(9, 9);
  f.screen.ClearScreen();
  EXPECT_EQ(testing::CellsNotIn(f.buffer, 1, 1, 25, 80, 0x1F), "");
  EXPECT_EQ(RowText(f.buffer, 5), std::string(80, ' '));
  EXPECT_EQ(f.buffer.cursor.row, 1);
  EXPECT_EQ(f.buffer.cursor.column, 1);
}

TEST(SetCursorShape, IgnoresValuesOutsideTheScanLineRange) {
  struct Case {
    int first, last;
    CursorShape expected;
  };
  const Case cases[] = {{0, 7, {0, 7}}, {32, 32, {32, 32}}, {-1, 7, {6, 7}}, {4, 33, {6, 7}}, {33, 0, {6, 7}}};
  for (const Case& c : cases) {
    ScreenFixture f;
    f.screen.SetCursorShape(c.first, c.last);
    EXPECT_EQ(f.buffer.cursor.shape, c.expected) << c.first << ", " << c.last;
  }
}

TEST(ReadCellAttribute, ReadsTheStoredByte) {
  ScreenFixture f;
  f.screen.PrintAt(24, 80, "\xDC", 0x78);
  EXPECT_EQ(f.screen.ReadCellAttribute(24, 80), 0x78);
  EXPECT_EQ(f.screen.ReadCellAttribute(1, 1), 0x07);
}

TEST(Palette, ProgramAndStandardLooks) {
  ScreenFixture f;
  f.screen.UseProgramPalette();
  EXPECT_FALSE(f.buffer.blinkEnabled);
  EXPECT_EQ(f.buffer.dac[1], (DacColour{33, 33, 58})) << "E1h, E1h, FAh as a VGA DAC keeps them";
  f.screen.UseStandardPalette();
  EXPECT_TRUE(f.buffer.blinkEnabled);
  EXPECT_EQ(f.buffer.dac[1], (DacColour{0, 0, 38}));
  EXPECT_EQ(f.buffer.dac[2], kStandardDac[2]);
}

TEST(Palette, SetPaletteEntryKeepsTheLowSixBitsInThatRegisterOnly) {
  struct Case {
    std::uint8_t index, red, green, blue;
    DacColour stored;
  };
  const Case cases[] = {
      {1, 0xE1, 0xE1, 0xFA, {33, 33, 58}}, {1, 0x00, 0x00, 0xE6, {0, 0, 38}}, {1, 0x3F, 0x40, 0x7F, {63, 0, 63}},
      {0, 0x01, 0x02, 0x03, {1, 2, 3}},    {15, 0xFF, 0xC0, 0x2A, {63, 0, 42}},
  };
  for (const Case& c : cases) {
    ScreenFixture f;
    f.screen.SetPaletteEntry(c.index, c.red, c.green, c.blue);
    DacPalette expected = kStandardDac;
    expected[c.index] = c.stored;
    EXPECT_EQ(f.buffer.dac, expected) << "register " << int(c.index);
    EXPECT_TRUE(f.buffer.blinkEnabled) << "the blink switch is another matter";
  }
}

TEST(Palette, RegistersBeyondTheTextColoursAreIgnored) {
  ScreenFixture f;
  f.screen.SetPaletteEntry(16, 63, 63, 63);
  f.screen.SetPaletteEntry(255, 63, 63, 63);
  EXPECT_EQ(f.buffer.dac, kStandardDac);
}

TEST(WaitMilliseconds, PresentsAFrameThenWaits) {
  ScreenFixture f;
  f.screen.WaitMilliseconds(0);
  EXPECT_TRUE(f.clock.waits.empty());
  EXPECT_TRUE(f.display.frames.empty());
  f.screen.PrintAt(1, 1, "x", 0x07);
  f.screen.WaitMilliseconds(4);
  EXPECT_EQ(f.clock.waits, std::vector<unsigned>{4});
  ASSERT_EQ(f.display.frames.size(), 1u);
  EXPECT_EQ(RowText(f.display.frames[0], 1, 1, 1), "x");
}

}  // namespace
}  // namespace lexorva
