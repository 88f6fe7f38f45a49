#include "programs/lexorva/lexorva.h"

#include <new>
#include <optional>
#include <string>

#include "handover/search_words.h"
#include "platform/error/signal_words.h"
#include "platform/signals/failure_log.h"
#include "programs/lexorva/main_flow.h"
#include "programs/lexorva/session.h"
#include "screen/primitives.h"

namespace lexorva {

namespace {

constexpr char kCompanionAtStart[] = "deve \xFF";
constexpr char kCompanionAtExit[] = "deve n";

// The text mode and the program's look, in the order the DOS program set them.
void SetUpScreen(Screen& screen) {
  screen.SetBlinkMode(false);
  screen.ClearScreen();
}

void SetUpProgramLook(Screen& screen) {
  screen.SetColour(7, 1);
  screen.ClearScreen();
  screen.SetPaletteEntry(1, 225, 225, 250);
  screen.ClearScreen();
}

// "deve n" runs while the main screen still shows; then a cleared grey-on-black
// screen and the standard look are left for whatever runs next.
void RunExitSequence(Screen& screen, ProgramRunner& runner) {
  screen.Present();
  runner.Run(kCompanionAtExit, ChildTerminal::Untouched);
  screen.SetColour(7, 0);
  screen.ClearScreen();
  screen.UseStandardPalette();
  screen.Present();
}

// The log's line for an end the user did not choose on the main screen.
std::string EndingText(const ProgramEnding& ending) {
  const auto* const signal = dynamic_cast<const EndRequested*>(&ending);
  if (signal == nullptr) return std::string("el programa termina: ") + ending.what();
  std::string text = "el programa termina por la señal " + std::to_string(signal->signalNumber());
  text.append(" (").append(SignalWords(signal->signalNumber())).append(")");
  if (signal->terminalGone()) text += ", sin terminal";
  return text;
}

struct Ending {
  int status;
  bool terminalThere;   // the exit sequence can run
  std::string failure;  // the line for the user once the terminal is given back, if any
};

// 0 after ESC on the main screen; 128 + the signal when one asked the
// program to end; 1 when the terminal went away, whatever told of it, and
// when the program cannot go on (no memory left, a broken invariant), which
// still leaves through the exit sequence.
Ending RunUntilExit(Session& session, Devices& devices) {
  try {
    RunMainFlow(session, devices);
    return {0, true, {}};
  } catch (const ProgramEnding& ending) {
    RecordFailure(EndingText(ending));
    return {ending.exitStatus(), ending.terminalThere(), {}};
  } catch (const std::bad_alloc&) {
    RecordFailure("el programa termina: no queda memoria");
    return {1, true, "no queda memoria"};
  } catch (const std::exception& error) {
    RecordFailure(std::string("el programa termina: ") + error.what());
    return {1, true, error.what()};
  }
}

std::optional<Catalogue> LoadBuiltInCatalogue(Host& host) {
  try {
    return LoadCatalogue(host.CatalogueResource());
  } catch (const CatalogueFormatError& error) {
    host.CloseTerminal();
    host.ReportStartupFailure(error.what());
    return std::nullopt;
  }
}

}  // namespace

int RunLexorva(Host& host) {
  // Our children find only the words of a search of ours: a viewer opened
  // before any search must not land on words nobody looked for.
  HandOverSearchWords(host.Runner(), {});
  // The companion program runs before the screen is touched.
  host.Runner().Run(kCompanionAtStart, ChildTerminal::Untouched);
  std::string error;
  Printer* const printer = host.OpenPrinter(error);
  if (!printer) {
    host.ReportStartupFailure(error);
    return 1;
  }
  const std::optional<TerminalDevices> terminal = host.OpenTerminal(error);
  if (!terminal) {
    host.ReportStartupFailure(error);
    return 1;
  }
  VideoBuffer buffer;
  buffer.colourDisplay = terminal->hasColour;
  Screen screen(buffer, host.WaitClock(), terminal->display);
  SetUpScreen(screen);
  const StartDate startDate = MakeStartDate(host.Today());
  SetUpProgramLook(screen);
  std::optional<Catalogue> catalogue = LoadBuiltInCatalogue(host);
  if (!catalogue) return 1;
  Session session{std::move(*catalogue), startDate};
  session.search.readAheadThreads = host.ReadAheadThreads();
  Devices devices{screen, terminal->keyboard, host.Runner(), host.FileSystem(), host.WaitClock(), *printer};
  // Without a terminal nothing can be shown any more: the program leaves at once.
  const Ending ending = RunUntilExit(session, devices);
  if (ending.terminalThere) RunExitSequence(screen, host.Runner());
  host.CloseTerminal();
  if (!ending.failure.empty()) host.ReportStartupFailure(ending.failure);
  return ending.status;
}

}  // namespace lexorva
