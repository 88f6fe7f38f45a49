#include "screen/keys.h"

#include <gtest/gtest.h>

#include "platform/vga/upper_case.h"
#include "tests/support/screen_dump.h"

namespace lexorva {
namespace {

TEST(WaitForKey, PresentsTheFrameThenReturnsKeysInTheOrderTyped) {
  testing::ScreenFixture f;
  ScriptedKeyboard keyboard{'a', kKeyDown, kKeyEnter};
  f.screen.PrintAt(1, 1, "x", 0x07);
  EXPECT_EQ(WaitForKey(f.screen, keyboard), 'a');
  EXPECT_EQ(WaitForKey(f.screen, keyboard), kKeyDown);
  EXPECT_EQ(WaitForKey(f.screen, keyboard), kKeyEnter);
  EXPECT_EQ(f.display.frames.size(), 3u);
  EXPECT_THROW(WaitForKey(f.screen, keyboard), ScriptedKeyboard::Exhausted);
}

TEST(UpperCase, MapsOnlyLettersAndSevenAccentedOnes) {
  struct Case {
    std::uint8_t in, out;
  };
  const Case cases[] = {
      {'a', 'A'}, {'z', 'Z'}, {'A', 'A'}, {'1', '1'}, {132, 142}, {148, 153}, {129, 154}, {130, 144},
      {164, 165}, {134, 143}, {135, 128}, {160, 160}, {161, 161}, {162, 162}, {163, 163}, {181, 181},
      {214, 214}, {224, 224}, {233, 233}, {'{', '{'}, {'`', '`'}, {0xFF, 0xFF},
  };
  for (const Case& c : cases) EXPECT_EQ(UpperCase(c.in), c.out) << "byte " << int(c.in);
  EXPECT_EQ(UpperCase(std::string_view("jurisdicci\xA2n")), "JURISDICCI\xA2N");
}

TEST(UpperCaseKey, LettersOnlyAndNeverExtendedKeys) {
  EXPECT_EQ(UpperCaseKey('c'), 'C');
  EXPECT_EQ(UpperCaseKey('R'), 'R');
  EXPECT_EQ(UpperCaseKey(kKeyUp), kKeyUp);
  EXPECT_EQ(UpperCaseKey(kKeyEnter), kKeyEnter);
}

}  // namespace
}  // namespace lexorva
