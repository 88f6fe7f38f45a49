#include "platform/terminal/key_decoding.h"

#include <curses.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace lexorva {
namespace {

struct KeyCase {
  CursesInput kind;
  std::uint32_t value;
  std::optional<KeyCode> key;
};

constexpr CursesInput kChar = CursesInput::Character;
constexpr CursesInput kCode = CursesInput::KeySequence;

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

// The keys bytes give when each ESC among them is one curses did not take for
// a key it knows and nothing follows the last byte; bytes outside a sequence
// stand for themselves.
std::vector<KeyCode> KeysOfEscapes(const std::string& bytes, bool utf8 = true) {
  EscapeSequence escape;
  std::vector<KeyCode> keys;
  const auto end = [&] {
    if (const auto key = escape.End()) keys.push_back(*key);
  };
  for (const char c : bytes) {
    const auto byte = static_cast<std::uint8_t>(c);
    if (escape.IsOpen()) {
      std::optional<KeyCode> key;
      const EscapeSequence::Step step = escape.Push(byte, key);
      if (step == EscapeSequence::Step::Done && key) keys.push_back(*key);
      if (step != EscapeSequence::Step::Rejected) continue;
      end();
    }
    if (byte == kKeyEscape) {
      escape.Begin(utf8);
    } else {
      keys.push_back(byte);
    }
  }
  if (escape.IsOpen()) end();
  return keys;
}

std::string Printable(const std::string& bytes) {
  std::string shown;
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte == 27) {
      shown += "ESC ";
    } else if (byte < 32 || byte > 126) {
      shown.append("<").append(std::to_string(byte)).append(">");  // appended: GCC 12 -Wrestrict
    } else {
      shown += c;
    }
  }
  return shown;
}

TEST(EscapeSequenceTest, OnlyALoneEscapeIsEscape) {
  const struct {
    std::string bytes;
    std::vector<KeyCode> keys;
  } cases[] = {
      {"\x1b", {kKeyEscape}},
      {"\x1b\x1b", {kKeyEscape, kKeyEscape}},
      {"\x1b\x1b[I", {kKeyEscape}},
      // Alt and a letter or digit: the PC's Alt key, NUL and the scan code.
      {"\x1bx", {0x2D00}},
      {"\x1bX", {0x2D00}},
      {"\x1bq", {0x1000}},
      {"\x1bp", {0x1900}},
      {"\x1b" "a", {0x1E00}},
      {"\x1bm", {0x3200}},
      {"\x1b" "1", {0x7800}},
      {"\x1b" "0", {0x8100}},
      {"\x1b=", {0x8300}},
      {"\x1bO", {0x1800}},  // Alt+O: nothing came after the O
      {"\x1b!", {}},
      {"\x1b\r", {}},
      {"\x1b[", {}},
      {"\x1b\xc3\xb1z", {'z'}},  // Alt+ñ
      // The keypad in application mode, NumLock on: digits, operators, Enter.
      {"\x1bOp\x1bOq\x1bOr\x1bOs\x1bOt\x1bOu\x1bOv\x1bOw\x1bOx\x1bOy", {'0', '1', '2', '3', '4', '5', '6', '7', '8', '9'}},
      {"\x1bOM", {kKeyEnter}},
      {"\x1bOj\x1bOk\x1bOl\x1bOm\x1bOn\x1bOo\x1bOX", {'*', '+', ',', '-', '.', '/', '='}},
      {"\x1bOP\x1bOS", {0x3B00, 0x3E00}},
      // The keypad's 5 with NumLock off, keys with modifiers: no key at all.
      {"\x1bOE\x1b[E\x1b[G", {}},
      {"\x1b[1;5A\x1b[3;2~\x1bO1;2P\x1bO5A", {}},
      // Focus events, bracketed paste, mouse reports (SGR and X10).
      {"\x1b[I\x1b[O", {}},
      {"\x1b[200~ley\x1b[201~", {'l', 'e', 'y'}},
      {"\x1b[<0;12;5M\x1b[<0;12;5m", {}},
      {"\x1b[M \xff\x80k", {'k'}},
      // Control strings, such as a terminal's answer about its colours, up to
      // BEL or ST: nothing of them is typed.
      {"\x1b]11;rgb:0/0/0\x07", {}},
      {"\x1b]11;rgb:0000/0000/0000\x1b\\z", {'z'}},
      {"\x1b]2;Espa\xc3\xb1" "a\x07", {}},
      {"\x1bP1$r0m\x1b\\\x1b_Gi=1;OK\x1b\\\x1b^nota\x07\x1bXsos\x07", {}},
      {"\x1bP", {0x1900}},  // Alt+P: nothing came after the P
      {"\x1b]", {}},
      {"\x1b]0;t\x1b" "a", {'a'}},  // broken off by an ESC that is no ST
      // A sequence broken off by a byte that cannot be in it: the byte counts.
      {"\x1b[1;5\r", {kKeyEnter}},
      {"\x1bO\x1b", {0x1800, kKeyEscape}},
  };
  for (const auto& c : cases) EXPECT_EQ(KeysOfEscapes(c.bytes), c.keys) << Printable(c.bytes);
}

// The longest control string is read whole; what goes on after it is typed.
TEST(EscapeSequenceTest, AnEndlessControlStringEndsAtItsBound) {
  EXPECT_EQ(KeysOfEscapes("\x1b]" + std::string(512, 'x') + "\x07z"), std::vector<KeyCode>{'z'});
  const std::vector<KeyCode> keys = KeysOfEscapes("\x1b]" + std::string(600, 'x') + "z");
  ASSERT_FALSE(keys.empty());
  EXPECT_EQ(keys.back(), 'z');
  EXPECT_EQ(keys.size(), 600u - 512u);
}

