// The pack menu: a highlight over the nine packs of the main screen.

#include <array>

#include "browse/main_screen.h"
#include "platform/vga/cp850.h"
#include "screen/keys.h"

namespace lexorva {

namespace {

// One line of the menu. Both wordings fill the same 21 cells, so printing one over the other
// leaves nothing of it behind.
struct PackName {
  int row, column;
  Cp850Text<21> normal, highlighted;
  int highlightForeground, highlightBackground;  // white on dark grey, pack 9 white on black
};

constexpr int kNormalForeground = 8, kNormalBackground = 7;

// Indexed by pack - 1. Pack 9 sits in the lower panel on row 20 and is highlighted on black, so
// its foreground does without OnBright.
constexpr std::array<PackName, 9> kPackNames = {{
    {7, 6, cp850Fixed<21>("pack de legislación 1"), cp850Fixed<21>("PACK DE LEGISLACION 1"), OnBright(15), 8},
    {8, 6, cp850Fixed<21>("pack de legislación 2"), cp850Fixed<21>("PACK DE LEGISLACION 2"), OnBright(15), 8},
    {9, 6, cp850Fixed<21>("pack de legislación 3"), cp850Fixed<21>("PACK DE LEGISLACION 3"), OnBright(15), 8},
    {10, 6, cp850Fixed<21>("pack de legislación 4"), cp850Fixed<21>("PACK DE LEGISLACION 4"), OnBright(15), 8},
    {11, 6, cp850Fixed<21>("pack de legislación 5"), cp850Fixed<21>("PACK DE LEGISLACION 5"), OnBright(15), 8},
    {12, 6, cp850Fixed<21>("pack de legislación 6"), cp850Fixed<21>("PACK DE LEGISLACION 6"), OnBright(15), 8},
    {13, 6, cp850Fixed<21>("pack de legislación 7"), cp850Fixed<21>("PACK DE LEGISLACION 7"), OnBright(15), 8},
    {14, 6, cp850Fixed<21>("pack de legislación 8"), cp850Fixed<21>("PACK DE LEGISLACION 8"), OnBright(15), 8},
    {20, 6, cp850Fixed<21>("super pack general  9"), cp850Fixed<21>("SUPER PACK GENERAL  9"), 15, 0},
}};

// Both steps wrap round and expect a pack from 1 to 9: before 1 comes 9, after 9 comes 1.
int PreviousPack(int pack) { return pack == 1 ? 9 : pack - 1; }
int NextPack(int pack) { return pack == 9 ? 1 : pack + 1; }

}  // namespace

// The pack must be 1 to 9, as it indexes the table unchecked. The colour is set before the text
// because PrintText takes no colour of its own.
void DrawPackName(Screen& screen, int pack, bool highlighted) {
  const PackName& name = kPackNames[pack - 1];
  if (highlighted) {
    screen.SetColour(name.highlightForeground, name.highlightBackground);
  } else {
    screen.SetColour(kNormalForeground, kNormalBackground);
  }
  screen.Locate(name.row, name.column);
  screen.PrintText(highlighted ? name.highlighted.view() : name.normal.view());
}

MainScreenChoice RunMainScreen(Screen& screen, Keyboard& keyboard) {
  DrawMainScreen(screen);
  // Matches the highlight that DrawMainScreen has just drawn.
  int selection = 1;
  for (;;) {
    const KeyCode key = WaitForKey(screen, keyboard);
    if (key == kKeyUp) selection = PreviousPack(selection);
    if (key == kKeyDown || key == kKeySpace) selection = NextPack(selection);
    // Returns ahead of the redraw, so ENTER leaves the screen as the previous key left it.
    if (key == kKeyEnter) return {MainScreenChoice::Action::OpenPack, selection};
    // Every other key replays the highlight and the box, ESC included.
    DrawPackName(screen, selection, true);
    // A key moves the selection by one step at most, so the name that lost the highlight is one of
    // the two neighbours. Up on pack 1 selects 9 and resets 8 and 1.
    DrawPackName(screen, PreviousPack(selection), false);
    DrawPackName(screen, NextPack(selection), false);
    DrawPresentationBox(screen, selection, false);
    // Tested only after the redraw, which is why ESC still replays the box once before the menu
    // ends.
    if (key == kKeyEscape) return {MainScreenChoice::Action::Exit, selection};
  }
}

}  // namespace lexorva
