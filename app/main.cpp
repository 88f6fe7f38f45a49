// lexorva: the consultation program. It takes no arguments but --help and
// --version and reads no settings; it works on the texts of the current
// directory.

#include <exception>
#include <iostream>

#include "app/lexorva.h"
#include "app/terminal_host.h"
#include "platform/system/command_line.h"

namespace {

constexpr lexorva::ProgramHelp kHelp{"lexorva", "lexorva [--help | --version]",
                                     R"(Consultor de legislación LEXORVA 98: nueve packs de disposiciones con su
catálogo, sus textos completos, búsquedas en la lista y en los textos, e
impresión. Se arranca en la carpeta de los textos: 0 y n.p (la entrada n del
pack p), en la página de códigos 850. Necesita un terminal de 80 x 25.

  --help     muestra esta ayuda y termina
  --version  muestra la versión y termina

LEXORVA_PRINTER elige la impresora: file:RUTA, lp:DISPOSITIVO, cups o cups:COLA.
El informe de la última búsqueda es ~/resulta.log. Más en «man lexorva».
)"};

}  // namespace

int main(int argc, char** argv) {
  const lexorva::CommandLine line = lexorva::ReadCommandLine(kHelp, {argv + 1, argv + argc}, std::cout, std::cerr);
  if (line.exitStatus) return *line.exitStatus;
  if (!line.operands.empty()) return lexorva::UsageError(kHelp, std::cerr);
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
