#pragma once
// The keyboard of a curses screen. Keys wait in order in the terminal (and in
// a small queue here when AwaitInput read one), as in the BIOS type-ahead
// buffer; nothing is ever flushed.
//
// Curses decodes the key sequences terminfo names; what follows an ESC it did
// not know is read here (key_decoding.h), so that only a lone ESC is ESC.
// Typed text is read byte by byte and put together here (key_decoding.h says
// why): as UTF-8 in a UTF-8 locale, else one character per byte in the
// locale's own single-byte code.

#include <deque>
#include <functional>
#include <string>

#include "platform/signals/end_request.h"
#include "platform/terminal/curses_screen.h"
#include "platform/terminal/key_decoding.h"
#include "platform/terminal/keyboard.h"

namespace lexorva {

class TerminalKeyboard final : public Keyboard {
 public:
  // Reads the keys of `screen`, which must outlive it, in the locale's code
  // (LC_CTYPE when it is made); a request to end (`endRequest`, which must
  // outlive it too) is thrown as EndRequested at the next look. `onResize` runs when the terminal changed
  // size; it repaints the screen. While `keysDropped` says so (the screen
  // shows the notice of a terminal too small) keys are read and dropped.
  TerminalKeyboard(const CursesScreen& screen, const EndRequest& endRequest, std::function<void()> onResize,
                   std::function<bool()> keysDropped = nullptr);

  std::optional<KeyCode> Poll() override;
  // Waits on the terminal and on a request to end: no CPU is used while
  // nothing is typed.
  void AwaitInput(unsigned milliseconds) override;
  void ThrowIfProgramEnding() override;
  void DropTypedKeys() override;
  void ReportResizes(bool on) override { reportResizes_ = on; }

 private:
  enum class Read { Key, Nothing, Other };
  Read ReadOne(int timeoutMilliseconds);
  Read ReadAnyWaiting();
  Read ReadKeyCode(int value);
  Read EndOpenInput();
  Read QueueKey(KeyCode key);
  Read Queue(const std::u32string& characters);
  int RestOfKeyWait() const;
  char32_t CharacterOfByte(std::uint8_t byte) const;
  bool InputHungUp() const;
  void ThrowIfHungUp() const;
  void ThrowIfEndRequested() const;

  WINDOW* input_;
  const EndRequest& endRequest_;
  int inputFd_;
  bool utf8_;
  std::function<void()> onResize_;
  std::function<bool()> keysDropped_;
  Utf8Assembler assembler_;
  EscapeSequence escape_;
  std::deque<KeyCode> waiting_;
  bool reportResizes_ = false;
};

}  // namespace lexorva
