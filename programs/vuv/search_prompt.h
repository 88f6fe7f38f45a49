#pragma once
// The prompts on the key line ("Buscar:", "Artículo:"), with the program's
// EditField.

#include <functional>
#include <optional>
#include <string>

#include "platform/terminal/keyboard.h"
#include "screen/primitives.h"

namespace lexorva {

// Asks for the text to find in an empty field: the field types over what it
// holds, so a previous text would only get in the way (S looks for that one
// again). The text for ENTER, without trailing blanks; nothing for ESC. When
// the window changes size meanwhile, `relayOut` draws the page for it and
// the prompt comes back on its new key line with what was typed.
std::optional<std::string> AskSearchText(Screen& screen, Keyboard& keyboard,
                                         const std::function<void()>& relayOut = nullptr);

// The same on "Artículo:", whose ENTER goes there.
std::optional<std::string> AskArticle(Screen& screen, Keyboard& keyboard,
                                      const std::function<void()>& relayOut = nullptr);

}  // namespace lexorva
