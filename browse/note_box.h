#pragma once
// The note box drawn over the list page: a red title bar, a sunken frame on
// cyan, four lines of text and a prompt; it waits for exactly one key (an
// extended key is taken whole).

#include <array>
#include <string_view>

#include "platform/terminal/keyboard.h"
#include "screen/primitives.h"

namespace lexorva {

// Four lines of 35 characters, code page 850.
using NoteText = std::array<std::string_view, 4>;

void ShowNote(Screen& screen, Keyboard& keyboard, const NoteText& lines);

// The note shown when the results entry is opened before any full-text search.
const NoteText& EmptyReportNote();

}  // namespace lexorva
