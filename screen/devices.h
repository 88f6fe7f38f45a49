#pragma once
// The machine the screens and dialogs work with: made once by the program
// and passed down by reference, from the main flow to the last dialog, each
// taking what it needs.

#include "platform/printer/printer.h"
#include "platform/system/clock.h"
#include "platform/system/files.h"
#include "platform/system/program_runner.h"
#include "platform/terminal/keyboard.h"
#include "screen/primitives.h"

namespace lexorva {

struct Devices {
  Screen& screen;
  Keyboard& keyboard;
  ProgramRunner& runner;
  Files& files;
  Clock& clock;
  Printer& printer;
};

}  // namespace lexorva
