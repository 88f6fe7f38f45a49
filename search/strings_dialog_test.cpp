#include "search/strings_dialog.h"

#include <gtest/gtest.h>

#include "platform/vga/cp850.h"
#include "tests/support/key_storm.h"
#include "tests/support/screen_dump.h"
#include "tests/support/golden_screen.h"
#include "textscan/folding.h"

namespace lexorva {
namespace {

using testing::CellsChangedOutside;
using testing::PatternedBuffer;
using testing::Repeat;
using testing::RowAttributes;
using testing::RowText;
using testing::TypedKeys;

constexpr std::uint8_t kUsed = 251, kUnused = 237;

struct DialogRun {
  testing::ScreenFixture f;
  ScriptedKeyboard keyboard;
  SearchStrings words;

  explicit DialogRun(const std::vector<KeyCode>& keys) {
    f.buffer = PatternedBuffer();
    keyboard.keys.assign(keys.begin(), keys.end());
    words = RunStringsDialog(f.screen, keyboard);
  }
};

std::vector<KeyCode> Fields(std::initializer_list<std::pair<const char*, KeyCode>> typedThenEnd) {
  std::vector<KeyCode> keys;
  for (const auto& [typed, end] : typedThenEnd) {
    for (const KeyCode key : TypedKeys(typed)) keys.push_back(key);
    keys.push_back(end);
  }
  return keys;
}

TEST(StringsDialog, KeepsThreeFoldedWordsAndMarksTheUsedOnes) {
  struct Case {
    std::vector<KeyCode> keys;
    std::array<const char*, 3> strings;
    int count;
  };
  const Case cases[] = {
      {Fields({{"régimen", kKeyEnter}, {"abc", kKeyEscape}, {"ley", kKeyEnter}}), {"REGIMEN", "", "LEY"}, 2},
      {Fields({{"", kKeyEnter}, {"", kKeyEscape}, {"", kKeyEnter}}), {"", "", ""}, 0},
      {Fields({{"índice", kKeyEnter}, {"cigüeña", kKeyEnter}, {"ÍNDICE", kKeyEnter}}),
       {"INDICE", "CIGUEÑA", "NDICE"}, 3},  // Í lies above the bytes a field takes
      {Fields({{"abcdefghijklmnopqrst", 'u'}, {"x y", kKeyEnter}, {"", kKeyEnter}}),
       {"ABCDEFGHIJKLMNOPQRST", "XY", ""}, 2},
      // ESC empties a field only while it is not full.
      {Fields({{"abcdefghijklmnopqrst", kKeyEscape}, {"abc", kKeyEscape}, {"ño", kKeyEscape}}),
       {"ABCDEFGHIJKLMNOPQRST", "", ""}, 1},
      {Fields({{"ley", kKeyEscape}, {"", kKeyEnter}, {"Ñandú", kKeyEnter}}), {"", "", "ÑANDU"}, 1},
  };
  for (const Case& c : cases) {
    DialogRun run(c.keys);
    const std::string keys = ::testing::PrintToString(c.keys);
    for (int k = 0; k < 3; ++k) {
      EXPECT_EQ(Cp850ToUtf8(run.words.strings[k]), c.strings[k]) << keys << " string " << k + 1;
      const std::uint8_t mark = *c.strings[k] ? kUsed : kUnused;
      EXPECT_EQ(run.f.buffer.Character(13 + k, 23), mark) << keys << " string " << k + 1;
      EXPECT_EQ(run.f.buffer.Attribute(13 + k, 23), 0x9E);
    }
    EXPECT_EQ(run.words.count, c.count) << keys;
    EXPECT_TRUE(run.keyboard.keys.empty()) << keys;
  }
}

TEST(StringsDialog, ShowsTheWordsAsTypedInWhiteOnDarkGrey) {
  DialogRun run(Fields({{"régimen", kKeyEnter}, {"Ñu", kKeyEnter}, {"", kKeyEnter}}));
  EXPECT_EQ(RowText(run.f.buffer, 13, 34, 53), "régimen" + std::string(13, ' '));
  EXPECT_EQ(RowText(run.f.buffer, 14, 34, 53), "Ñu" + std::string(18, ' '));
  EXPECT_EQ(testing::CellsNotIn(run.f.buffer, 13, 34, 15, 53, 0x8F), "");
  const auto& frames = run.f.display.frames;
  EXPECT_EQ(frames[9].cursor.row, 13) << "the first field is waited on after the zoom";
  EXPECT_EQ(frames[9].cursor.column, 34);
  EXPECT_TRUE(frames[9].cursor.visible);
  EXPECT_EQ(frames.back().cursor.row, 15);
  EXPECT_EQ(RowText(run.f.buffer, 13, 23, 23) + RowText(run.f.buffer, 15, 23, 23), "¹Ý")
      << "bytes 251 and 237 as code page 850 shows them";
}

// Each field is drawn when it starts and its mark is written before the next
// one starts; the next field is still the light blue of the box until then.
TEST(StringsDialog, EachFieldStartsAfterTheMarkOfThePreviousOne) {
  DialogRun run(Fields({{"a", kKeyEnter}, {"", kKeyEscape}, {"", kKeyEnter}}));
  const auto& frames = run.f.display.frames;
  ASSERT_EQ(frames.size(), 9u + 4u) << "nine zoom frames, then one per key awaited";
  const VideoBuffer& firstKey = frames[9];
  EXPECT_EQ(RowText(firstKey, 13, 23, 23), "█") << "no mark before the field is done";
  EXPECT_EQ(RowText(firstKey, 13, 34, 53), std::string(20, ' '));
  EXPECT_EQ(RowText(firstKey, 14, 34, 53), Repeat("█", 20)) << "the second field is not drawn yet";
  const VideoBuffer& secondField = frames[11];
  EXPECT_EQ(secondField.Character(13, 23), kUsed);
  EXPECT_EQ(secondField.Attribute(13, 23), 0x9E);
  EXPECT_EQ(RowText(secondField, 14, 34, 53), std::string(20, ' '));
  EXPECT_EQ(testing::CellsNotIn(secondField, 14, 34, 14, 53, 0x8F), "");
  EXPECT_EQ(secondField.cursor.row, 14);
  EXPECT_EQ(secondField.cursor.column, 34);
  const VideoBuffer& thirdField = frames[12];
  EXPECT_EQ(thirdField.Character(14, 23), kUnused);
  EXPECT_EQ(thirdField.cursor.row, 15);
  EXPECT_EQ(run.f.buffer.Character(15, 23), kUnused);
  EXPECT_FALSE(run.f.buffer.cursor.visible) << "hidden after the last field";
}

TEST(StringsDialog, ALightBlueBoxWithASunkenFrameAroundTheFields) {
  DialogRun run(Fields({{"", kKeyEnter}, {"", kKeyEnter}, {"", kKeyEnter}}));
  const VideoBuffer& shown = run.f.buffer;
  EXPECT_EQ(run.f.clock.waits, std::vector<unsigned>(9, 4)) << "the box opens from its centre in nine frames";
  const std::string field(20, ' ');
  const std::vector<std::string> rows = {
      "┌" + Repeat("─", 7) + "Entre palabras que desea encontrar" + Repeat("─", 8) + "┐",
      "│████┌" + Repeat("─", 39) + "┐███ │",
      "│████│██Ý█Cadena1:█" + field + "██████│███ │",
      "│████│██Ý█Cadena2:█" + field + "██████│███ │",
      "│████│██Ý█Cadena3:█" + field + "██████│███ │",
      "│████└" + Repeat("─", 39) + "┘███ │",
      "│" + Repeat("█", 9) + "confirme entrada pulsando ENTER" + Repeat("█", 8) + " │",
      "└" + Repeat("─", 49) + "┘",
  };
  for (int i = 0; i < 8; ++i) EXPECT_EQ(RowText(shown, 11 + i, 15, 65), rows[i]) << "row " << 11 + i;
  EXPECT_EQ(RowAttributes(shown, 11, 15, 16), "9F 9F");
  EXPECT_EQ(RowAttributes(shown, 11, 22, 23), "9F 9E");
  EXPECT_EQ(RowAttributes(shown, 11, 65, 65), "90");
  EXPECT_EQ(RowAttributes(shown, 12, 19, 21), "99 90 90") << "the inner frame is sunken";
  EXPECT_EQ(RowAttributes(shown, 16, 59, 61), "9F 9F 99");
  EXPECT_EQ(RowAttributes(shown, 13, 24, 25), "99 9C");
  EXPECT_EQ(RowAttributes(shown, 17, 49, 51), "9E 9F 9F");
  EXPECT_EQ(RowAttributes(shown, 17, 63, 65), "99 98 90");
  EXPECT_EQ(RowAttributes(shown, 18, 15, 16), "9F 90");
  EXPECT_EQ(testing::CellsNotIn(shown, 12, 66, 19, 67, 0x08), "") << "the zoom's drop shadow stays";
  EXPECT_EQ(testing::CellsNotIn(shown, 19, 17, 19, 67, 0x08), "");
  EXPECT_EQ(CellsChangedOutside(PatternedBuffer(), shown, 11, 15, 19, 67), "");
  testing::ExpectGoldenScreen(shown, "dialogs.strings");
}

TEST(StringsDialog, KeyStormsStayInTheFieldsAndTheBox) {
  for (unsigned seed = 1; seed <= 100; ++seed) {
    std::vector<KeyCode> keys = testing::KeyStorm(seed, 20);
    keys.insert(keys.end(), {kKeyEnter, kKeyEnter, kKeyEnter});
    testing::ScreenFixture f;
    f.buffer = PatternedBuffer();
    ScriptedKeyboard keyboard;
    keyboard.keys.assign(keys.begin(), keys.end());
    const SearchStrings words = RunStringsDialog(f.screen, keyboard);
    const std::string context = "seed " + std::to_string(seed);
    int used = 0;
    for (const std::string& word : words.strings) {
      EXPECT_LE(word.size(), 20u) << context;
      EXPECT_EQ(word.find(' '), std::string::npos) << context;
      EXPECT_EQ(TextFold(word), word) << context << ": stored folded";
      used += !word.empty();
    }
    EXPECT_EQ(words.count, used) << context;
    EXPECT_EQ(CellsChangedOutside(PatternedBuffer(), f.buffer, 11, 15, 19, 67), "") << context;
  }
}

}  // namespace
}  // namespace lexorva
