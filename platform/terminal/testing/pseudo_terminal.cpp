/*
 * Opens a pseudo-terminal pair, gives it a size and collects what reaches its master. Both
 * descriptors are held until the destructor, so a test can still read modes and drain bytes once
 * the code under test is done with the slave.
 */
#include "platform/terminal/testing/pseudo_terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace lexorva::testing {

PseudoTerminal::PseudoTerminal(int rows, int columns) {
  master_ = posix_openpt(O_RDWR | O_NOCTTY);
  if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) throw std::runtime_error("no pseudo-terminal");
  slave_ = open(ptsname(master_), O_RDWR | O_NOCTTY);
  if (slave_ < 0) throw std::runtime_error("cannot open the pseudo-terminal's slave");
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(columns);
  ioctl(master_, TIOCSWINSZ, &size);
  // Non-blocking, so that the read loop in Drain ends when nothing is left instead of waiting for
  // more.
  fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
}

PseudoTerminal::~PseudoTerminal() {
  close(slave_);
  close(master_);
}

std::string PseudoTerminal::Drain(int milliseconds) {
  std::string bytes;
  pollfd ready{master_, POLLIN, 0};
  if (poll(&ready, 1, milliseconds) <= 0) return bytes;
  char chunk[4096];
  for (;;) {
    const ssize_t got = read(master_, chunk, sizeof chunk);
    if (got <= 0) break;
    bytes.append(chunk, static_cast<std::size_t>(got));
  }
  return bytes;
}

termios PseudoTerminal::Modes() const {
  termios modes{};
  tcgetattr(slave_, &modes);
  return modes;
}

// Compares field by field, leaving out the line speeds; padding bytes cannot make equal modes
// differ.
bool SameModes(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag && a.c_lflag == b.c_lflag &&
         std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

}  // namespace lexorva::testing
