#include "screen/keys.h"

#include "platform/vga/upper_case.h"

namespace lexorva {

namespace {
constexpr unsigned kIdleWaitMilliseconds = 250;
}

KeyCode WaitForKey(Screen& screen, Keyboard& keyboard) {
  screen.Present();
  for (;;) {
    if (const auto key = keyboard.Poll()) return *key;
    keyboard.AwaitInput(kIdleWaitMilliseconds);
  }
}

KeyCode UpperCaseKey(KeyCode key) {
  if (IsExtendedKey(key)) return key;
  return UpperCase(FirstByte(key));
}

}  // namespace lexorva
