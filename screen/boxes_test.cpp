#include "screen/boxes.h"

#include <gtest/gtest.h>

#include "tests/support/screen_dump.h"

namespace lexorva {
namespace {

using testing::CellsNotIn;
using testing::Repeat;
using testing::RowAttributes;
using testing::RowText;
using testing::ScreenFixture;

TEST(DrawSolidBlock, CoversRowsAndColumnsUpToButNotIncludingBottomAndRight) {
  ScreenFixture f;
  f.screen.SetColour(9, 1);
  DrawSolidBlock(f.screen, 10, 57, 21, 57);
  EXPECT_EQ(CellsNotIn(f.buffer, 1, 1, 25, 80, 0x07), "") << "right = left draws nothing";
  DrawSolidBlock(f.screen, 10, 56, 21, 58);
  EXPECT_EQ(RowText(f.buffer, 10, 55, 58), " ██ ");
  EXPECT_EQ(RowText(f.buffer, 20, 55, 58), " ██ ");
  EXPECT_EQ(RowText(f.buffer, 21, 55, 58), "    ");
  EXPECT_EQ(CellsNotIn(f.buffer, 10, 56, 20, 57, 0x19), "");
  EXPECT_EQ(f.screen.CurrentColour(), 0x19);
}

TEST(DrawShadedBlock, HalfBlockShadowRightAndBelow) {
  ScreenFixture f;
  f.screen.SetColour(3, 1);
  DrawShadedBlock(f.screen, 1, 2, 4, 31);
  EXPECT_EQ(RowText(f.buffer, 1, 1, 32), " " + Repeat("█", 29) + "▄ ");
  EXPECT_EQ(RowText(f.buffer, 2, 1, 32), " " + Repeat("█", 30) + " ");
  EXPECT_EQ(RowText(f.buffer, 3, 1, 32), " " + Repeat("█", 30) + " ");
  EXPECT_EQ(RowText(f.buffer, 4, 1, 32), "  " + Repeat("▀", 29) + " ");
  EXPECT_EQ(CellsNotIn(f.buffer, 1, 2, 3, 30, 0x13), "");
  EXPECT_EQ(CellsNotIn(f.buffer, 1, 31, 4, 31, 0x18), "");
  EXPECT_EQ(CellsNotIn(f.buffer, 4, 3, 4, 30, 0x18), "");
  EXPECT_EQ(f.buffer.Attribute(4, 2), 0x07) << "the shadow starts one column in";
  EXPECT_EQ(f.screen.CurrentColour(), 0x18);
}

TEST(DrawShadedBlock, ShadowDarkensOnTheCurrentBackgroundAndDropsTheBrightBit) {
  ScreenFixture f;
  f.screen.SetColour(25, 7);  // light blue on bright light grey
  DrawShadedBlock(f.screen, 10, 10, 11, 20);
  EXPECT_EQ(RowText(f.buffer, 10, 9, 21), " " + Repeat("█", 10) + "▄ ") << "no full block in a one-row shadow";
  EXPECT_EQ(RowText(f.buffer, 11, 9, 21), "  " + Repeat("▀", 10) + " ");
  EXPECT_EQ(f.buffer.Attribute(10, 20), 0x78);
}

TEST(DrawSingleBox, RaisedFrameTakesColourAOnTopAndLeft) {
  ScreenFixture f;
  DrawSingleBox(f.screen, 11, 21, 14, 59, 31, 16, 9);
  EXPECT_EQ(RowText(f.buffer, 11, 20, 60), " ┌" + Repeat("─", 37) + "┐ ");
  EXPECT_EQ(RowText(f.buffer, 12, 20, 60), " │" + std::string(37, ' ') + "│ ");
  EXPECT_EQ(RowText(f.buffer, 14, 20, 60), " └" + Repeat("─", 37) + "┘ ");
  EXPECT_EQ(CellsNotIn(f.buffer, 11, 21, 11, 58, 0x9F), "");
  EXPECT_EQ(CellsNotIn(f.buffer, 12, 21, 14, 21, 0x9F), "");
  EXPECT_EQ(CellsNotIn(f.buffer, 11, 59, 14, 59, 0x90), "");
  EXPECT_EQ(CellsNotIn(f.buffer, 14, 22, 14, 59, 0x90), "");
  EXPECT_EQ(CellsNotIn(f.buffer, 12, 22, 13, 58, 0x07), "") << "the inside is not touched";
  EXPECT_EQ(f.screen.CurrentColour(), 0x9F);
}

TEST(DrawDoubleBox, SunkenFrameWithDoubleLines) {
  ScreenFixture f;
  DrawDoubleBox(f.screen, 1, 3, 3, 29, 11, 8, 3);
  EXPECT_EQ(RowText(f.buffer, 1, 3, 29), "╔" + Repeat("═", 25) + "╗");
  EXPECT_EQ(RowText(f.buffer, 2, 3, 29), "║" + std::string(25, ' ') + "║");
  EXPECT_EQ(RowText(f.buffer, 3, 3, 29), "╚" + Repeat("═", 25) + "╝");
  EXPECT_EQ(RowAttributes(f.buffer, 1, 3, 4), "3B 3B");
  EXPECT_EQ(RowAttributes(f.buffer, 1, 29, 29), "38");
  EXPECT_EQ(RowAttributes(f.buffer, 3, 3, 4), "3B 38");
  EXPECT_EQ(f.screen.CurrentColour(), 0x3B);
}

TEST(DrawSingleBox, OneColumnWideFrameFollowsTheDrawingOrder) {
  ScreenFixture f;
  DrawSingleBox(f.screen, 10, 57, 21, 57, 13, 0, 5);
  EXPECT_EQ(RowText(f.buffer, 10, 57, 57), "┐");
  EXPECT_EQ(f.buffer.Attribute(10, 57), 0x50);
  for (int row = 11; row <= 20; ++row) {
    EXPECT_EQ(RowText(f.buffer, row, 57, 57), "│") << "row " << row;
    EXPECT_EQ(f.buffer.Attribute(row, 57), 0x50) << "row " << row;
  }
  EXPECT_EQ(RowText(f.buffer, 21, 57, 57), "└");
  EXPECT_EQ(f.buffer.Attribute(21, 57), 0x5D);
}

TEST(DrawFilledDoubleBox, BlanksItsInside) {
  ScreenFixture f;
  f.screen.PrintAt(6, 11, "xxxx", 0x4F);
  f.screen.SetColour(8, 9);
  DrawFilledDoubleBox(f.screen, 5, 10, 7, 15);
  EXPECT_EQ(RowText(f.buffer, 5, 10, 15), "╔════╗");
  EXPECT_EQ(RowText(f.buffer, 6, 10, 15), "║    ║");
  EXPECT_EQ(RowText(f.buffer, 7, 10, 15), "╚════╝");
  EXPECT_EQ(CellsNotIn(f.buffer, 5, 10, 7, 15, 0x18), "");
  EXPECT_EQ(f.screen.CurrentColour(), 0x18);
}

TEST(DrawFilledDoubleBox, OneRowBoxShowsItsBottomLine) {
  ScreenFixture f;
  DrawFilledDoubleBox(f.screen, 5, 10, 5, 15);
  EXPECT_EQ(RowText(f.buffer, 5, 9, 16), " ╚════╝ ");
  EXPECT_EQ(RowText(f.buffer, 4, 9, 16), std::string(8, ' '));
}

TEST(ZoomOpenBox, GrowsFromTheCentreInNineFramesOf4Milliseconds) {
  ScreenFixture f;
  f.screen.SetColour(8, 9);
  ZoomOpenBox(f.screen, 11, 15, 18, 65);
  struct Frame {
    int top, left, bottom, right;
  };
  const Frame expected[] = {{13, 37, 15, 43}, {12, 34, 16, 46}, {11, 31, 17, 49}, {11, 28, 18, 52}, {11, 25, 18, 55},
                            {11, 22, 18, 58}, {11, 19, 18, 61}, {11, 16, 18, 64}, {11, 15, 18, 65}};
  ASSERT_EQ(f.display.frames.size(), std::size(expected));
  EXPECT_EQ(f.clock.waits, std::vector<unsigned>(9, 4));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    const Frame& e = expected[i];
    const VideoBuffer& frame = f.display.frames[i];
    const std::string width(static_cast<std::size_t>(e.right - e.left - 1), ' ');
    EXPECT_EQ(RowText(frame, e.top, e.left, e.right), "╔" + Repeat("═", e.right - e.left - 1) + "╗") << "frame " << i + 1;
    EXPECT_EQ(RowText(frame, e.top + 1, e.left, e.right), "║" + width + "║") << "frame " << i + 1;
    EXPECT_EQ(RowText(frame, e.bottom, e.left, e.right), "╚" + Repeat("═", e.right - e.left - 1) + "╝")
        << "frame " << i + 1;
    EXPECT_EQ(RowText(frame, e.bottom + 1, e.left, e.right), std::string(width.size() + 2, ' ')) << "frame " << i + 1;
  }
  EXPECT_EQ(f.screen.CurrentColour(), 0x18);
}

TEST(ZoomOpenBox, EndsWithTheDropShadow) {
  ScreenFixture f;
  f.screen.SetColour(8, 9);
  ZoomOpenBox(f.screen, 11, 15, 18, 65);
  EXPECT_EQ(CellsNotIn(f.buffer, 11, 15, 18, 65, 0x18), "");
  EXPECT_EQ(CellsNotIn(f.buffer, 12, 66, 19, 67, 0x08), "");
  EXPECT_EQ(CellsNotIn(f.buffer, 19, 17, 19, 67, 0x08), "");
  EXPECT_EQ(f.buffer.Attribute(11, 66), 0x07);
  EXPECT_EQ(f.buffer.Attribute(19, 16), 0x07);
}

TEST(DrawDropShadow, ShadeComesFromTheCellBelowTheRightCorner) {
  struct Case {
    TextAttribute corner, shade;
  };
  const Case cases[] = {{0x1F, 0x07}, {0x17, 0x08}, {0x78, 0x08}, {0x9E, 0x06}, {0x09, 0x01}, {0x10, 0x08}};
  for (const Case& c : cases) {
    ScreenFixture f;
    f.screen.PrintAt(10, 10, std::string(20, 'x'), 0x4F);
    f.buffer.SetAttribute(15, 61, c.corner);
    DrawDropShadow(f.screen, 11, 20, 14, 60);
    const std::string why = "corner attribute " + RowAttributes(f.buffer, 15, 61, 61);
    EXPECT_EQ(CellsNotIn(f.buffer, 12, 61, 15, 62, c.shade), "") << why;
    EXPECT_EQ(CellsNotIn(f.buffer, 15, 22, 15, 62, c.shade), "") << why;
    EXPECT_EQ(f.buffer.Attribute(11, 61), 0x07) << why;
    EXPECT_EQ(f.buffer.Attribute(15, 21), 0x07) << why;
    EXPECT_EQ(f.buffer.Attribute(12, 63), 0x07) << why;
  }
}

TEST(DrawDropShadow, KeepsTheCharacters) {
  ScreenFixture f;
  f.screen.PrintAt(15, 30, "abc", 0x1F);
  DrawDropShadow(f.screen, 11, 20, 14, 60);
  EXPECT_EQ(RowText(f.buffer, 15, 30, 32), "abc");
  EXPECT_EQ(RowAttributes(f.buffer, 15, 30, 32), "08 08 08");
}

TEST(DrawDropShadow, DoesNothingOnAMonochromeDisplay) {
  ScreenFixture f;
  f.buffer.colourDisplay = false;
  const auto before = f.buffer.Bytes();
  DrawDropShadow(f.screen, 11, 20, 14, 60);
  EXPECT_EQ(f.buffer.Bytes(), before);
}

TEST(RecolourArea, ClipsToTheScreen) {
  struct Case {
    int row, column, height, width;
    int top, left, bottom, right;  // the cells recoloured; top 0 for none
  };
  const Case cases[] = {
      {11, 59, 7, 2, 11, 59, 17, 60}, {18, 24, 1, 37, 18, 24, 18, 60}, {24, 79, 3, 5, 24, 79, 25, 80},
      {26, 1, 1, 1, 0, 0, 0, 0},      {1, 81, 1, 1, 0, 0, 0, 0},       {5, 5, 0, 3, 0, 0, 0, 0},
      {5, 5, 3, 0, 0, 0, 0, 0},       {0, 0, 2, 2, 1, 1, 2, 2},        {1, 1, 99, 99, 1, 1, 25, 80},
  };
  for (const Case& c : cases) {
    ScreenFixture f;
    RecolourArea(f.screen, c.row, c.column, c.height, c.width, 0x08);
    std::string expected;
    for (int row = 1; row <= kScreenRows; ++row) {
      for (int column = 1; column <= kScreenColumns; ++column) {
        const bool inside = c.top && row >= c.top && row <= c.bottom && column >= c.left && column <= c.right;
        expected += inside ? '#' : '.';
      }
    }
    std::string actual;
    for (int row = 1; row <= kScreenRows; ++row) {
      for (int column = 1; column <= kScreenColumns; ++column) actual += f.buffer.Attribute(row, column) == 0x08 ? '#' : '.';
    }
    EXPECT_EQ(actual, expected) << "RecolourArea(" << c.row << ", " << c.column << ", " << c.height << ", " << c.width
                                << ")";
  }
}

}  // namespace
}  // namespace lexorva
