#include "search/scope_menu.h"

#include "platform/vga/cp850.h"
#include "screen/boxes.h"
#include "screen/colours.h"
#include "screen/keys.h"

namespace lexorva {

namespace {

struct ScopeOption {
  int row, column;
  std::string_view chosen, other;
};

// The capital form of the catalogue option is written without its accent.
constexpr auto kCatalogueChosen = cp850("BUSCAR SOLO EN LISTA DE DISPOSICIONES");
constexpr auto kCatalogueOther = cp850("Buscar sólo en lista de disposiciones");
constexpr ScopeOption kCatalogueOption{12, 22, kCatalogueChosen, kCatalogueOther};
constexpr ScopeOption kTextsOption{13, 23, "BUSCAR EN TODOS LOS TEXTOS DEL PACK", "Buscar en todos los textos del PACK"};

void DrawScopeBox(Screen& screen) {
  screen.SetColour(OnBright(kLightBlue), kLightBlue);
  DrawSolidBlock(screen, 11, 20, 15, 61);
  DrawSingleBox(screen, 11, 21, 14, 59, OnBright(kWhite), OnBright(kBlack), kLightBlue);
  DrawDropShadow(screen, 11, 20, 14, 60);
  screen.SetColour(OnBright(kYellow), kLightBlue);
  screen.Locate(11, 22);
  screen.PrintText(cp850("Seleccione ámbito"));
}

void DrawOption(Screen& screen, const ScopeOption& option, bool chosen) {
  screen.SetColour(OnBright(chosen ? kWhite : kDarkGrey), kLightBlue);
  screen.Locate(option.row, option.column);
  screen.PrintText(chosen ? option.chosen : option.other);
}

// The chosen option first, so that the dark grey of the other one is the
// colour left for the box that follows.
void DrawOptions(Screen& screen, SearchScope scope) {
  const bool catalogue = scope == SearchScope::Catalogue;
  DrawOption(screen, catalogue ? kCatalogueOption : kTextsOption, true);
  DrawOption(screen, catalogue ? kTextsOption : kCatalogueOption, false);
}

SearchScope Other(SearchScope scope) {
  return scope == SearchScope::Catalogue ? SearchScope::Texts : SearchScope::Catalogue;
}

}  // namespace

std::optional<SearchScope> RunScopeMenu(Screen& screen, Keyboard& keyboard) {
  DrawScopeBox(screen);
  SearchScope scope = SearchScope::Catalogue;
  for (;;) {
    DrawOptions(screen, scope);
    const KeyCode key = UpperCaseKey(WaitForKey(screen, keyboard));
    if (key == kKeyUp || key == kKeyDown || key == kKeySpace) scope = Other(scope);
    if (key == kKeyEscape) return std::nullopt;
    if (key == kKeyEnter) return scope;
  }
}

}  // namespace lexorva
