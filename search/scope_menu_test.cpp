#include "search/scope_menu.h"

#include <gtest/gtest.h>

#include "tests/support/key_storm.h"
#include "tests/support/screen_dump.h"
#include "tests/support/golden_screen.h"

namespace lexorva {
namespace {

using testing::CellsChangedOutside;
using testing::PatternedBuffer;
using testing::Repeat;
using testing::RowAttributes;
using testing::RowText;

struct MenuRun {
  testing::ScreenFixture f;
  ScriptedKeyboard keyboard;
  std::optional<SearchScope> scope;

  explicit MenuRun(const std::vector<KeyCode>& keys) {
    f.buffer = PatternedBuffer();
    keyboard.keys.assign(keys.begin(), keys.end());
    scope = RunScopeMenu(f.screen, keyboard);
  }
};

// Rows 12 and 13, columns 22 to 58, as the options show for a scope.
std::string OptionRows(const VideoBuffer& shown) {
  return RowText(shown, 12, 22, 58) + "|" + RowText(shown, 13, 22, 58);
}
const std::string kCatalogueShown =
    "BUSCAR SOLO EN LISTA DE DISPOSICIONES|█Buscar en todos los textos del PACK█";
const std::string kTextsShown =
    "Buscar sólo en lista de disposiciones|█BUSCAR EN TODOS LOS TEXTOS DEL PACK█";

TEST(ScopeMenu, UpDownAndSpaceSwitchEnterChoosesEscCancels) {
  struct Case {
    std::vector<KeyCode> keys;
    std::optional<SearchScope> scope;
    const std::string& shownLast;
  };
  const auto catalogue = SearchScope::Catalogue, texts = SearchScope::Texts;
  const Case cases[] = {
      {{kKeyEnter}, catalogue, kCatalogueShown},
      {{kKeyEscape}, std::nullopt, kCatalogueShown},
      {{kKeyDown, kKeyEnter}, texts, kTextsShown},
      {{kKeyUp, kKeyEnter}, texts, kTextsShown},
      {{kKeySpace, kKeyEnter}, texts, kTextsShown},
      {{kKeyDown, kKeyDown, kKeyEnter}, catalogue, kCatalogueShown},
      {{kKeyUp, kKeySpace, kKeyDown, kKeyEnter}, texts, kTextsShown},
      {{kKeyDown, kKeyEscape}, std::nullopt, kTextsShown},
      {{'x', kKeyLeft, kKeyRight, 'c', kKeyPageDown, '\t', kKeyEnter}, catalogue, kCatalogueShown},
  };
  for (const Case& c : cases) {
    MenuRun run(c.keys);
    const std::string keys = ::testing::PrintToString(c.keys);
    EXPECT_EQ(run.scope, c.scope) << keys;
    EXPECT_TRUE(run.keyboard.keys.empty()) << keys;
    EXPECT_EQ(OptionRows(run.f.display.frames.back()), c.shownLast) << keys;
  }
}

TEST(ScopeMenu, TheChosenOptionIsWhiteAndTheOtherDarkGrey) {
  MenuRun run({kKeyDown, kKeyEnter});
  const VideoBuffer& onCatalogue = run.f.display.frames[0];
  EXPECT_EQ(testing::CellsNotIn(onCatalogue, 12, 22, 12, 58, 0x9F), "");
  EXPECT_EQ(testing::CellsNotIn(onCatalogue, 13, 23, 13, 57, 0x98), "");
  const VideoBuffer& onTexts = run.f.display.frames[1];
  EXPECT_EQ(testing::CellsNotIn(onTexts, 12, 22, 12, 58, 0x98), "");
  EXPECT_EQ(testing::CellsNotIn(onTexts, 13, 23, 13, 57, 0x9F), "");
  EXPECT_EQ(run.f.screen.CurrentColour(), 0x98) << "the colour the strings box opens in";
}

TEST(ScopeMenu, ALightBlueRaisedBoxWithItsDropShadow) {
  MenuRun run({kKeyEscape});
  const VideoBuffer& shown = run.f.display.frames.front();
  EXPECT_EQ(RowText(shown, 11, 20, 60), "█┌Seleccione ámbito" + Repeat("─", 20) + "┐█");
  EXPECT_EQ(RowText(shown, 12, 20, 21) + RowText(shown, 12, 59, 60), "█││█");
  EXPECT_EQ(RowText(shown, 13, 20, 22) + RowText(shown, 13, 58, 60), "█│██│█");
  EXPECT_EQ(RowText(shown, 14, 20, 60), "█└" + Repeat("─", 37) + "┘█");
  EXPECT_EQ(RowAttributes(shown, 11, 20, 23), "99 9F 9E 9E");
  EXPECT_EQ(RowAttributes(shown, 11, 58, 60), "9F 90 99");
  EXPECT_EQ(RowAttributes(shown, 14, 20, 23), "99 9F 90 90");
  EXPECT_EQ(RowAttributes(shown, 13, 58, 60), "99 90 99");
  EXPECT_EQ(testing::CellsNotIn(shown, 12, 61, 15, 62, 0x08), "") << "shadow right of the box";
  EXPECT_EQ(testing::CellsNotIn(shown, 15, 22, 15, 62, 0x08), "") << "shadow below it";
  const VideoBuffer before = PatternedBuffer();
  EXPECT_EQ(CellsChangedOutside(before, shown, 11, 20, 15, 62), "");
  for (const auto& [row, column] : {std::pair{11, 61}, {11, 62}, {15, 20}, {15, 21}}) {
    EXPECT_EQ(shown.Attribute(row, column), before.Attribute(row, column)) << row << "," << column;
  }
  for (int row = 12; row <= 15; ++row) {
    EXPECT_EQ(RowText(shown, row, 61, 62), RowText(before, row, 61, 62)) << "the shadow keeps the characters";
  }
  testing::ExpectGoldenScreen(shown, "dialogs.scope_menu");
}

TEST(ScopeMenu, KeyStormsOnlySwitchTheOptions) {
  for (unsigned seed = 1; seed <= 100; ++seed) {
    std::vector<KeyCode> keys = testing::KeyStorm(seed, 20);
    keys.push_back(kKeyEscape);
    MenuRun run(keys);
    EXPECT_EQ(run.scope, std::nullopt) << "seed " << seed;
    EXPECT_EQ(CellsChangedOutside(PatternedBuffer(), run.f.buffer, 11, 20, 15, 62), "") << "seed " << seed;
    const std::string options = OptionRows(run.f.buffer);
    EXPECT_TRUE(options == kCatalogueShown || options == kTextsShown) << "seed " << seed << ": " << options;
  }
}

}  // namespace
}  // namespace lexorva
