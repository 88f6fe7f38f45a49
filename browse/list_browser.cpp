/*
 * Turns each key pressed in a pack's list into a NextStep and carries that step out until one asks
 * for the main screen. Cursor and page keys change the position in place; the actions that open,
 * print and search return a step, which Follow applies. The page is redrawn before each wait for a
 * key, the whole screen at the start and when a step asks for it.
 */
#include "browse/list_browser.h"

#include "browse/list_screen.h"
#include "print/print_entry.h"
#include "screen/keys.h"
#include "search/catalogue_search.h"
#include "search/consult_dialog.h"

namespace lexorva {

namespace {

class ListBrowser {
 public:
  ListBrowser(BrowseContext& context, int pack) : c_(context), pack_(pack) {}

  void Run() {
    redrawScreen();
    for (;;) {
      redrawPage();
      const NextStep step = Dispatch(WaitForKey(c_.devices.screen, c_.devices.keyboard));
      if (step.kind == NextStep::Kind::MainScreen) return;
      Follow(step);
    }
  }

 private:
  void redrawScreen() { DrawListScreen(c_.devices.screen, pack_, c_.startDate); }
  void redrawPage() { DrawListPage(c_.devices.screen, c_.catalogue, pack_, position_); }

  NextStep Dispatch(KeyCode key) {
    key = UpperCaseKey(key);
    if (MoveSelection(position_, key, c_.catalogue.LastRow(pack_))) return NextStep::RedrawPage();
    if (key == kKeyEnter) return OpenSelected(position_.Entry());
    if (key == 'C') return RunConsultDialog(search_, pack_);
    if (key == 'R') return RepeatSearch(search_, pack_, position_.Entry());
    if (key == 'I') return PrintSelected(position_.Entry());
    if (key == kKeyEscape) return NextStep::MainScreen();
    return NextStep::RedrawPage();
  }

  NextStep OpenSelected(int entry) {
    OpenContext open{c_.devices, c_.catalogue, c_.search.searchStrings};
    return openEntry(open, pack_, entry);
  }

  NextStep PrintSelected(int entry) {
    PrintContext print{c_.devices, c_.catalogue};
    return printEntry(print, pack_, entry);
  }

  // The order of the tests matters: OpenResults is first replaced by the step that opening the
  // last row returns, so a RedrawScreen coming from there is still obeyed below.
  void Follow(NextStep step) {
    if (step.kind == NextStep::Kind::OpenResults) step = OpenSelected(c_.catalogue.LastRow(pack_));
    if (step.kind == NextStep::Kind::PositionOn) position_ = ListPosition::On(step.entry);
    if (step.kind == NextStep::Kind::RedrawScreen) redrawScreen();
  }

  BrowseContext& c_;
  SearchContext search_{c_.devices, c_.catalogue, c_.search, c_.startDate};
  const int pack_;
  ListPosition position_;
};

}  // namespace

void RunListBrowser(BrowseContext& context, int pack) { ListBrowser(context, pack).Run(); }

}  // namespace lexorva
