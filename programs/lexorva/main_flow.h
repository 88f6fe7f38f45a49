#pragma once
// The two screens, main screen and list browser, as a loop, with the central
// failure handling around them: a run-time failure closes what is open (by
// unwinding) and comes back to a fresh main screen, without a message.

#include "programs/lexorva/session.h"
#include "screen/devices.h"

namespace lexorva {

// Returns when the user presses ESC on the main screen.
void RunMainFlow(Session& session, Devices& devices);

}  // namespace lexorva
