#pragma once
// One text of the search's list, opened by its name and scanned.

#include "platform/system/files.h"
#include "textscan/file_list.h"
#include "textscan/text_scan.h"

namespace lexorva {

// Reads one listed text; true when it holds every word. Throws RuntimeFailure
// when the text cannot be opened or read.
bool TextHoldsEveryWord(Files& files, const ListedText& text, TextScan& scan);

}  // namespace lexorva
