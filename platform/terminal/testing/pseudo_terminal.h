#pragma once
// For tests: a pseudo-terminal pair of a given size. The code under test opens
// the slave as its terminal; the test reads what reached the master.

#include <termios.h>

#include <string>

namespace lexorva::testing {

class PseudoTerminal {
 public:
  explicit PseudoTerminal(int rows = 25, int columns = 80);
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;
  ~PseudoTerminal();

  int slave() const { return slave_; }
  // Everything written to the slave and not read yet; waits up to
  // `milliseconds` for the first byte.
  std::string Drain(int milliseconds = 0);
  termios Modes() const;

 private:
  int master_ = -1;
  int slave_ = -1;
};

// Whether two sets of terminal modes are the same where a program can change them.
bool SameModes(const termios& a, const termios& b);

}  // namespace lexorva::testing
