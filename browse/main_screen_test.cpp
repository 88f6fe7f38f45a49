/*
 * Draws the main screen into a recorded video buffer and checks it cell by cell, as text and as
 * colour attributes. Some tests call the drawing functions directly; others run the pack menu on a
 * script of keys and look at what is left on the screen when it returns. The description box opens
 * in 18 steps with a wait after each, so the number of waits tells how often it was drawn. Pack 1
 * has one wording for the first display and another for later ones.
 */
#include "browse/main_screen.h"

#include <gtest/gtest.h>

#include "platform/vga/cp850.h"
#include "tests/support/screen_dump.h"
#include "tests/support/golden_screen.h"

namespace lexorva {
namespace {

using testing::CellsNotIn;
using testing::Repeat;
using testing::RowAttributes;
using testing::RowText;
using testing::ScreenFixture;

struct MainScreenTest : ::testing::Test {
  // The keys must end with ENTER or ESC, the two that make the menu return; otherwise it would ask
  // for more than the script holds.
  MainScreenChoice Run(std::initializer_list<KeyCode> keys) {
    keyboard.keys = keys;
    return RunMainScreen(f.screen, keyboard);
  }
  ScreenFixture f;
  ScriptedKeyboard keyboard;
};

TEST_F(MainScreenTest, TitlePanelsAndPlatformNote) {
  DrawMainScreen(f.screen);
  EXPECT_EQ(RowText(f.buffer, 2, 7, 25), "L E X O R V A - 9 8");
  EXPECT_EQ(RowAttributes(f.buffer, 2, 7, 8), "30 30");
  EXPECT_EQ(RowText(f.buffer, 2, 42, 71), "─═ CONSULTOR DE LEGISLACION ═─");
  // Attributes are hexadecimal, background first: 2A is light green on green, 2F white on green.
  // The title text changes colour where the words begin.
  EXPECT_EQ(RowAttributes(f.buffer, 2, 42, 45), "2A 2A 2A 2F");
  EXPECT_EQ(RowText(f.buffer, 6, 35, 77), "│█Ejecutable bajo Ms-Dos y WINDOWS 3.x/95█│");
  // M s - D o s, then WINDOWS, 3.x, / and 95, each in its own colour on light blue.
  EXPECT_EQ(RowAttributes(f.buffer, 6, 52, 58), "9F 90 97 9F 9C 9D 9E");
  EXPECT_EQ(RowAttributes(f.buffer, 6, 61, 75), "9F 9A 9A 9A 9A 9A 9A 9A 9A 9B 9B 9B 97 9E 9E");
  EXPECT_EQ(RowText(f.buffer, 7, 36, 76), Repeat("█", 41)) << "row 7 of the note stays empty";
  EXPECT_EQ(RowText(f.buffer, 9, 34, 79), " " + Repeat("▀", 45)) << "half-block shadow on blue";
  EXPECT_EQ(CellsNotIn(f.buffer, 23, 1, 25, 80, 0x1F), "") << "rows 23 to 25 stay white on blue";
  EXPECT_FALSE(f.buffer.cursor.visible);
  testing::ExpectGoldenScreen(f.buffer, "main_screen.first_display");
}

TEST_F(MainScreenTest, MenuPanelsWithSunkenFramesAndRaisedRims) {
  DrawMainScreen(f.screen);
  // The rim is drawn with half blocks above and below and full blocks at the sides. The frame
  // inside looks sunken because its top and left edges are dark and its bottom edge is white.
  EXPECT_EQ(RowText(f.buffer, 5, 1, 30), "  " + Repeat("▄", 27) + " ");
  EXPECT_EQ(RowText(f.buffer, 6, 1, 30), "  ██┌─────────────────────┐██ ");
  EXPECT_EQ(RowText(f.buffer, 15, 1, 30), "  ██└─────────────────────┘██ ");
  EXPECT_EQ(RowText(f.buffer, 16, 1, 30), "  " + Repeat("▀", 27) + " ");
  EXPECT_EQ(RowAttributes(f.buffer, 6, 3, 6), "1F 17 78 78") << "white rim, grey panel, dark frame";
  EXPECT_EQ(RowAttributes(f.buffer, 15, 5, 6), "78 7F") << "sunken: the bottom edge is white";
  EXPECT_EQ(RowAttributes(f.buffer, 16, 3, 5), "1F 18 18");
  EXPECT_EQ(RowText(f.buffer, 17, 1, 30), std::string(30, ' '));
  EXPECT_EQ(RowText(f.buffer, 19, 3, 29), "██┌─────────────────────┐██");
  EXPECT_EQ(RowText(f.buffer, 22, 3, 29), Repeat("▀", 27));
}

TEST_F(MainScreenTest, FirstDisplayShowsPack1WithTheOlderWordingAndAFlatBadge) {
  // DrawMainScreen alone gives the first display, since no key has replayed the box yet.
  DrawMainScreen(f.screen);
  EXPECT_EQ(RowText(f.buffer, 7, 6, 26), "PACK DE LEGISLACION 1");
  EXPECT_EQ(CellsNotIn(f.buffer, 7, 6, 7, 26, 0x8F), "") << "white on dark grey";
  EXPECT_EQ(RowText(f.buffer, 8, 6, 26), "pack de legislación 2");
  EXPECT_EQ(CellsNotIn(f.buffer, 8, 6, 14, 26, 0x78), "");
  EXPECT_EQ(RowText(f.buffer, 20, 6, 26), "super pack general  9");
  EXPECT_EQ(RowText(f.buffer, 12, 46, 68), "PACK LEGISLATIVO - 1 - ");
  EXPECT_EQ(RowAttributes(f.buffer, 12, 63, 67), "5E 5F 5F 5E 5E");
  EXPECT_EQ(RowText(f.buffer, 14, 40, 73), "   Paquete  legislativo   enfocado");
  EXPECT_EQ(RowText(f.buffer, 15, 40, 73), "unicamente a materia militar y con");
  EXPECT_EQ(RowText(f.buffer, 16, 40, 73), "contenido de gran valor jurídico.█");
  EXPECT_EQ(RowText(f.buffer, 18, 40, 73), " │ SOFTWARE TOTALMENTE AUTONOMO │ ");
  // A single attribute over the three rows of the badge means no light or dark edges, which is
  // what makes it look flat. The later display colours those edges differently.
  EXPECT_EQ(CellsNotIn(f.buffer, 17, 40, 19, 73, 0x57), "") << "no sunken edges on the first display";
  EXPECT_EQ(RowText(f.buffer, 20, 40, 73), "¡ PULSE ENTER PARA VER CONTENIDO !");
  EXPECT_EQ(CellsNotIn(f.buffer, 20, 40, 20, 73, 0x5F), "");
}

TEST_F(MainScreenTest, PresentationBoxOpensSidewaysIn18Frames) {
  DrawPresentationBox(f.screen, 4, false);
  ASSERT_EQ(f.display.frames.size(), 18u);
  // There is one wait per frame, all of the same length, so the box opens at an even pace.
  EXPECT_EQ(f.clock.waits, std::vector<unsigned>(18, 2));
  // The first frame spans columns 56 to 58, so both corners fall on column 57 and one of them
  // covers the other. Each frame adds a column on either side: after 17 more the edges are at 56 -
  // 17 = 39 and 58 + 17 = 75, the span checked for frame 17.
  EXPECT_EQ(RowText(f.display.frames[0], 10, 56, 58), "█┐█");
  EXPECT_EQ(RowText(f.display.frames[0], 21, 56, 58), "█└█");
  EXPECT_EQ(RowText(f.display.frames[17], 10, 39, 75), "█┌" + Repeat("─", 33) + "┐█");
  EXPECT_EQ(RowText(f.display.frames[17], 15, 39, 75), "█│" + Repeat("█", 33) + "│█");
  EXPECT_EQ(RowText(f.buffer, 12, 46, 68), "PACK LEGISLATIVO - 4 - ");
  EXPECT_EQ(RowText(f.buffer, 22, 36, 78), "██" + Repeat("▀", 40) + " ") << "the shadow on the blue ground";
  EXPECT_EQ(RowText(f.buffer, 14, 40, 73), "   Enfocado a Agentes de  la Prop.");
}

TEST_F(MainScreenTest, DownThenUpShowsPack1WithItsLaterWordingAndSunkenBadge) {
  // Going to pack 2 and back draws pack 1 a second time, which brings its later wording. Pack 2
  // must also have returned to small letters and its normal colour.
  Run({kKeyDown, kKeyUp, kKeyEnter});
  EXPECT_EQ(RowText(f.buffer, 7, 6, 26), "PACK DE LEGISLACION 1");
  EXPECT_EQ(RowText(f.buffer, 8, 6, 26), "pack de legislación 2");
  EXPECT_EQ(RowAttributes(f.buffer, 8, 6, 6), "78");
  EXPECT_EQ(RowText(f.buffer, 15, 40, 73), "únicamente a materia militar y con");
  EXPECT_EQ(RowText(f.buffer, 16, 40, 73), "contenido de gran valor jurídico  ");
  EXPECT_EQ(RowText(f.buffer, 17, 40, 73), " ┌──────────────────────────────┐ ");
  EXPECT_EQ(RowAttributes(f.buffer, 17, 40, 42), "5D 50 50") << "top edge black: sunken";
  EXPECT_EQ(RowAttributes(f.buffer, 19, 41, 42), "50 5D");
  EXPECT_EQ(RowAttributes(f.buffer, 18, 72, 72), "5D");
  testing::ExpectGoldenScreen(f.buffer, "main_screen.pack1_later_wording");
}

TEST_F(MainScreenTest, UpOnPack1HighlightsPack9AndRestoresItsNeighbours) {
  // Up from the first pack wraps round to pack 9, which sits in a panel of its own and has its own
  // highlight colour, 0F instead of 8F.
  Run({kKeyUp, kKeyEnter});
  EXPECT_EQ(RowText(f.buffer, 20, 6, 26), "SUPER PACK GENERAL  9");
  EXPECT_EQ(CellsNotIn(f.buffer, 20, 6, 20, 26, 0x0F), "");
  EXPECT_EQ(RowText(f.buffer, 7, 6, 26), "pack de legislación 1");
  EXPECT_EQ(RowText(f.buffer, 14, 6, 26), "pack de legislación 8");
  // Packs 1 to 8 are checked together, so a highlight left behind on any of them shows up.
  EXPECT_EQ(CellsNotIn(f.buffer, 7, 6, 14, 26, 0x78), "");
  EXPECT_EQ(RowText(f.buffer, 12, 46, 68), "PACK LEGISLATIVO - 9 - ");
  EXPECT_EQ(RowText(f.buffer, 16, 40, 73), "jurídico español. (Todas en vigor)");
  testing::ExpectGoldenScreen(f.buffer, "main_screen.pack9");
}

// The keys move the highlight cyclically; ENTER opens the pack highlighted,
// the only name shown highlighted, which the box describes.
TEST_F(MainScreenTest, KeysMoveTheOneHighlightCyclicallyAndTheBoxDescribesIt) {
  struct Case {
    const char* what;
    std::vector<KeyCode> keys;  // before the ENTER that opens the pack
    int pack;
  };
  // The sequences cover both ends of the cycle: Up from 1 gives 9, Space from 9 gives 1, and nine
  // Ups come back to 1. Up, Up, Down passes through 9 and 8 to 9, which crosses between the two
  // panels.
  const Case cases[] = {
      {"ENTER alone", {}, 1},
      {"Down", {kKeyDown}, 2},
      {"Space twice", {kKeySpace, kKeySpace}, 3},
      {"Up on pack 1", {kKeyUp}, 9},
      {"Space on pack 9", {kKeyUp, kKeySpace}, 1},
      {"Down four times", {kKeyDown, kKeyDown, kKeyDown, kKeyDown}, 5},
      {"keys without a meaning", {'x', kKeyLeft, kKeyPageDown}, 1},
      {"Up nine times", {kKeyUp, kKeyUp, kKeyUp, kKeyUp, kKeyUp, kKeyUp, kKeyUp, kKeyUp, kKeyUp}, 1},
      {"a letter", {'q'}, 1},
      {"Down, then a cursor key without a meaning", {kKeyDown, kKeyRight}, 2},
      {"Down on pack 8", {kKeyUp, kKeyUp, kKeyDown}, 9},
      {"Up on pack 2", {kKeySpace, kKeyUp}, 1},
  };
  // Screen row of each pack's name, indexed by pack - 1. Packs 1 to 8 are on consecutive rows;
  // pack 9 is in the lower panel.
  const int rows[] = {7, 8, 9, 10, 11, 12, 13, 14, 20};
  for (const Case& c : cases) {
    // A fresh screen for each case keeps the count of waits, and any colour left by an earlier
    // case, out of the checks.
    ScreenFixture screen;
    ScriptedKeyboard keys;
    keys.keys.assign(c.keys.begin(), c.keys.end());
    keys.keys.push_back(kKeyEnter);
    const MainScreenChoice choice = RunMainScreen(screen.screen, keys);
    EXPECT_EQ(choice.action, MainScreenChoice::Action::OpenPack) << c.what;
    EXPECT_EQ(choice.pack, c.pack) << c.what;
    // Checking all nine names, not just the chosen one, proves that exactly one is highlighted.
    for (int pack = 1; pack <= 9; ++pack) {
      const int row = rows[pack - 1];
      const std::string name = pack == 9 ? "super pack general  9" : "pack de legislación " + std::to_string(pack);
      const std::string shown = RowText(screen.buffer, row, 6, 26);
      if (pack == c.pack) {
        EXPECT_EQ(shown, pack == 9 ? "SUPER PACK GENERAL  9" : "PACK DE LEGISLACION " + std::to_string(pack)) << c.what;
        EXPECT_EQ(CellsNotIn(screen.buffer, row, 6, row, 26, pack == 9 ? 0x0F : 0x8F), "") << c.what;
      } else {
        EXPECT_EQ(shown, name) << c.what << ", pack " << pack;
        EXPECT_EQ(CellsNotIn(screen.buffer, row, 6, row, 26, 0x78), "") << c.what << ", pack " << pack;
      }
    }
    EXPECT_EQ(RowText(screen.buffer, 12, 46, 68), "PACK LEGISLATIVO - " + std::to_string(c.pack) + " - ") << c.what;
    // The first drawing opens the box once and each key before the ENTER once more, even a key
    // without a meaning. Four Downs make 5 * 18 = 90 waits; the ENTER itself adds none.
    EXPECT_EQ(screen.clock.waits.size(), 18u * (c.keys.size() + 1)) << c.what << ": one opening per key";
  }
}

TEST_F(MainScreenTest, EveryKeyButEnterReplaysTheBoxEscIncluded) {
  const MainScreenChoice choice = Run({'a', kKeyEscape});
  EXPECT_EQ(choice.action, MainScreenChoice::Action::Exit);
  // The first drawing, the letter and the ESC: three openings of 18 frames.
  EXPECT_EQ(f.clock.waits.size(), 3u * 18u);
  // The letter did not change the pack, yet the box was drawn again, so pack 1 now shows its later
  // wording with the accent.
  EXPECT_EQ(RowText(f.buffer, 15, 40, 73), "únicamente a materia militar y con");
}

}  // namespace
}  // namespace lexorva
