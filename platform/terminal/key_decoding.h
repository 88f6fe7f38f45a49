#pragma once
// What ncurses returns for a key, turned into the key code the BIOS would have
// given; the state machine that reads what follows an ESC curses did not know;
// and the one that puts typed UTF-8 bytes together into characters. Pure, so
// they are tested as tables and fuzzed without a terminal.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/terminal/keyboard.h"

namespace lexorva {

// What the value is: a typed character (a Unicode code point) or one of the
// KEY_ codes of a key sequence curses decoded.
enum class CursesInput { Character, KeySequence };

// The key code, or nothing for input the program never sees: NUL, characters
// code page 850 lacks, keys a PC keyboard does not have, and KEY_RESIZE (the
// keyboard repaints the screen for that one itself).
std::optional<KeyCode> DecodeCursesInput(CursesInput kind, std::uint32_t value);

// How long the rest of a key sequence is waited for: the ESCDELAY of the
// user's environment (milliseconds) where it is a number, else 100 ms, long
// enough for an arrow key split by a slow link to stay one key.
int EscapeDelayMilliseconds(const char* environmentValue);

// The PC's Alt extended key for a character typed with Alt (NUL and the Alt
// scan code): letters of either case, digits, '-' and '='; nothing for others.
std::optional<KeyCode> AltKey(std::uint8_t character);

// What follows an ESC that curses did not take for a key it knows. Only a
// lone ESC is ESC: ESC and a character is Alt and that character; the
// keypad's SS3 sequences (ESC O p .. ESC O y, ESC O M, ...) are its digits,
// operators and Enter; any other complete CSI or SS3 sequence (focus events,
// mouse reports, bracketed-paste markers, keys with modifiers) is read whole
// and is no key, and so is a control string (OSC, DCS, APC, PM or SOS, such
// as a terminal's answer about its colours) up to its BEL or ST, within a
// bounded length.
class EscapeSequence {
 public:
  enum class Step {
    Open,     // the byte belongs to the sequence, which goes on
    Done,     // the byte ended it; the key it made, if any, is given
    Rejected  // the byte is none of it: End the sequence, then read the byte as usual
  };

  // After an ESC; `utf8` says whether Alt and a character can be several bytes.
  void Begin(bool utf8);
  bool IsOpen() const { return state_ != State::Idle; }
  // Nothing has followed the ESC yet. Curses returns an ESC only once it has
  // waited for more, or with the bytes after it already read.
  bool JustBegun() const { return state_ == State::AfterEscape; }
  Step Push(std::uint8_t byte, std::optional<KeyCode>& key);
  // What the sequence read so far is when no more of it comes: ESC alone is
  // ESC, ESC O (or ESC P, ESC X) alone is Alt and that letter, an
  // unfinished sequence is nothing.
  std::optional<KeyCode> End();

 private:
  enum class State { Idle, AfterEscape, Csi, Ss3, RawBytes, AltCharacterRest, ControlString, ControlStringEscape };
  Step AfterEscape(std::uint8_t byte, std::optional<KeyCode>& key);
  Step InCsi(std::uint8_t byte);
  Step InSs3(std::uint8_t byte, std::optional<KeyCode>& key);
  Step InControlString(std::uint8_t byte);
  Step Finish(Step step);

  State state_ = State::Idle;
  bool utf8_ = true;
  std::uint8_t introducer_ = 0;  // the byte after the ESC
  int count_ = 0;  // bytes read after the introducer, or bytes still to pass over
};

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
