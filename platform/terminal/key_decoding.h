#pragma once
// What ncurses returns for a key, turned into the key code the BIOS would have
// given, and the state machine that puts typed UTF-8 bytes together into
// characters. Pure, so they are tested as tables and fuzzed without a terminal.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/terminal/keyboard.h"

namespace lexorva {

// What the value is: a typed character (a Unicode code point) or one of the
// KEY_ codes of a key sequence curses decoded.
enum class CursesInput { Character, KeyCode };

// The key code, or nothing for input the program never sees: NUL, characters
// code page 850 lacks, keys a PC keyboard does not have, and KEY_RESIZE (the
// keyboard repaints the screen for that one itself).
std::optional<KeyCode> DecodeCursesInput(CursesInput kind, std::uint32_t value);

// Typed bytes put together into characters. ncurses' own wget_wch, given a
// byte that is no UTF-8 (a terminal set to Latin-1, a key storm), goes on
// reading until its buffer is full and then drops every byte it read; here
// only the bytes that cannot be UTF-8 where they stand are taken otherwise:
// each as the Latin-1 character of its value, which is what a terminal that
// sends such a byte most likely meant. No byte is ever lost.
class Utf8Assembler {
 public:
  // Appends to `characters` what `byte` completes: nothing while a sequence
  // is still open, else one or (after a broken sequence) more characters.
  void Push(std::uint8_t byte, std::u32string& characters);
  // When no more bytes come: the open sequence's bytes, as Latin-1.
  void Flush(std::u32string& characters);
  bool SequenceOpen() const { return held_ > 0; }

 private:
  std::array<std::uint8_t, 4> bytes_{};
  int held_ = 0;
  int length_ = 0;  // of the open sequence
  char32_t value_ = 0;
  // The range the next byte of the open sequence must lie in; the first
  // continuation of some lead bytes is narrower (no overlong forms, no
  // surrogates, nothing past U+10FFFF).
  std::uint8_t lowest_ = 0x80;
  std::uint8_t highest_ = 0xBF;
};

}  // namespace lexorva
