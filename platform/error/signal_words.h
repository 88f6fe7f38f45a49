#pragma once
// Our Spanish words for a signal, for the failure log: the C library's own
// names are English ("Terminated") whatever the program speaks.

#include <string>

namespace lexorva {

// "terminada" for SIGTERM, "interrumpida" for SIGINT...; "señal N" for a
// signal without words of our own.
std::string SignalWords(int signal);

}  // namespace lexorva
