#include "app/main_flow.h"

#include "browse/main_screen.h"
#include "platform/failure.h"

namespace lexorva {

namespace {

enum class Next { MainScreen, Exit };

Next RunOneVisit(Session&, Screen& screen, Keyboard& keyboard, ProgramRunner&) {
  const MainScreenChoice choice = RunMainScreen(screen, keyboard);
  if (choice.action == MainScreenChoice::Action::Exit) return Next::Exit;
  // The list browser of choice.pack comes here; until then the main screen is drawn anew.
  return Next::MainScreen;
}

}  // namespace

void RunMainFlow(Session& session, Screen& screen, Keyboard& keyboard, ProgramRunner& runner) {
  for (;;) {
    try {
      if (RunOneVisit(session, screen, keyboard, runner) == Next::Exit) return;
    } catch (const RuntimeFailure&) {
      // Handled: the files the failed operation had open are closed by now.
    }
  }
}

}  // namespace lexorva
