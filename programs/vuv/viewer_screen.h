#pragma once
// The viewer's screen in the program's colours: a status row on cyan with the
// file's name, the column, the lines shown and the percentage; 23 rows of
// text on blue; and the key line. It uses backgrounds 0..7 only, so it looks
// the same whether the program left blinking on (a text) or off (the report).

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "programs/vuv/text_document.h"
#include "programs/vuv/text_search.h"
#include "screen/primitives.h"

namespace lexorva {

inline constexpr int kTextRows = 23;
inline constexpr int kKeyRow = 25;

struct ViewerPage {
  const TextDocument& document;
  std::string_view name;  // as given on the command line, code page 850
  std::size_t top = 0;    // the first line shown, from 0
  std::size_t left = 0;   // the first display column shown, from 0
  std::optional<TextMatch> match;
};

// The name as it fits in `room` columns: its tail, after "..", when too long.
std::string FittedName(std::string_view name, std::size_t room);

// The status row and the text rows.
void DrawViewerPage(Screen& screen, const ViewerPage& page);
void DrawKeyLegend(Screen& screen);
// Over the key line until the next key.
void DrawNote(Screen& screen, std::string_view note);
// The viewer's frame around one line saying why the file cannot be shown.
void DrawProblemScreen(Screen& screen, std::string_view name, std::string_view message);

}  // namespace lexorva
