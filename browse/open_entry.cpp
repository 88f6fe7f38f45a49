#include "browse/open_entry.h"

#include <string>
#include <vector>

#include "browse/note_box.h"
#include "handover/search_words.h"
#include "handover/vga_state.h"
#include "platform/vga/cp850.h"

namespace lexorva {

namespace {

constexpr auto kViewerMissing = std::array{
    cp850Fixed<35>(" No se encuentra el visor de textos"),
    cp850Fixed<35>(" VUV. Instálelo en el directorio   "),
    cp850Fixed<35>(" del programa o en el PATH para    "),
    cp850Fixed<35>(" poder consultar las disposiciones."),
};

constexpr auto kTextMissing = std::array{
    cp850Fixed<35>(" El texto de esta disposición no   "),
    cp850Fixed<35>(" se encuentra en el directorio de  "),
    cp850Fixed<35>(" trabajo. Falta el fichero:        "),
};

// The missing file's name on the note's last line, padded to the box.
NoteText TextMissingNote(const std::string& nameLine) {
  return {kTextMissing[0].view(), kTextMissing[1].view(), kTextMissing[2].view(), nameLine};
}

template <typename Lines>
NoteText AsNote(const Lines& lines) {
  return {lines[0].view(), lines[1].view(), lines[2].view(), lines[3].view()};
}

enum class Shown { Text, Report };

// The viewer takes the whole screen and starts in the look we leave it: a
// text in the standard look, the report in ours, which comes back afterwards.
// A text opens on the words of the last full-text search; the report, which
// lists where they are, does not.
NextStep RunViewer(OpenContext& c, const std::string& name, Shown shown) {
  if (shown == Shown::Text) c.devices.screen.UseStandardPalette();
  HandOverVgaState(c.devices.runner, VgaStateOf(c.devices.screen.Buffer()));
  std::vector<std::string> words;
  if (shown == Shown::Text) words.assign(c.searchStrings.strings.begin(), c.searchStrings.strings.end());
  HandOverSearchWords(c.devices.runner, words);
  const RunOutcome outcome = c.devices.runner.Run("vuv " + name, ChildTerminal::HandedOver);
  c.devices.screen.UseProgramPalette();
  if (outcome == RunOutcome::NotFound) {
    ShowNote(c.devices.screen, c.devices.keyboard, AsNote(kViewerMissing));
    return NextStep::RedrawPage();
  }
  return NextStep::RedrawScreen();
}

}  // namespace

NextStep openEntry(OpenContext& c, int pack, int entry) {
  if (entry == c.catalogue.LastRow(pack)) {
    if (!c.devices.files.IsOrdinaryFile(kResultReport)) {
      ShowNote(c.devices.screen, c.devices.keyboard, EmptyReportNote());
      return NextStep::RedrawPage();
    }
    return RunViewer(c, kResultReport, Shown::Report);
  }
  const std::string name = EntryFileName(pack, entry);
  if (entry != 0 && !c.devices.files.IsOrdinaryFile(name)) {
    std::string nameLine = "       " + name;
    nameLine.resize(35, ' ');
    ShowNote(c.devices.screen, c.devices.keyboard, TextMissingNote(nameLine));
    return NextStep::RedrawPage();
  }
  return RunViewer(c, name, Shown::Text);
}

}  // namespace lexorva
