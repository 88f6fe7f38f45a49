#pragma once
// The box that asks for the text of a catalogue search. It always completes:
// ENTER and ESC both take the field's text.

#include "platform/terminal/keyboard.h"
#include "screen/primitives.h"
#include "search/search_state.h"

namespace lexorva {

inline constexpr int kListQueryLength = 17;

// Opens with the text typed the time before and replaces both texts of the query.
void RunListQueryDialog(Screen& screen, Keyboard& keyboard, ListQuery& query);

// The folded text of a typed one: ListFold without leading and trailing blanks.
std::string FoldedListQuery(std::string_view typed);

}  // namespace lexorva
