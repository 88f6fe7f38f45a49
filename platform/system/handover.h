#pragma once
// Lending the terminal to a child program that uses it.

namespace lexorva {

enum class HandoverScreen {
  Shell,  // a program from elsewhere: the terminal as the shell had it
  Kept    // our own programs: the shell's modes, but the alternate screen stays,
          // so that the shell's screen never flashes between their screens
};

// Tells our own program, in its environment, that the alternate screen was
// kept for it and is to be left on when it ends.
inline constexpr char kKeptScreenVariable[] = "LEXORVA_ALTERNATE_SCREEN";

class TerminalHandover {
 public:
  virtual ~TerminalHandover() = default;
  // Leaves curses mode.
  virtual void Suspend(HandoverScreen screen) = 0;
  // Takes the terminal back and repaints everything.
  virtual void Resume() = 0;
};

// The terminal lent for as long as this lives (none: nothing is lent), and
// taken back however the scope is left, a throw included.
class TerminalLent {
 public:
  TerminalLent(TerminalHandover* terminal, HandoverScreen screen) : terminal_(terminal) {
    if (terminal_ != nullptr) terminal_->Suspend(screen);
  }
  ~TerminalLent() {
    if (terminal_ != nullptr) terminal_->Resume();
  }
  TerminalLent(const TerminalLent&) = delete;
  TerminalLent& operator=(const TerminalLent&) = delete;

 private:
  TerminalHandover* terminal_;
};

}  // namespace lexorva
