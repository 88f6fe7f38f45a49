#pragma once
// A list shown in the viewer's frame: the index of a text, the references
// on a page. The viewer's own keys move through it (arrows, pages, Inicio,
// Fin, B and S to find a text in it); ENTER chooses a row, ESC comes back.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/terminal/keyboard.h"
#include "screen/primitives.h"

namespace lexorva {

struct ListRows {
  std::string_view place;       // what the list is, before the title: "Índice"
  std::string_view title;       // the text's title or name
  std::vector<std::string> rows;  // code page 850, one line each
  std::size_t selected = 0;     // where the bar starts
  std::string_view enter = {};  // what ENTER does, for the legend ("-cambio │ "); empty: "-ir │ "
};

// The row chosen with ENTER; nothing for ESC (or an empty list).
std::optional<std::size_t> ChooseFromList(Screen& screen, Keyboard& keyboard, const ListRows& list);

}  // namespace lexorva
