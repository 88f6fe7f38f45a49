#include "platform/key_decoding.h"

#include <curses.h>
#include <gtest/gtest.h>

#include <string>

namespace lexorva {
namespace {

struct KeyCase {
  CursesInput kind;
  std::uint32_t value;
  std::optional<KeyCode> key;
};

constexpr CursesInput kChar = CursesInput::Character;
constexpr CursesInput kCode = CursesInput::KeyCode;

const KeyCase kKeyCases[] = {
    // Ordinary keys arrive as their code page 850 byte.
    {kChar, 'a', 'a'},
    {kChar, 'Z', 'Z'},
    {kChar, ' ', kKeySpace},
    {kChar, U'é', 0x82},
    {kChar, U'ñ', 0xA4},
    {kChar, U'Ñ', 0xA5},
    {kChar, U'º', 0xA7},
    {kChar, U'ü', 0x81},
    {kChar, '\t', 9},
    {kChar, 3, 3},  // Ctrl-C where the terminal passes it on, as the BIOS gave it
    {kChar, '\r', kKeyEnter},
    {kChar, '\n', kKeyEnter},
    {kCode, KEY_ENTER, kKeyEnter},
    {kChar, 27, kKeyEscape},
    {kChar, 127, kKeyBackspace},
    {kChar, 8, kKeyBackspace},
    {kCode, KEY_BACKSPACE, kKeyBackspace},
    // Extended keys: NUL and the scan code.
    {kCode, KEY_UP, 0x4800},
    {kCode, KEY_DOWN, 0x5000},
    {kCode, KEY_PPAGE, 0x4900},
    {kCode, KEY_NPAGE, 0x5100},
    {kCode, KEY_HOME, 0x4700},
    {kCode, KEY_END, 0x4F00},
    {kCode, KEY_LEFT, 0x4B00},
    {kCode, KEY_RIGHT, 0x4D00},
    {kCode, KEY_IC, 0x5200},
    {kCode, KEY_DC, 0x5300},
    {kCode, KEY_FIND, 0x4700},
    {kCode, KEY_SELECT, 0x4F00},
    {kCode, KEY_A1, 0x4700},
    {kCode, KEY_C3, 0x5100},
    {kCode, KEY_F(1), 0x3B00},
    {kCode, KEY_F(10), 0x4400},
    {kCode, KEY_F(12), 0x8600},
    // What the program never sees.
    {kChar, 0, std::nullopt},
    {kChar, U'€', std::nullopt},
    {kChar, U'ő', std::nullopt},
    {kChar, 0x1F600, std::nullopt},
    {kChar, 0x110000, std::nullopt},
    {kCode, KEY_RESIZE, std::nullopt},
    {kCode, KEY_MOUSE, std::nullopt},
    {kCode, KEY_SLEFT, std::nullopt},
    {kCode, KEY_F(13), std::nullopt},
    {kCode, 'a', std::nullopt},
};

TEST(KeyDecodingTest, MapsWhatCursesReturnsToBiosKeyCodes) {
  for (const KeyCase& c : kKeyCases) {
    const std::string input = (c.kind == kCode ? "key code " : "character ") + std::to_string(c.value);
    EXPECT_EQ(DecodeCursesInput(c.kind, c.value), c.key) << input;
  }
}

// Every decoded key is whole: an ordinary key has no second byte, an extended
// key a NUL first byte and a scan code.
TEST(KeyDecodingTest, EveryKeyIsOneByteOrNulAndAScanCode) {
  for (std::uint32_t value = 0; value < 0x3000; ++value) {
    const auto key = DecodeCursesInput(kChar, value);
    if (key) {
      EXPECT_TRUE(*key > 0 && *key < 0x100) << "character " << value;
    }
  }
  for (std::uint32_t value = 0; value <= KEY_MAX; ++value) {
    const auto key = DecodeCursesInput(kCode, value);
    if (!key) continue;
    if (IsExtendedKey(*key)) {
      EXPECT_NE(*key >> 8, 0) << "key code " << value;
    } else {
      EXPECT_LT(*key, 0x100) << "key code " << value;
    }
  }
}

}  // namespace
}  // namespace lexorva
