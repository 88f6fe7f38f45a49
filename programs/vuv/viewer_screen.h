#pragma once
// The viewer's screen in the program's colours: a status row on cyan with the
// text's title, the column, the lines shown and the percentage; rows of text
// on blue; and the key line. It takes the buffer's size: 23 text rows of 80
// columns in the 80 x 25 text mode, more in a larger window. It uses
// backgrounds 0..7 only, so it looks the same whether the program left
// blinking on (a text) or off (the report). A comparison of wordings shows
// its removed words on red and its added words on green.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "programs/vuv/text_document.h"
#include "programs/vuv/text_search.h"
#include "screen/primitives.h"

namespace lexorva {

// The rows of text the screen has room for, and its key line (the last row).
int TextRows(const Screen& screen);
int KeyRow(const Screen& screen);
// The columns of a row.
std::size_t ScreenWidth(const Screen& screen);

struct ViewerPage {
  const TextDocument& document;
  std::string_view name;  // as given on the command line, code page 850
  std::size_t top = 0;    // the first line shown, from 0
  std::size_t left = 0;   // the first display column shown, from 0
  std::optional<TextMatch> match;
  // Shown in place of the name when not empty (the provision's catalogue
  // line); cut at its end to fit, where a name loses its start.
  std::string_view title = {};
  // Every occurrence of its words is shown as a match is.
  const TextSearch* words = nullptr;
  bool utf8 = false;  // the file was UTF-8, shown in code page 850
  // "vigente a 30/06/1998" for an imported text that is not today's law:
  // shown before the position, kept whole where the title is cut.
  std::string_view inForce = {};
  // The part of the text the page is in ("Art. 13"), before the title.
  std::string_view place = {};
  // A comparison of wordings: its removed and added words in colour.
  bool marks = false;
};

// The name as it fits in `room` columns: its tail, after "..", when too long.
std::string FittedName(std::string_view name, std::size_t room);
// A title as it fits: a provision's catalogue line (its columns two blanks
// apart) keeps its date, rank and number and gives up the end of its
// subject (".."); any other title keeps its head, then "..".
std::string FittedTitle(std::string_view title, std::size_t room);

// The buffer as large as the window, from 80 x 25 up to the largest; a
// smaller window keeps the 80 x 25 page, under the notice to enlarge it.
void FitBufferToWindow(Screen& screen);

// The status row and the text rows.
void DrawViewerPage(Screen& screen, const ViewerPage& page);
// The viewer's keys; a window wider than 80 columns names the keys of the
// parts of a text too. ESC leaves, or goes back where it was opened from.
void DrawKeyLegend(Screen& screen, bool escGoesBack = false);
// The keys of a list shown in the viewer: the index, the references, the
// versions; `enter` says what ENTER does ("-ir │ ").
void DrawListLegend(Screen& screen, std::string_view enter = {});
// Over the key line until the next key.
void DrawNote(Screen& screen, std::string_view note);
// The viewer's frame around one line saying why the file cannot be shown.
void DrawProblemScreen(Screen& screen, std::string_view name, std::string_view message);

}  // namespace lexorva
