#include "platform/key_decoding.h"

#include <curses.h>

#include <array>
#include <utility>

#include "platform/cp850.h"

namespace lexorva {

namespace {

// Scan codes of the PC's extended keys; a key code holds them in its high byte.
constexpr KeyCode Extended(std::uint8_t scanCode) { return static_cast<KeyCode>(scanCode << 8); }

constexpr std::array<std::pair<int, KeyCode>, 31> kExtendedKeys = {{
    {KEY_UP, kKeyUp},
    {KEY_DOWN, kKeyDown},
    {KEY_LEFT, kKeyLeft},
    {KEY_RIGHT, kKeyRight},
    {KEY_PPAGE, kKeyPageUp},
    {KEY_NPAGE, kKeyPageDown},
    {KEY_HOME, kKeyHome},
    {KEY_END, kKeyEnd},
    {KEY_IC, kKeyInsert},
    {KEY_DC, kKeyDelete},
    // The keypad's corners, and the vt220 Find/Select keys that some
    // terminals send for Home and End.
    {KEY_A1, kKeyHome},
    {KEY_A3, kKeyPageUp},
    {KEY_C1, kKeyEnd},
    {KEY_C3, kKeyPageDown},
    {KEY_FIND, kKeyHome},
    {KEY_SELECT, kKeyEnd},
    {KEY_BTAB, Extended(0x0F)},
    {KEY_F(1), Extended(0x3B)},
    {KEY_F(2), Extended(0x3C)},
    {KEY_F(3), Extended(0x3D)},
    {KEY_F(4), Extended(0x3E)},
    {KEY_F(5), Extended(0x3F)},
    {KEY_F(6), Extended(0x40)},
    {KEY_F(7), Extended(0x41)},
    {KEY_F(8), Extended(0x42)},
    {KEY_F(9), Extended(0x43)},
    {KEY_F(10), Extended(0x44)},
    {KEY_F(11), Extended(0x85)},
    {KEY_F(12), Extended(0x86)},
    {KEY_BACKSPACE, kKeyBackspace},
    {KEY_ENTER, kKeyEnter},
}};

std::optional<KeyCode> DecodeKeySequence(std::uint32_t code) {
  for (const auto& [curses, key] : kExtendedKeys) {
    if (static_cast<std::uint32_t>(curses) == code) return key;
  }
  return std::nullopt;
}

std::optional<KeyCode> DecodeCharacter(std::uint32_t c) {
  switch (c) {
    case 0:
      return std::nullopt;
    case '\n':  // Enter, where the terminal still turns CR into LF
    case '\r':
      return kKeyEnter;
    case 0x7F:  // the Backspace key of most terminals
    case 0x08:
      return kKeyBackspace;
    default:
      break;
  }
  const auto byte = UnicodeToCp850(static_cast<char32_t>(c));
  if (!byte) return std::nullopt;
  return *byte;
}

}  // namespace

std::optional<KeyCode> DecodeCursesInput(CursesInput kind, std::uint32_t value) {
  return kind == CursesInput::KeyCode ? DecodeKeySequence(value) : DecodeCharacter(value);
}

}  // namespace lexorva
