#pragma once
// Waiting for a key in a key loop: a frame boundary, so the screen is
// presented first, and the wait blocks between polls instead of spinning.

#include "platform/terminal/keyboard.h"
#include "screen/primitives.h"

namespace lexorva {

KeyCode WaitForKey(Screen& screen, Keyboard& keyboard);

// Letter keys compare after upper-casing; other keys are returned as they are.
KeyCode UpperCaseKey(KeyCode key);

}  // namespace lexorva
