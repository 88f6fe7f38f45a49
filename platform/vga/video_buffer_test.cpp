#include "platform/vga/video_buffer.h"

#include <gtest/gtest.h>

namespace lexorva {
namespace {

TEST(VideoBuffer, CellsSitWhereTheColourTextBufferHasThem) {
  VideoBuffer buffer;
  buffer.SetCharacter(2, 3, 'X');
  buffer.SetAttribute(2, 3, 0x1F);
  EXPECT_EQ(buffer.Bytes()[160 + 4], 'X');
  EXPECT_EQ(buffer.Bytes()[160 + 5], 0x1F);
  EXPECT_EQ(CellOffset(25, 80), kVideoBytes - 2);
}

TEST(VideoBuffer, StoresOutsideTheScreenAreDropped) {
  VideoBuffer buffer;
  const auto before = buffer.Bytes();
  for (auto [row, column] : {std::pair{0, 1}, {26, 1}, {1, 0}, {1, 81}, {-5, -5}}) {
    buffer.SetCharacter(row, column, 'X');
    buffer.SetAttribute(row, column, 0x4F);
    EXPECT_EQ(buffer.Attribute(row, column), 0);
  }
  EXPECT_EQ(buffer.Bytes(), before);
}

TEST(VideoBuffer, StartsAsAPoweredOnVga) {
  VideoBuffer buffer;
  EXPECT_TRUE(buffer.blinkEnabled);
  EXPECT_TRUE(buffer.colourDisplay);
  EXPECT_EQ(buffer.dac[1], (DacColour{0, 0, 42}));
  EXPECT_EQ(buffer.cursor.shape, (CursorShape{6, 7}));
  EXPECT_EQ(buffer.Character(1, 1), ' ');
  EXPECT_EQ(buffer.Attribute(25, 80), 0x07);
}

}  // namespace
}  // namespace lexorva
