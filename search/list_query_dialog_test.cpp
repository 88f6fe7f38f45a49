/*
 * Runs the dialog against scripted keys and a patterned screen, then checks the stored texts, the
 * painted cells and the cursor. Constructing a DialogRun plays the whole dialog, so a test only
 * inspects what is left in it: the query, the frames shown and the final buffer. The cases go from
 * fixed key sequences, through one exact picture, to pseudo-random keys that must keep the same
 * rules.
 */
#include "search/list_query_dialog.h"

#include <gtest/gtest.h>

#include "platform/vga/cp850.h"
#include "tests/support/key_storm.h"
#include "tests/support/screen_dump.h"
#include "tests/support/golden_screen.h"

namespace lexorva {
namespace {

using testing::CellsChangedOutside;
using testing::Keys;
using testing::PatternedBuffer;
using testing::Repeat;
using testing::RowAttributes;
using testing::RowText;
using testing::TypedKeys;

struct DialogRun {
  testing::ScreenFixture f;
  ScriptedKeyboard keyboard;
  ListQuery query;

  DialogRun(std::string_view previous, const std::vector<KeyCode>& keys) {
    // The pattern must be in place before the dialog draws, because the tests compare against a
    // fresh copy of it to find cells changed outside the box.
    f.buffer = PatternedBuffer();
    query.typed = Utf8ToCp850(previous).bytes;
    // A leftover value here shows whether the dialog replaces the folded text even when the result
    // is empty.
    query.folded = "stale";
    keyboard.keys.assign(keys.begin(), keys.end());
    RunListQueryDialog(f.screen, keyboard, query);
  }
};

TEST(ListQueryDialog, StoresTheTextAsTypedAndFolded) {
  struct Case {
    const char* previous;
    std::vector<KeyCode> keys;
    const char* typed;
    const char* folded;
  };
  // Typing starts at the first column and overwrites: two blanks over "abc" give "  c", while
  // after Insert they push "mil" along to "  mil". The typed text keeps its leading blanks and
  // loses the trailing ones; the folded text loses both.
  const Case cases[] = {
      {"", {kKeyEnter}, "", ""},
      {"", {kKeyEscape}, "", ""},
      {"", Keys({}, "mil", {kKeyEnter}), "mil", "MIL"},
      {"Militar", Keys({kKeyEnd, kKeyBackspace, kKeyBackspace, kKeyBackspace, kKeyBackspace}, "", {kKeyEscape}),
       "Mil", "MIL"},
      {"mil", Keys({kKeyInsert}, "  ", {kKeyEnter}), "  mil", "MIL"},
      {"", Keys({}, "ÍNDICE ñandú Ó", {kKeyEnter}), "ÍNDICE ñandú Ó", "INDICE ÑANDU O"},
      {"", Keys({}, "Jurisdicción", {kKeyEscape}), "Jurisdicción", "JURISDICCION"},
      {"Militar", Keys({kKeyEnd}, "es", {kKeyEnter}), "Militares", "MILITARES"},
      {"Militar", {kKeyEnter}, "Militar", "MILITAR"},
      {"", Keys({}, "  ley  ", {kKeyEnter}), "  ley", "LEY"},
      {"", Keys({}, "   ", {kKeyEnter}), "", ""},
      {"abc", Keys({}, "  ", {kKeyEnter}), "  c", "C"},
      {"", Keys({}, "real  decreto", {kKeyEnter}), "real  decreto", "REAL  DECRETO"},
  };
  for (const Case& c : cases) {
    DialogRun run(c.previous, c.keys);
    EXPECT_EQ(Cp850ToUtf8(run.query.typed), c.typed) << c.previous << " " << ::testing::PrintToString(c.keys);
    EXPECT_EQ(Cp850ToUtf8(run.query.folded), c.folded) << c.previous << " " << ::testing::PrintToString(c.keys);
  }
}

TEST(ListQueryDialog, AMagentaBoxUnderARedTitleWithTheFieldOnBlack) {
  DialogRun run("Militar", {kKeyEnter});
  const VideoBuffer& shown = run.f.display.frames.front();
  EXPECT_EQ(RowText(shown, 11, 20, 60), " ■ CONSULTAR LISTA DE DISPOSICIONES      ");
  EXPECT_EQ(testing::CellsNotIn(shown, 11, 20, 11, 60, 0x4F), "");
  EXPECT_EQ(RowText(shown, 12, 20, 60), "█┌" + Repeat("─", 37) + "┐█");
  // The label fills columns 22 to 39, so column 40 still shows the solid block between it and the
  // field.
  EXPECT_EQ(RowText(shown, 13, 20, 60), "█│Texto a consultar:█Militar          █│█");
  EXPECT_EQ(RowText(shown, 14, 20, 60), "█└" + Repeat("─", 37) + "┘█");
  // Each attribute is two hex digits, background then foreground: 55 is magenta on magenta, 50 the
  // black left edge of the frame and 5D its light magenta right edge.
  EXPECT_EQ(RowAttributes(shown, 12, 20, 22), "55 50 50");
  EXPECT_EQ(RowAttributes(shown, 12, 58, 60), "50 5D 55");
  EXPECT_EQ(RowAttributes(shown, 13, 21, 23), "50 57 57");
  EXPECT_EQ(RowAttributes(shown, 13, 39, 41), "57 55 0F");
  EXPECT_EQ(testing::CellsNotIn(shown, 13, 41, 13, 57, 0x0F), "");
  EXPECT_EQ(RowAttributes(shown, 13, 58, 59), "55 5D");
  EXPECT_EQ(RowAttributes(shown, 14, 21, 22), "50 5D");
  EXPECT_EQ(testing::CellsNotIn(shown, 12, 61, 14, 62, 0x08), "") << "shadow right of the box";
  EXPECT_EQ(testing::CellsNotIn(shown, 15, 22, 15, 62, 0x08), "") << "shadow below it";
  EXPECT_EQ(CellsChangedOutside(PatternedBuffer(), shown, 11, 20, 15, 62), "");
  EXPECT_EQ(shown.cursor.row, 13);
  EXPECT_EQ(shown.cursor.column, 41);
  EXPECT_TRUE(shown.cursor.visible);
  EXPECT_EQ(RowAttributes(shown, 11, 61, 62), RowAttributes(PatternedBuffer(), 11, 61, 62)) << "no shadow beside the title";
  testing::ExpectGoldenScreen(shown, "dialogs.list_query");
}

TEST(ListQueryDialog, KeyStormsKeepTheTextInTheField) {
  for (unsigned seed = 1; seed <= 100; ++seed) {
    std::vector<KeyCode> keys = testing::KeyStorm(seed, 20);
    // The size is read again on each pass, so the added keys land at 0, 4, 8 and so on in the
    // growing list, with three storm keys between them. Odd seeds add Left and even seeds add
    // Insert.
    for (std::size_t i = 0; i < keys.size(); i += 4) keys.insert(keys.begin() + i, seed % 2 ? kKeyLeft : kKeyInsert);
    keys.push_back(kKeyEnter);
    DialogRun run("mil", keys);
    const std::string context = "seed " + std::to_string(seed);
    EXPECT_LE(run.query.typed.size(), 17u) << context;
    EXPECT_EQ(run.query.folded, FoldedListQuery(run.query.typed)) << context;
    EXPECT_EQ(CellsChangedOutside(PatternedBuffer(), run.f.buffer, 11, 20, 15, 62), "") << context;
    EXPECT_FALSE(run.f.buffer.cursor.visible) << context;
  }
}

}  // namespace
}  // namespace lexorva
