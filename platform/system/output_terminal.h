#pragma once
// Whether standard output is a terminal, and how wide it is: a command-line
// tool draws a progress line there, and writes plain lines to a pipe or file.

#include <optional>

namespace lexorva {

bool OutputIsTerminal();

// The terminal's columns; none when standard output is no terminal or does
// not say.
std::optional<int> OutputColumns();

}  // namespace lexorva
