#pragma once
// The program from start to end: the companion program, the text screen and
// the program's look, the catalogue, the two-screen flow with its central
// failure handling, and the exit sequence.

#include "programs/lexorva/host.h"

namespace lexorva {

// Returns the exit status: 0 after ESC on the main screen, 128 + the signal
// when SIGINT, SIGTERM or SIGHUP asked it to end (both through the exit
// sequence), 1 when start-up fails or the terminal has gone.
int RunLexorva(Host& host);

}  // namespace lexorva
