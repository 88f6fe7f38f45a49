#pragma once
// The box that ends a completed full-text search: how many texts were read
// and how many provisions found, and the key that opens the report.

#include "platform/terminal/keyboard.h"
#include "screen/next_step.h"
#include "screen/primitives.h"

namespace lexorva {

// Waits for one key: OpenResults for ENTER (also when nothing was found),
// RedrawPage for any other.
NextStep ShowResultBox(Screen& screen, Keyboard& keyboard, int textsRead, int found);

}  // namespace lexorva
