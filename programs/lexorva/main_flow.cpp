#include "programs/lexorva/main_flow.h"

#include "browse/list_browser.h"
#include "browse/main_screen.h"
#include "platform/error/runtime_failure.h"
#include "platform/signals/failure_log.h"

namespace lexorva {

namespace {

enum class Next { MainScreen, Exit };

Next RunOneVisit(Session& session, Devices& devices) {
  const MainScreenChoice choice = RunMainScreen(devices.screen, devices.keyboard);
  if (choice.action == MainScreenChoice::Action::Exit) return Next::Exit;
  BrowseContext browse{devices, session.catalogue, session.startDate, session.search};
  RunListBrowser(browse, choice.pack);
  return Next::MainScreen;
}

}  // namespace

void RunMainFlow(Session& session, Devices& devices) {
  for (;;) {
    try {
      if (RunOneVisit(session, devices) == Next::Exit) return;
    } catch (const RuntimeFailure& failure) {
      // Handled: the files the failed operation had open are closed by now.
      // The screen says nothing; the log keeps the cause.
      RecordFailure(failure.what());
    }
  }
}

}  // namespace lexorva
