#pragma once
// Lending the terminal to a child program that uses it.

namespace lexorva {

class TerminalHandover {
 public:
  virtual ~TerminalHandover() = default;
  // Leaves curses mode: the terminal is as the shell had it.
  virtual void Suspend() = 0;
  // Takes the terminal back and repaints everything.
  virtual void Resume() = 0;
};

}  // namespace lexorva
