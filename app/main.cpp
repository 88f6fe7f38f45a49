// lexorva: the consultation program. It takes no arguments and reads no
// settings; it works on the texts of the current directory.

#include <exception>
#include <iostream>

#include "app/lexorva.h"
#include "app/terminal_host.h"

int main() {
  lexorva::TerminalHost host;
  try {
    return lexorva::RunLexorva(host);
  } catch (const std::exception& error) {
    // A broken invariant, not a run-time failure: give the terminal back first.
    host.CloseTerminal();
    std::cerr << "lexorva: " << error.what() << "\n";
    return 1;
  }
}
