// deve: the companion program. The consultation program calls it once at
// start-up with the single byte 255 and once at exit with "n"; it accepts
// exactly those two arguments and returns at once.

#include <iostream>

#include "platform/system/command_line.h"

namespace {

constexpr lexorva::ProgramHelp kHelp{"deve", "deve <byte 255> | deve n",
                                     R"(El programa compañero de LEXORVA 98: lexorva lo llama al empezar, con el
byte 255, y al terminar, con «n». No está pensado para usarse a mano.
)"};

}  // namespace

int main(int argc, char** argv) {
  const lexorva::CommandLine line = lexorva::ReadCommandLine(kHelp, {argv + 1, argv + argc}, std::cout, std::cerr);
  if (line.exitStatus) return *line.exitStatus;
  if (line.operands.size() == 1 && (line.operands[0] == "\xFF" || line.operands[0] == "n")) return 0;
  return lexorva::UsageError(kHelp, std::cerr);
}
