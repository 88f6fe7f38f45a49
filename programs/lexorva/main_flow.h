#pragma once
// The two screens, main screen and list browser, as a loop, with the central
// failure handling around them: a run-time failure closes what is open (by
// unwinding) and comes back to a fresh main screen, without a message.

#include "programs/lexorva/session.h"
#include "platform/printer/printer.h"
#include "platform/system/clock.h"
#include "platform/system/files.h"
#include "platform/terminal/keyboard.h"
#include "platform/system/program_runner.h"
#include "screen/primitives.h"

namespace lexorva {

// Returns when the user presses ESC on the main screen.
struct FlowDevices {
  Screen& screen;
  Keyboard& keyboard;
  ProgramRunner& runner;
  Files& files;
  Clock& clock;
  Printer& printer;
};

void RunMainFlow(Session& session, FlowDevices& devices);

}  // namespace lexorva
