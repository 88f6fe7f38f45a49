#pragma once
// The day an imported text is as in force on, read from the line of its head
// that says it ("Vigente a 30/06/1998"), so that the top row can say when a
// text is not today's law.

#include <string>

#include "platform/system/system_date.h"
#include "programs/vuv/text_document.h"

namespace lexorva {

// "vigente a 30/06/1998" when the text's head gives a day other than `today`;
// empty for today's text and for a text without that line.
std::string InForceNote(const TextDocument& document, CivilDate today);

}  // namespace lexorva
