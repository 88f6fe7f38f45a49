#include "platform/error/signal_words.h"

#include <csignal>

namespace lexorva {

namespace {

// The signals that end our programs in practice: asked by the user or the
// system, or met by a fault.
const char* OwnWords(int signal) {
  switch (signal) {
    case SIGTERM: return "terminada";
    case SIGINT: return "interrumpida";
    case SIGHUP: return "terminal cerrado";
    case SIGQUIT: return "salida pedida desde el teclado";
    case SIGKILL: return "matada";
    case SIGSEGV: return "violación de segmento";
    case SIGABRT: return "abortada";
    case SIGPIPE: return "tubería rota";
    case SIGBUS: return "error del bus";
    case SIGFPE: return "error aritmético";
    case SIGILL: return "instrucción ilegal";
    case SIGALRM: return "alarma";
    case SIGUSR1: return "señal de usuario 1";
    case SIGUSR2: return "señal de usuario 2";
    default: return nullptr;
  }
}

}  // namespace

std::string SignalWords(int signal) {
  if (const char* words = OwnWords(signal)) return words;
  return "señal " + std::to_string(signal);
}

}  // namespace lexorva
