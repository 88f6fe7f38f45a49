#pragma once
// What ncurses returns for a key, turned into the key code the BIOS would have
// given. Pure, so it is tested as a table and fuzzed without a terminal.

#include <cstdint>
#include <optional>

#include "platform/keyboard.h"

namespace lexorva {

// How wget_wch delivered the value: a typed character (OK) or one of the
// KEY_ codes of a decoded key sequence (KEY_CODE_YES).
enum class CursesInput { Character, KeyCode };

// The key code, or nothing for input the program never sees: NUL, characters
// code page 850 lacks, keys a PC keyboard does not have, and KEY_RESIZE (the
// keyboard repaints the screen for that one itself).
std::optional<KeyCode> DecodeCursesInput(CursesInput kind, std::uint32_t value);

}  // namespace lexorva
