// vuv: the text viewer the program calls as "vuv 0", "vuv 12.3" or
// "vuv c:\resulta.log". It shows the one text file named and returns when
// the user leaves it, in the look the program left (LEXORVA_VGA), on the
// words of the program's last full-text search (LEXORVA_SEARCH_WORDS); V
// finds the versions of an imported text in the import's cache.

#include <cstdlib>
#include <exception>
#include <iostream>
#include <new>
#include <optional>
#include <string>

#include "download/bulletin_cache.h"
#include "handover/search_words.h"
#include "handover/vga_state.h"
#include "platform/signals/end_request.h"
#include "platform/system/command_line.h"
#include "platform/system/dos_path.h"
#include "platform/terminal/terminal.h"
#include "programs/vuv/viewer.h"

namespace {

constexpr lexorva::ProgramHelp kHelp{"vuv", R"(vuv FICHERO   (por ejemplo: vuv 12.3, vuv 'c:\resulta.log'))",
                                     R"(El visor de textos de LEXORVA 98: muestra un fichero de texto a pantalla
completa, en la página de códigos 850. Un nombre que empieza por c:\ está en la
carpeta personal (c:\resulta.log es ~/resulta.log).

Arriba, Abajo, Re Pág, Av Pág, Inicio, Fin, Izquierda y Derecha recorren el
texto; B o / busca un texto, S o N el siguiente; A va a un artículo (13,
13 bis, da 1, anexo I, preámbulo), R sigue una referencia de la página, I
muestra el índice, V las versiones del artículo de arriba de la página (de
un texto importado) y Retroceso vuelve de un salto; ESC o Q sale. Abierto desde
LEXORVA 98 tras una búsqueda en los textos, empieza en la primera línea con
alguna de sus palabras, las resalta, y S va a la siguiente línea con alguna.

  --help     muestra esta ayuda y termina
  --version  muestra la versión y termina

Más en «man vuv».
)"};

int RunViewer(lexorva::Terminal& terminal, const char* dosName, const std::string& home) {
  using namespace lexorva;
  VideoBuffer buffer;
  buffer.colourDisplay = terminal.hasColour();
  // Without the program's word, the look of a VGA just switched on.
  ApplyVgaState(DecodeVgaState(std::getenv(kVgaStateVariable)).value_or(VgaState{}), buffer);
  SystemClock clock;
  Screen screen(buffer, clock, terminal.display());
  return ViewFile(screen, terminal.keyboard(), dosName, home, DecodeSearchWords(std::getenv(kSearchWordsVariable)),
                  DefaultCacheFolder());
}

}  // namespace

int main(int argc, char** argv) {
  const lexorva::CommandLine line = lexorva::ReadCommandLine(kHelp, {argv + 1, argv + argc}, std::cout, std::cerr);
  if (line.exitStatus) return *line.exitStatus;
  if (line.operands.size() != 1) return lexorva::UsageError(kHelp, std::cerr);
  const std::optional<std::string> home = lexorva::HomeDirectory();
  if (!home) {
    std::cerr << "vuv: HOME no está definida y la base de usuarios no da una carpeta personal\n";
    return 1;
  }
  const lexorva::SignalEndRequest endRequest;
  lexorva::Terminal::Opening opening = lexorva::Terminal::Open(endRequest);
  if (!opening.terminal) {
    std::cerr << "vuv: " << opening.error << "\n";
    return 1;
  }
  try {
    return RunViewer(*opening.terminal, line.operands.front().c_str(), *home);
  } catch (const lexorva::ProgramEnding& ending) {
    return ending.exitStatus();  // where the terminal has gone nobody is left to read a message
  } catch (const std::bad_alloc&) {
    opening.terminal.reset();
    std::cerr << "vuv: no queda memoria\n";
    return 1;
  } catch (const std::exception& error) {
    // Out of memory or a broken invariant: give the terminal back first.
    opening.terminal.reset();
    std::cerr << "vuv: " << error.what() << "\n";
    return 1;
  }
}
