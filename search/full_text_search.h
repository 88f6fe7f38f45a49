#pragma once
// The search in all the texts of the current pack, run in the box of the
// strings dialog: it lists the pack's texts, writes the report of those that
// hold every word, shows its progress, and ends in the result box. ESC after
// any text cancels it.

#include <optional>
#include <vector>

#include "screen/next_step.h"
#include "search/result_report.h"
#include "search/search_context.h"

namespace lexorva {

// What the search does once the words are in: RedrawPage after a cancel or a
// key other than ENTER in the result box, OpenResults for ENTER. A text that
// cannot be read, or a report or list file that cannot be written, throws
// RuntimeFailure; the report then ends with the line of a search interrupted
// by an error. A signal or a terminal gone during the search (the keyboard's
// ProgramEnding), looked for after every block read, end it with the cancel line.
NextStep FullTextSearch(SearchContext& context, int pack);

}  // namespace lexorva
