// lexorva: the consultation program. It takes no arguments but --help and
// --version and reads no settings; it works on the texts of the current
// directory.

#include <cstdlib>
#include <exception>
#include <iostream>
#include <optional>
#include <string>

#include "platform/signals/end_request.h"
#include "platform/signals/failure_log.h"
#include "programs/lexorva/lexorva.h"
#include "programs/lexorva/terminal_host.h"
#include "platform/system/command_line.h"
#include "platform/system/dos_path.h"

namespace {

constexpr lexorva::ProgramHelp kHelp{"lexorva", "lexorva [--help | --version]",
                                     R"(Consultor de legislación LEXORVA 98: nueve packs de disposiciones con su
catálogo, sus textos completos, búsquedas en la lista y en los textos, e
impresión. Se arranca en la carpeta de los textos: 0 y n.p (la entrada n del
pack p), en la página de códigos 850. Necesita un terminal de 80 x 25.

  --help     muestra esta ayuda y termina
  --version  muestra la versión y termina

LEXORVA_PRINTER elige la impresora: file:RUTA, lp:DISPOSITIVO, /RUTA (un
dispositivo), cups o cups:COLA.
El informe de la última búsqueda es ~/resulta.log. Más en «man lexorva».
)"};

}  // namespace

int main(int argc, char** argv) {
  const lexorva::CommandLine line = lexorva::ReadCommandLine(kHelp, {argv + 1, argv + argc}, std::cout, std::cerr);
  if (line.exitStatus) return *line.exitStatus;
  if (!line.operands.empty()) return lexorva::UsageError(kHelp, std::cerr);
  // Without a home folder the report would land among the texts.
  const std::optional<std::string> home = lexorva::HomeDirectory();
  if (!home) {
    std::cerr << "lexorva: HOME no está definida y la base de usuarios no da una carpeta personal\n";
    return 1;
  }
  const std::string logPath = lexorva::FailureLogPath(std::getenv("XDG_STATE_HOME"), *home);
  const std::string logBase = lexorva::FailureLogBase(std::getenv("XDG_STATE_HOME"), *home);
  lexorva::FileFailureLog log(logPath, lexorva::kFailureLogLimit, logBase);
  const lexorva::FailureLogInUse logInUse(log);
  lexorva::PrepareSignalRecord(logPath, logBase);
  // The one request to end: SIGINT, SIGTERM and SIGHUP once the terminal is set up.
  lexorva::SignalEndRequest endRequest;
  lexorva::TerminalHost host(*home, endRequest);
  try {
    return lexorva::RunLexorva(host);
  } catch (const std::exception& error) {
    // A broken invariant, not a run-time failure: give the terminal back first.
    lexorva::RecordFailure(std::string("el programa termina: ") + error.what());
    host.CloseTerminal();
    std::cerr << "lexorva: " << error.what() << "\n";
    return 1;
  }
}
