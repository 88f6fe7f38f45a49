#pragma once
// The keyboard of a curses screen. Keys wait in order in the terminal (and in
// a small queue here when AwaitInput read one), as in the BIOS type-ahead
// buffer; nothing is ever flushed.

#include <deque>
#include <functional>

#include "platform/curses_screen.h"
#include "platform/keyboard.h"

namespace lexorva {

class TerminalKeyboard final : public Keyboard {
 public:
  // Reads the keys of `screen`, which must outlive it. `onResize` runs when
  // the terminal changed size; it repaints the screen.
  TerminalKeyboard(const CursesScreen& screen, std::function<void()> onResize);

  std::optional<KeyCode> Poll() override;
  // Waits in wget_wch's own timeout: no CPU is used while nothing is typed,
  // nor after the terminal has hung up (the wait then still lasts its time).
  void AwaitInput(unsigned milliseconds) override;

 private:
  enum class Read { Key, Nothing, Other };
  Read ReadOne(int timeoutMilliseconds);
  bool InputHungUp() const;

  WINDOW* input_;
  int inputFd_;
  std::function<void()> onResize_;
  std::deque<KeyCode> waiting_;
};

}  // namespace lexorva