TEST(EscapeSequenceTest, OutsideUtf8TheOneByteStringTerminatorEndsAControlString) {
  EXPECT_EQ(KeysOfEscapes("\x1b]0;t\x9cz", false), std::vector<KeyCode>{'z'});
}

TEST(EscapeSequenceTest, AltAndAByteOutsideUtf8IsOneByte) {
  EXPECT_EQ(KeysOfEscapes("\x1b\xf1z", false), std::vector<KeyCode>{'z'});
  EXPECT_EQ(KeysOfEscapes("\x1b\xc3\xb1", false), std::vector<KeyCode>{0xB1});
}

// A storm of digits after ESC [ is not one endless sequence.
TEST(EscapeSequenceTest, EndlessParametersEndTheSequence) {
  const std::vector<KeyCode> keys = KeysOfEscapes("\x1b[" + std::string(100, '1') + "x");
  ASSERT_FALSE(keys.empty());
  EXPECT_EQ(keys.back(), 'x');
  EXPECT_GT(keys.size(), 50u);
}

TEST(EscapeDelayTest, IsTheUsersEscdelayOrAHundredMilliseconds) {
  const struct {
    const char* value;
    int milliseconds;
  } cases[] = {{nullptr, 100}, {"", 100}, {"250", 250}, {"0", 0},        {"abc", 100},
               {"-5", 100},    {"12x", 100}, {" 40", 100}, {"999999", 10000}};
  for (const auto& c : cases) {
    EXPECT_EQ(EscapeDelayMilliseconds(c.value), c.milliseconds) << (c.value == nullptr ? "unset" : c.value);
  }
}

// The characters `bytes` give when no more follow them.
std::u32string Assembled(const std::string& bytes) {
  Utf8Assembler assembler;
  std::u32string characters;
  for (const char byte : bytes) assembler.Push(static_cast<std::uint8_t>(byte), characters);
  assembler.Flush(characters);
  return characters;
}

TEST(Utf8AssemblerTest, PutsUtf8TogetherAndTakesWhatIsNoUtf8AsLatin1) {
  const struct {
    const char* bytes;
    std::u32string characters;
  } cases[] = {
      {"abc", U"abc"},
      {"\xC3\xA9\xC3\xB1", U"éñ"},
      {"\xE2\x82\xAC", U"€"},
      {"\xF0\x9F\x98\x80", U"\U0001F600"},
      {"\xF4\x8F\xBF\xBF", U"\U0010FFFF"},
      // Bytes no UTF-8 text holds where they stand: each is its Latin-1
      // character, and what follows is read as if they had not been there.
      {"a\xFF" "b", U"a\u00FF" "b"},
      {"\xE9t\xE9", U"\u00E9t\u00E9"},
      {"\xC3" "c", U"\u00C3" "c"},
      {"\xC3", U"\u00C3"},
      {"\xE2\x82" "a", U"\u00E2\u0082" "a"},
      {"\xE2\x82\xC3\xA9", U"\u00E2\u0082" "é"},
      {"\x80\xBF", U"\u0080\u00BF"},
      {"\xC0\xAF", U"\u00C0\u00AF"},          // an overlong slash
      {"\xE0\x80\xAF", U"\u00E0\u0080\u00AF"},  // another
      {"\xED\xA0\x80", U"\u00ED\u00A0\u0080"},  // a surrogate
      {"\xF4\x90\x80\x80", U"\u00F4\u0090\u0080\u0080"},  // past U+10FFFF
      {"\xF5\xFE", U"\u00F5\u00FE"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Assembled(c.bytes), c.characters) << "bytes \"" << c.bytes << "\"";
  }
}

TEST(Utf8AssemblerTest, ACharacterIsGivenWhenItsLastByteArrivesAndNotBefore) {
  Utf8Assembler assembler;
  std::u32string characters;
  for (const char byte : std::string("\xE2\x82")) assembler.Push(static_cast<std::uint8_t>(byte), characters);
  EXPECT_TRUE(characters.empty());
  EXPECT_TRUE(assembler.SequenceOpen());
  assembler.Push(0xAC, characters);
  EXPECT_EQ(characters, U"€");
  EXPECT_FALSE(assembler.SequenceOpen());
}

// Whatever the bytes, every one of them is accounted for: never more
// characters than bytes, and a byte below 128 always comes out as itself.
TEST(Utf8AssemblerTest, NoByteIsLostInAnyMixture) {
  std::uint32_t seed = 98;
  for (int round = 0; round < 2000; ++round) {
    std::string bytes;
    for (int i = 0; i < 12; ++i) {
      seed = seed * 1103515245 + 12345;
      const int pick = static_cast<int>(seed >> 16) % 4;
      const char* pieces[] = {"x", "\xC3\xA9", "\xE2\x82", "\xFF"};
      bytes += pieces[pick];
    }
    const std::u32string characters = Assembled(bytes);
    EXPECT_LE(characters.size(), bytes.size()) << bytes;
    EXPECT_EQ(std::count(characters.begin(), characters.end(), U'x'), std::count(bytes.begin(), bytes.end(), 'x'))
        << bytes;
  }
}

}  // namespace
}  // namespace lexorva
