#pragma once
// The keyboard as the BIOS gave it: a key is one byte, or NUL and a scan code
// for an extended key. A key code holds the first byte in its low byte and the
// second in its high byte, so an extended key compares as scan x 256.

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <stdexcept>

namespace lexorva {

using KeyCode = std::uint16_t;

inline constexpr KeyCode kKeyBackspace = 8;
inline constexpr KeyCode kKeyEnter = 13;
inline constexpr KeyCode kKeyEscape = 27;
inline constexpr KeyCode kKeySpace = 32;
inline constexpr KeyCode kKeyHome = 0x4700;
inline constexpr KeyCode kKeyUp = 0x4800;
inline constexpr KeyCode kKeyPageUp = 0x4900;
inline constexpr KeyCode kKeyLeft = 0x4B00;
inline constexpr KeyCode kKeyRight = 0x4D00;
inline constexpr KeyCode kKeyEnd = 0x4F00;
inline constexpr KeyCode kKeyDown = 0x5000;
inline constexpr KeyCode kKeyPageDown = 0x5100;
inline constexpr KeyCode kKeyInsert = 0x5200;
inline constexpr KeyCode kKeyDelete = 0x5300;
// No key of a PC (NUL and scan code FFh, so that every key loop passes over
// it): the window changed size, for a key loop that asked to be told.
inline constexpr KeyCode kKeyResized = 0xFF00;

// What code that reads only a key's first byte sees: NUL for an extended key.
constexpr std::uint8_t FirstByte(KeyCode key) { return static_cast<std::uint8_t>(key & 0xFF); }
constexpr bool IsExtendedKey(KeyCode key) { return FirstByte(key) == 0; }

// What ends the program from wherever it is, caught once where it leaves: the
// terminal gone or a signal asking it to end. No RuntimeFailure, which the
// program would carry on after.
class ProgramEnding : public std::runtime_error {
 public:
  // The program's exit status.
  int exitStatus() const { return exitStatus_; }
  // Whether the terminal is still there to show the exit sequence.
  bool terminalThere() const { return terminalThere_; }

 protected:
  ProgramEnding(const char* what, int exitStatus, bool terminalThere)
      : std::runtime_error(what), exitStatus_(exitStatus), terminalThere_(terminalThere) {}

 private:
  int exitStatus_;
  bool terminalThere_;
};

// Thrown by a keyboard whose terminal has gone (end of its input, an I/O
// error): the program leaves at once, drawing nothing more, with status 1.
class TerminalGone : public ProgramEnding {
 public:
  TerminalGone() : ProgramEnding("el terminal se ha cerrado", 1, false) {}
};

// Thrown by a keyboard at its next look once SIGINT, SIGTERM or SIGHUP asked
// the program to end: it leaves through its exit sequence with status 128 +
// the signal; where the terminal has gone too, without drawing and with
// status 1, as for any terminal gone.
class EndRequested : public ProgramEnding {
 public:
  EndRequested(int signalNumber, bool terminalGone)
      : ProgramEnding("fin pedido por una señal", terminalGone ? 1 : 128 + signalNumber, !terminalGone),
        signalNumber_(signalNumber) {}
  int signalNumber() const { return signalNumber_; }
  bool terminalGone() const { return !terminalThere(); }

 private:
  int signalNumber_;
};

class Keyboard {
 public:
  virtual ~Keyboard() = default;
  // The next whole key at once, or nothing. Keys typed meanwhile wait in order.
  // Both calls throw TerminalGone once the terminal has gone, and
  // EndRequested once a signal asked the program to end.
  virtual std::optional<KeyCode> Poll() = 0;
  // Blocks until input may have arrived or the time has passed; never spins.
  virtual void AwaitInput(unsigned milliseconds) = 0;
  // Throws as Poll would once the terminal has gone or a signal asked the
  // program to end, but reads no key: for long work that looks at the
  // keyboard seldom (a text read block by block) and must still stop soon.
  virtual void ThrowIfProgramEnding() {}
  // Drops the keys typed so far: they were typed while the program could not
  // answer (a printer that did not), and must not answer what it shows next.
  virtual void DropTypedKeys() {}
  // While on, a change of the window's size comes as kKeyResized and nothing
  // is repainted for it: the key loop lays its screen out for the new size.
  // Off, the last frame is shown again in the new window.
  virtual void ReportResizes(bool) {}
};

// Test double: hands out a script of keys. Waiting on an empty script means
// the screen under test wants more keys than the test gave it. The entry
// kNothingTyped stands for a look at the keyboard that finds no key.
inline constexpr KeyCode kNothingTyped = 0xFFFF;

class ScriptedKeyboard final : public Keyboard {
 public:
  struct Exhausted : std::logic_error {
    Exhausted() : std::logic_error("the key script ran out") {}
  };

  ScriptedKeyboard() = default;
  ScriptedKeyboard(std::initializer_list<KeyCode> script) : keys(script) {}

  std::optional<KeyCode> Poll() override {
    if (keys.empty()) return std::nullopt;
    const KeyCode key = keys.front();
    keys.pop_front();
    if (key == kNothingTyped) return std::nullopt;
    return key;
  }
  void AwaitInput(unsigned) override {
    if (keys.empty()) throw Exhausted();
  }
  void ThrowIfProgramEnding() override {
    if (endingCheck) endingCheck();
  }
  // The script holds the keys typed after what the test shows: none dropped.
  void DropTypedKeys() override { ++drops; }

  std::deque<KeyCode> keys;
  std::function<void()> endingCheck;  // may throw what a real keyboard would
  int drops = 0;
};

}  // namespace lexorva
