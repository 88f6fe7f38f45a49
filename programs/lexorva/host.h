#pragma once
// What the program takes from the machine: the program runner, the terminal
// (opened only after the companion program has run), the printer, the clock,
// the date and the catalogue resource. The real host wires the platform layer; tests give
// a recording one.

#include <optional>
#include <string>
#include <string_view>

#include "platform/printer/printer.h"
#include "platform/system/clock.h"
#include "platform/terminal/display.h"
#include "platform/system/files.h"
#include "platform/terminal/keyboard.h"
#include "platform/system/program_runner.h"
#include "platform/system/system_date.h"

namespace lexorva {

struct TerminalDevices {
  Display& display;
  Keyboard& keyboard;
  bool hasColour;
};

class Host {
 public:
  virtual ~Host() = default;
  virtual ProgramRunner& Runner() = 0;
  virtual Clock& WaitClock() = 0;
  virtual Files& FileSystem() = 0;
  // The 80 x 25 text screen; nothing when the terminal cannot be set up, with
  // the reason in `error`.
  virtual std::optional<TerminalDevices> OpenTerminal(std::string& error) = 0;
  // The printer the machine's setting wires; nothing when the setting names
  // no printer, with the reason in `error`.
  virtual Printer* OpenPrinter(std::string& error) = 0;
  // Gives the terminal back as it was found.
  virtual void CloseTerminal() = 0;
  virtual CivilDate Today() = 0;
  virtual std::string_view CatalogueResource() = 0;
  // How many texts a full-text search reads at once.
  virtual int ReadAheadThreads() { return 1; }
  // One line for the user when start-up fails, or when the program could
  // not go on; the terminal has been given back by then.
  virtual void ReportStartupFailure(std::string_view message) = 0;
};

}  // namespace lexorva
