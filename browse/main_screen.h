#pragma once
// The main screen: title, platform note, the nine packs and the box that
// describes the highlighted one. Its key loop, the pack menu, opens a pack or
// leaves the program.

#include "platform/terminal/keyboard.h"
#include "screen/primitives.h"

namespace lexorva {

struct MainScreenChoice {
  enum class Action { OpenPack, Exit } action;
  int pack = 1;  // the highlighted pack, for OpenPack
};

// Draws the main screen anew with pack 1 highlighted and runs the pack menu
// until ENTER (open the highlighted pack) or ESC (leave the program).
MainScreenChoice RunMainScreen(Screen& screen, Keyboard& keyboard);

// The parts, for tests and for the menu's redraws.
void DrawMainScreen(Screen& screen);
void DrawPackName(Screen& screen, int pack, bool highlighted);
void DrawPresentationBox(Screen& screen, int pack, bool firstDisplay);

}  // namespace lexorva
