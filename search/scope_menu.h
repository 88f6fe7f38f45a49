#pragma once
// The first box of the consult dialog: search the catalogue lines of the
// pack or the full texts of its provisions. It opens on the catalogue every
// time; the choice is not remembered.

#include <optional>

#include "platform/terminal/keyboard.h"
#include "screen/primitives.h"

namespace lexorva {

enum class SearchScope { Catalogue, Texts };

// The scope chosen with ENTER; nothing for ESC.
std::optional<SearchScope> RunScopeMenu(Screen& screen, Keyboard& keyboard);

}  // namespace lexorva
