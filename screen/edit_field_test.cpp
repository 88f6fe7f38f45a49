#include "screen/edit_field.h"

#include <gtest/gtest.h>

#include "platform/vga/cp850.h"
#include "tests/support/key_storm.h"
#include "tests/support/screen_dump.h"

namespace lexorva {
namespace {

using testing::CellsChangedOutside;
using testing::KeyStorm;
using testing::Keys;
using testing::PatternedBuffer;
using testing::RowText;
using testing::TypedKeys;
using testing::operator+;

constexpr int kRow = 13, kColumn = 41;
constexpr TextAttribute kField = 0x0F;

std::vector<KeyCode> Repeated(KeyCode key, int n) { return std::vector<KeyCode>(static_cast<std::size_t>(n), key); }

struct EditRun {
  testing::ScreenFixture f;
  ScriptedKeyboard keyboard;
  std::string text;

  // Runs the field on `initial` with the keys and a final ENTER.
  EditRun(std::string_view initial, const std::vector<KeyCode>& keys, int width = 17, int maxLength = 17)
      : text(Utf8ToCp850(initial).bytes) {
    f.buffer = PatternedBuffer();
    keyboard.keys.assign(keys.begin(), keys.end());
    keyboard.keys.push_back(kKeyEnter);
    EditField(f.screen, keyboard, kRow, kColumn, text, kField, width, maxLength);
  }
  // The frame shown while the final ENTER was awaited.
  const VideoBuffer& Last() const { return f.display.frames.back(); }
};

TEST(EditField, KeysEditTheBufferAndScrollTheWindow) {
  const std::string alphabet17 = "ABCDEFGHIJKLMNOPQ";
  struct Case {
    const char* what;
    const char* initial;
    std::vector<KeyCode> keys;
    const char* result;
    const char* window;  // the 17 cells of the window in the last frame
    int cursorColumn;
  };
  const Case cases[] = {
      {"END stands after the text", "LEY", {kKeyEnd}, "LEY", "LEY              ", 44},
      {"typing at the end in overwrite", "LEY", Keys({kKeyEnd}, "X"), "LEYX", "LEYX             ", 45},
      {"insert moves the rest right", "ABC", Keys({kKeyRight, kKeyInsert}, "Z"), "AZBC", "AZBC             ", 43},
      {"overwrite replaces", "ABC", Keys({kKeyRight}, "Z"), "AZC", "AZC              ", 43},
      {"BACKSPACE on the first cell", "ABC", {kKeyBackspace}, "ABC", "ABC              ", 41},
      {"BACKSPACE removes the character before", "ABCD", {kKeyRight, kKeyRight, kKeyBackspace}, "ACD",
       "ACD              ", 42},
      {"keys without a meaning", "ABC",
       {kKeyDelete, kKeyUp, kKeyDown, kKeyPageUp, kKeyPageDown, '\t', 0x3B00},
       "ABC", "ABC              ", 41},
      {"the 17th character scrolls the window", "", TypedKeys(alphabet17), alphabet17.c_str(), "BCDEFGHIJKLMNOPQ ",
       57},
      {"typing past the end is ignored", "", TypedKeys(alphabet17 + "RS"), alphabet17.c_str(), "BCDEFGHIJKLMNOPQ ",
       57},
      {"HOME shows the whole text again", "", Keys({}, alphabet17, {kKeyHome}), alphabet17.c_str(),
       alphabet17.c_str(), 41},
      {"BACKSPACE past the end blanks the last character", "", Keys({}, alphabet17, {kKeyBackspace}),
       "ABCDEFGHIJKLMNOP", "BCDEFGHIJKLMNOP  ", 56},
      {"LEFT on the first cell scrolls back", "", TypedKeys(alphabet17) + Repeated(kKeyLeft, 17),
       alphabet17.c_str(), alphabet17.c_str(), 41},
      {"RIGHT goes one place past the buffer", "ABC", Repeated(kKeyRight, 20) + TypedKeys("x"), "ABC", "BC               ",
       57},
      {"insert into a full buffer is ignored", "ABCDEFGHIJKLMNOPQ", Keys({kKeyInsert}, "Z"), alphabet17.c_str(),
       alphabet17.c_str(), 41},
      {"insert drops the last blank", "AB", Keys({kKeyInsert}, "Z"), "ZAB", "ZAB              ", 42},
      {"INSERT twice is overwrite again", "AB", Keys({kKeyInsert, kKeyInsert}, "Z"), "ZB", "ZB               ", 42},
      {"END keeps a scrolled window", "", Keys({}, alphabet17, {kKeyBackspace, kKeyBackspace, kKeyBackspace, kKeyEnd}),
       "ABCDEFGHIJKLMN", "BCDEFGHIJKLMN    ", 55},
      {"typing there leaves a gap", "",
       Keys({}, alphabet17, {kKeyBackspace, kKeyBackspace, kKeyBackspace, kKeyEnd, 'X'}), "ABCDEFGHIJKLMN X",
       "BCDEFGHIJKLMN X  ", 56},
      {"blanks are typed, and kept inside", "AB", Keys({kKeyEnd}, " C "), "AB C", "AB C             ", 46},
      {"accented letters stay as typed", "", TypedKeys("régimen"), "régimen", "régimen          ", 48},
      {"trailing blanks are dropped", "LEY   ", {}, "LEY", "LEY              ", 41},
      {"LEFT on the first cell does nothing", "ABC", Keys({kKeyLeft}, "Z"), "ZBC", "ZBC              ", 42},
      {"END on a full buffer scrolls one place and keeps the last cell", alphabet17.c_str(), {kKeyEnd},
       alphabet17.c_str(), "BCDEFGHIJKLMNOPQQ", 57},
      {"BACKSPACE on the first cell of a scrolled window scrolls back", "",
       TypedKeys(alphabet17) + Repeated(kKeyLeft, 16) + Repeated(kKeyBackspace, 1), "BCDEFGHIJKLMNOPQ",
       "BCDEFGHIJKLMNOPQ ", 41},
      {"LEFT walks back from past the end without scrolling", "", TypedKeys(alphabet17) + Repeated(kKeyLeft, 16),
       alphabet17.c_str(), "BCDEFGHIJKLMNOPQ ", 41},
      {"insert on the last place fills the buffer", "ABCDEFGHIJKLMNOP", Keys({kKeyInsert, kKeyEnd}, "Z"),
       "ABCDEFGHIJKLMNOPZ", "BCDEFGHIJKLMNOPZ ", 57},
      {"BACKSPACE in insert mode removes as in overwrite", "ABCD", {kKeyInsert, kKeyEnd, kKeyBackspace}, "ABC",
       "ABC              ", 44},
      {"END then HOME on a short text", "LEY", {kKeyEnd, kKeyHome}, "LEY", "LEY              ", 41},
      {"control bytes are not typed; DEL and the blank are", "ABC", {1, 9, 10, 26, 31, 0x7F, ' '}, "\u2302 C",
       "\u2302 C              ", 43},
  };
  for (const Case& c : cases) {
    EditRun run(c.initial, c.keys);
    EXPECT_EQ(Cp850ToUtf8(run.text), c.result) << c.what;
    EXPECT_EQ(RowText(run.Last(), kRow, kColumn, kColumn + 16), c.window) << c.what;
    EXPECT_EQ(run.Last().cursor.column, c.cursorColumn) << c.what;
    EXPECT_EQ(run.Last().cursor.row, kRow) << c.what;
  }
}

TEST(EditField, ESCKeepsTheEditsLikeENTER) {
  for (const KeyCode end : {kKeyEnter, kKeyEscape}) {
    testing::ScreenFixture f;
    ScriptedKeyboard keyboard{'X', end};
    std::string text = "LEY";
    EditField(f.screen, keyboard, kRow, kColumn, text, kField, 17, 17);
    EXPECT_EQ(text, "XEY");
  }
}

TEST(EditField, AWindowNarrowerThanTheBufferScrollsAndLeavesCellsPastTheText) {
  // Width 5 over 8 characters: after the 8th the window shows 4 and keeps its 5th cell.
  EditRun run("", TypedKeys("abcdefgh"), 5, 8);
  EXPECT_EQ(run.text, "abcdefgh");
  EXPECT_EQ(RowText(run.Last(), kRow, kColumn, kColumn + 4), "efgh ");
  EXPECT_EQ(run.Last().cursor.column, kColumn + 4);
  EXPECT_EQ(CellsChangedOutside(PatternedBuffer(), run.f.buffer, kRow, kColumn, kRow, kColumn + 4), "");
}

// A window of 5 cells over 8 characters, and one of 17 over a maxLength of 5:
// the window scrolls only at its edges, END moves `first` only when the end
// lies beyond the window, and the buffer is never shorter than the window.
TEST(EditField, WindowAndBufferOfDifferentSizes) {
  struct Case {
    const char* what;
    const char* initial;
    std::vector<KeyCode> keys;
    int width, maxLength;
    const char* result;
    const char* window;  // the window's cells in the last frame
    int cursorColumn;
  };
  const Case cases[] = {
      {"END beyond the window", "abcdefgh", {kKeyEnd}, 5, 8, "abcdefgh", "efghe", 45},
      {"HOME after END", "abcdefgh", {kKeyEnd, kKeyHome}, 5, 8, "abcdefgh", "abcde", 41},
      {"RIGHT scrolls one place at a time up to one past the end", "abcdefgh", Repeated(kKeyRight, 10), 5, 8,
       "abcdefgh", "efghh", 45},
      {"BACKSPACE past the end of a scrolled buffer", "abcdefgh", Repeated(kKeyRight, 8) + Repeated(kKeyBackspace, 1),
       5, 8, "abcdefg", "efg h", 44},
      {"LEFT scrolls back at the window's first cell", "abcdefgh", Repeated(kKeyRight, 8) + Repeated(kKeyLeft, 6), 5,
       8, "abcdefgh", "cdefg", 41},
      {"a maxLength below the width gives the buffer the width", "", TypedKeys("ABCDEFGHIJKLMNOPQRS"), 17, 5,
       "ABCDEFGHIJKLMNOPQ", "BCDEFGHIJKLMNOPQ ", 57},
  };
  for (const Case& c : cases) {
    EditRun run(c.initial, c.keys, c.width, c.maxLength);
    EXPECT_EQ(run.text, c.result) << c.what;
    EXPECT_EQ(RowText(run.Last(), kRow, kColumn, kColumn + c.width - 1), c.window) << c.what;
    EXPECT_EQ(run.Last().cursor.column, c.cursorColumn) << c.what;
    EXPECT_EQ(CellsChangedOutside(PatternedBuffer(), run.f.buffer, kRow, kColumn, kRow, kColumn + c.width - 1), "")
        << c.what;
  }
}

TEST(EditField, DrawsOnlyItsWindowInTheFieldsAttribute) {
  EditRun run("LEY", {});
  const VideoBuffer& shown = run.Last();
  EXPECT_EQ(testing::CellsNotIn(shown, kRow, kColumn, kRow, kColumn + 16, kField), "");
  EXPECT_EQ(CellsChangedOutside(PatternedBuffer(), shown, kRow, kColumn, kRow, kColumn + 16), "");
}

// Insert shows as a block and overwrite as an underline whatever shape the
// field found; on return the found shape, position and a hidden cursor.
TEST(EditField, InsertShowsABlockAndOverwriteAnUnderlineWhateverShapeItFound) {
  for (const CursorShape found : {CursorShape{0, 7}, CursorShape{6, 7}, CursorShape{2, 5}}) {
    testing::ScreenFixture f;
    f.screen.SetCursorShape(found.first, found.last);
    f.screen.Locate(3, 9);
    ScriptedKeyboard keyboard{kKeyInsert, kKeyInsert, kKeyInsert, kKeyEnter};
    std::string text;
    EditField(f.screen, keyboard, kRow, kColumn, text, kField, 17, 17);
    const auto& frames = f.display.frames;
    ASSERT_EQ(frames.size(), 4u);
    const CursorShape underline{6, 7}, block{0, 7};
    const CursorShape expected[] = {underline, block, underline, block};
    for (std::size_t i = 0; i < 4; ++i) {
      EXPECT_TRUE(frames[i].cursor.visible);
      EXPECT_EQ(frames[i].cursor.shape, expected[i]) << "frame " << i << ", found " << found.first;
    }
    EXPECT_EQ(f.buffer.cursor.shape, found);
    EXPECT_FALSE(f.buffer.cursor.visible);
    EXPECT_EQ(f.buffer.cursor.row, 3);
    EXPECT_EQ(f.buffer.cursor.column, 9);
  }
}

TEST(EditField, KeyStormsStayInsideTheWindowAndTheBuffer) {
  for (unsigned seed = 1; seed <= 120; ++seed) {
    const std::string context = "seed " + std::to_string(seed);
    std::vector<KeyCode> keys = KeyStorm(seed, 25);
    const KeyCode editing[] = {kKeyLeft, kKeyRight, kKeyHome, kKeyEnd, kKeyInsert, kKeyBackspace};
    for (std::size_t i = 0; i < keys.size(); i += 3) keys.insert(keys.begin() + i, editing[(seed + i) % 6]);
    EditRun run(seed % 2 ? "" : "LEY ORGANICA", keys);
    ASSERT_LE(run.text.size(), 17u) << context;
    if (!run.text.empty()) {
      EXPECT_NE(run.text.back(), ' ') << context;
    }
    EXPECT_EQ(CellsChangedOutside(PatternedBuffer(), run.f.buffer, kRow, kColumn, kRow, kColumn + 16), "")
        << context;
    for (const VideoBuffer& frame : run.f.display.frames) {
      ASSERT_EQ(frame.cursor.row, kRow) << context;
      ASSERT_GE(frame.cursor.column, kColumn) << context;
      ASSERT_LE(frame.cursor.column, kColumn + 16) << context;
    }
    EXPECT_FALSE(run.f.buffer.cursor.visible) << context;
    EXPECT_EQ(run.f.buffer.cursor.shape, (CursorShape{6, 7})) << context;
  }
}

}  // namespace
}  // namespace lexorva
