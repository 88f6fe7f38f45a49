// lexorva-import [--as N.P] [--in-force-on AAAA-MM-DD] [--no-notes] [--replace] [-C DIR] FILE...
// Brings the official bulletin's consolidated texts into a library folder.

#include <iostream>

#include "platform/signals/stop_signals.h"
#include "programs/import/import_command.h"

int main(int argc, char** argv) {
  lexorva::CatchStopSignals();  // a text being written when Ctrl-C comes is removed, not left beside the others
  const lexorva::Catalogue catalogue = lexorva::LoadCatalogue(lexorva::EmbeddedCatalogueResource());
  return lexorva::RunImportCommand({argv + 1, argv + argc}, catalogue, std::cout, std::cerr,
                                   lexorva::SystemStagedFileCalls(), lexorva::kStopSignalRequest);
}
