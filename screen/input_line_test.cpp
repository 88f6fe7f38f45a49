#include "screen/input_line.h"

#include <gtest/gtest.h>

#include "platform/vga/cp850.h"
#include "platform/vga/upper_case.h"
#include "tests/support/key_storm.h"
#include "tests/support/screen_dump.h"

namespace lexorva {
namespace {

using testing::CellsChangedOutside;
using testing::KeyStorm;
using testing::PatternedBuffer;
using testing::RowText;
using testing::TypedKeys;

constexpr int kRow = 13, kColumn = 34;
constexpr KeyCode kAUmlaut = 0x84;

std::vector<KeyCode> Keys(std::string_view typed, std::initializer_list<KeyCode> after = {kKeyEnter}) {
  std::vector<KeyCode> keys = TypedKeys(typed);
  keys.insert(keys.end(), after);
  return keys;
}

struct FieldRun {
  testing::ScreenFixture f;
  ScriptedKeyboard keyboard;
  std::string result;

  FieldRun(const std::vector<KeyCode>& keys, int length) {
    keyboard.keys.assign(keys.begin(), keys.end());
    f.screen.SetColour(OnBright(15), 8);
    result = InputLine(f.screen, keyboard, kRow, kColumn, length);
  }
  std::string Shown(int length) const { return RowText(f.buffer, kRow, kColumn, kColumn + length - 1); }
};

TEST(InputLine, ReturnsTheWordUpperCasedAndShowsItAsTyped) {
  struct Case {
    const char* what;
    std::vector<KeyCode> keys;
    int length;
    const char* returned;  // UTF-8
    const char* shown;
    int cursorColumn;
  };
  const Case cases[] = {
      {"a word", Keys("ley"), 20, "LEY", "ley", 37},
      {"ñ has a capital", Keys("ñu"), 20, "ÑU", "ñu", 36},
      {"á has none", Keys("árbol"), 20, "áRBOL", "árbol", 39},
      {"blank, TAB and arrows are ignored", Keys("a", {' ', '\t', kKeyUp, kKeyLeft, 'b', kKeyEnter}), 20, "AB",
       "ab", 36},
      {"ENTER on an empty field", Keys(""), 20, "", "", 34},
      {"ESC after typing", Keys("abc", {kKeyEscape}), 20, "", "abc", 37},
      {"a full field closes on ESC with its text", Keys("ABC", {kKeyEscape}), 3, "ABC", "ABC", 37},
      {"a full field closes on BACKSPACE without deleting", Keys("ABC", {kKeyBackspace}), 3, "ABC", "ABC", 37},
      {"a full field closes on a letter, unshown", Keys("abc", {'d'}), 3, "ABC", "abc", 37},
      {"ignored keys do not close a full field", Keys("abc", {' ', kKeyDown, 0x90, 'x'}), 3, "ABC", "abc", 37},
      {"ä as the first key", {kAUmlaut, kKeyEnter}, 20, "Ä", "ä", 35},
      {"ä at a later position", {'a', kAUmlaut, 'b', kKeyEnter}, 20, "AB", "ab", 36},
      {"an ignored key leaves the next one first", {' ', kKeyDelete, kAUmlaut, kKeyEnter}, 20, "Ä", "ä", 35},
      {"a handled BACKSPACE ends the first key", {kKeyBackspace, kAUmlaut, 'a', kKeyEnter}, 20, "A", "a", 35},
      {"BACKSPACE at the start stays there", {kKeyBackspace, kKeyBackspace, kKeyEnter}, 20, "", "", 34},
      {"BACKSPACE takes back the last letter", Keys("abc", {kKeyBackspace, kKeyBackspace, 'x', kKeyEnter}), 20,
       "AX", "ax", 36},
      {"Ç ü é and á..¿ pass at any position", Keys("xÇüéáíóúñÑªº¿"), 20, "XÇÜÉáíóúÑÑªº¿", "xÇüéáíóúñÑªº¿", 47},
      {"bytes above ¿ are ignored", Keys("x®«░ÁÓ"), 20, "X", "x", 35},
      {"twenty letters, then ENTER", Keys("abcdefghijklmnopqrst"), 20, "ABCDEFGHIJKLMNOPQRST",
       "abcdefghijklmnopqrst", 54},
  };
  for (const Case& c : cases) {
    FieldRun run(c.keys, c.length);
    const std::size_t typedCount = Utf8ToCp850(c.shown).bytes.size();
    const std::string shown = c.shown + std::string(static_cast<std::size_t>(c.length) - typedCount, ' ');
    EXPECT_EQ(Cp850ToUtf8(run.result), c.returned) << c.what;
    EXPECT_EQ(run.Shown(c.length), shown) << c.what;
    EXPECT_EQ(run.f.buffer.cursor.column, c.cursorColumn) << c.what;
    EXPECT_TRUE(run.keyboard.keys.empty()) << c.what << ": the field ended before its last key";
  }
}

// Every byte, as the first key and after a letter: "!" to "¿" are taken first,
// and later the same without 83h..9Fh; the blank, the control bytes and the
// bytes above "¿" never. Each key is followed by "z" and ENTER.
TEST(InputLine, TakesTheBytesFrom21hToA8hAndLaterNot83hTo9Fh) {
  for (int byte = 1; byte <= 0xFF; ++byte) {
    if (byte == kKeyEnter || byte == kKeyEscape || byte == kKeyBackspace) continue;
    const auto key = static_cast<KeyCode>(byte);
    const bool takenFirst = byte >= 0x21 && byte <= 0xA8;
    const bool takenLater = takenFirst && !(byte >= 0x83 && byte <= 0x9F);
    struct Place {
      const char* where;
      std::vector<KeyCode> keys;
      std::string before;  // what is typed ahead of the byte
      bool taken;
    };
    for (const Place& place : {Place{"first", {key, 'z', kKeyEnter}, "", takenFirst},
                               Place{"later", {'a', key, 'z', kKeyEnter}, "a", takenLater}}) {
      FieldRun run(place.keys, 20);
      const std::string typed = place.before + (place.taken ? std::string(1, static_cast<char>(byte)) : "") + "z";
      const std::string context = std::string(place.where) + " byte " + std::to_string(byte);
      EXPECT_EQ(run.result, UpperCase(typed)) << context;
      for (std::size_t i = 0; i < typed.size(); ++i) {
        EXPECT_EQ(run.f.buffer.Character(kRow, kColumn + static_cast<int>(i)), static_cast<std::uint8_t>(typed[i]))
            << context << ": shown as typed";
      }
      EXPECT_EQ(run.f.buffer.Character(kRow, kColumn + static_cast<int>(typed.size())), ' ') << context;
      EXPECT_EQ(run.f.buffer.cursor.column, kColumn + static_cast<int>(typed.size())) << context;
    }
  }
}

// An extended key reaches the field as a lone NUL, whatever its scan code:
// the scan code is never typed, and the key does not count as the first one.
TEST(InputLine, ExtendedKeysAreIgnoredWithTheirScanCodes) {
  for (int scan = 1; scan <= 0xFF; ++scan) {
    const auto key = static_cast<KeyCode>(scan << 8);
    FieldRun run({key, kAUmlaut, key, 'b', kKeyEnter}, 20);
    EXPECT_EQ(Cp850ToUtf8(run.result), "ÄB") << "scan " << scan;
    EXPECT_EQ(run.Shown(3), "äb ") << "scan " << scan;
  }
}

// BACKSPACE takes back one cell at a time down to the field's first column,
// with the block cursor shown on the blank it leaves.
TEST(InputLine, BackspaceRubsOutOneCellAtATimeWithTheBlockCursor) {
  FieldRun run(Keys("abc", {kKeyBackspace, kKeyBackspace, kKeyBackspace, kKeyBackspace, kKeyEnter}), 20);
  EXPECT_EQ(run.result, "");
  const auto& frames = run.f.display.frames;
  ASSERT_EQ(frames.size(), 8u) << "one frame per key awaited";
  const int columns[] = {34, 35, 36, 37, 36, 35, 34, 34};
  for (std::size_t i = 0; i < frames.size(); ++i) {
    EXPECT_EQ(frames[i].cursor.column, columns[i]) << "frame " << i;
    EXPECT_TRUE(frames[i].cursor.visible) << "frame " << i;
    EXPECT_EQ(frames[i].cursor.shape, (CursorShape{0, 7})) << "frame " << i;
  }
  EXPECT_EQ(RowText(frames[4], kRow, kColumn, kColumn + 3), "ab  ");
  EXPECT_EQ(testing::CellsNotIn(frames.back(), kRow, kColumn, kRow, kColumn + 19, 0x8F), "")
      << "the blanks are printed in the field's colour";
}

TEST(InputLine, DrawsItsBlanksInTheCurrentColourWithABlockCursor) {
  FieldRun run(Keys("ab"), 20);
  const VideoBuffer& first = run.f.display.frames.front();
  EXPECT_EQ(RowText(first, kRow, kColumn, kColumn + 19), std::string(20, ' '));
  EXPECT_EQ(testing::CellsNotIn(first, kRow, kColumn, kRow, kColumn + 19, 0x8F), "");
  EXPECT_TRUE(first.cursor.visible);
  EXPECT_EQ(first.cursor.shape, (CursorShape{0, 7}));
  EXPECT_EQ(first.cursor.column, kColumn);
  EXPECT_EQ(run.f.display.frames.back().cursor.column, kColumn + 2);
  EXPECT_FALSE(run.f.buffer.cursor.visible) << "hidden on return";
  EXPECT_EQ(run.f.buffer.cursor.shape, (CursorShape{0, 7})) << "left as a block";
}

TEST(InputLine, KeyStormsStayInsideTheField) {
  for (const int length : {20, 3, 1}) {
    for (unsigned seed = 1; seed <= 150; ++seed) {
      testing::ScreenFixture f;
      f.buffer = PatternedBuffer();
      const VideoBuffer before = f.buffer;
      const std::vector<KeyCode> storm = KeyStorm(seed, 12);
      ScriptedKeyboard keyboard;
      keyboard.keys.assign(storm.begin(), storm.end());
      keyboard.keys.push_back(kKeyEnter);
      f.screen.SetColour(OnBright(15), 8);
      const std::string text = InputLine(f.screen, keyboard, kRow, kColumn, length);
      const std::string context = "length " + std::to_string(length) + ", seed " + std::to_string(seed);
      ASSERT_LE(text.size(), static_cast<std::size_t>(length)) << context;
      for (const char c : text) {
        const auto byte = static_cast<std::uint8_t>(c);
        EXPECT_TRUE(byte >= 0x21 && byte <= 0xA8) << context << ": byte " << int(byte);
        EXPECT_EQ(UpperCase(byte), byte) << context;
      }
      EXPECT_EQ(CellsChangedOutside(before, f.buffer, kRow, kColumn, kRow, kColumn + length - 1), "") << context;
      EXPECT_FALSE(f.buffer.cursor.visible) << context;
    }
  }
}

}  // namespace
}  // namespace lexorva
