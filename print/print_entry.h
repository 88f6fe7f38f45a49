#pragma once
// Printing the selected entry's text: the confirmation box with the page
// estimate, then the text line by line, with ESC looked for after every line
// and the printer-error dialog when the printer is out of paper or fails.

#include "data/catalogue.h"
#include "screen/devices.h"
#include "screen/next_step.h"

namespace lexorva {

struct PrintContext {
  Devices& devices;
  const Catalogue& catalogue;
};

// RedrawPage when the text is printed, cancelled or absent; MainScreen when
// the user gives up in the printer-error dialog. A printer that does not
// answer, or a text that cannot be opened or read, is a RuntimeFailure.
NextStep printEntry(PrintContext& context, int pack, int entry);

}  // namespace lexorva
