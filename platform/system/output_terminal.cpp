/*
 * Queries the standard output descriptor directly, so redirecting it changes both answers.
 */
#include "platform/system/output_terminal.h"

#include <sys/ioctl.h>
#include <unistd.h>

namespace lexorva {

bool OutputIsTerminal() { return ::isatty(STDOUT_FILENO) == 1; }

std::optional<int> OutputColumns() {
  winsize size{};
  // Zero columns means the size was not set.
  if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_col == 0) return std::nullopt;
  return size.ws_col;
}

}  // namespace lexorva
