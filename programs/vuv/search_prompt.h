#pragma once
// The "Buscar:" prompt on the key line, with the program's EditField.

#include <optional>
#include <string>

#include "platform/terminal/keyboard.h"
#include "screen/primitives.h"

namespace lexorva {

// Asks for the text to find in an empty field: the field types over what it
// holds, so a previous text would only get in the way (S looks for that one
// again). The text for ENTER, without trailing blanks; nothing for ESC.
std::optional<std::string> AskSearchText(Screen& screen, Keyboard& keyboard);

}  // namespace lexorva
