#pragma once
// The two boxes of printing, drawn over whatever is on the screen in the look
// of the note box: the confirmation with the page estimate, and the
// printer-error dialog. Each waits for ENTER or ESC and ignores every other key.

#include "platform/terminal/keyboard.h"
#include "screen/primitives.h"

namespace lexorva {

// True for ENTER (print), false for ESC. `pages` is the catalogue's estimate.
bool ConfirmPrinting(Screen& screen, Keyboard& keyboard, int pages);

// Turns the confirmation's key line into the line shown while printing.
void ShowPrinting(Screen& screen);

// True for ENTER (send the line again), false for ESC (give up printing).
bool AskToRetryPrinter(Screen& screen, Keyboard& keyboard);

}  // namespace lexorva
