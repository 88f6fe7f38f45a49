/*
 * Words a failed system call as one Spanish line: what could not be done, the file if there is
 * one, and the reason. The shorter Describe picks the opening words from the operation and hands
 * them to the longer one, which joins the parts and asks ErrnoWords for the reason. ErrnoWords
 * tries a fixed table first and falls back on the number. Code 0 means no failure and gives an
 * empty string from ErrnoWords and Describe alike.
 */
#include "platform/error/error.h"

#include <cerrno>
#include <cstring>
#include <string>

namespace lexorva {

namespace {

// The words for the errnos our programs meet on files, devices, pipes and
// the network; nullptr for the others.
const char* OwnWords(int code) {
  // EWOULDBLOCK has no case of its own: on Linux it has the value of EAGAIN, and a duplicate label
  // would not compile.
  switch (code) {
    case ENOENT: return "no existe";
    case EACCES:
    case EPERM: return "permiso denegado";
    case EISDIR: return "es una carpeta";
    case ENOTDIR: return "la ruta no es una carpeta";
    case ENOSPC: return "no queda espacio en el disco";
    case EDQUOT: return "se ha agotado la cuota de disco";
    case EROFS: return "el sistema de ficheros es de sólo lectura";
    case EIO: return "error de entrada/salida";
    case ELOOP: return "hay demasiados enlaces simbólicos en la ruta";
    case ENAMETOOLONG: return "el nombre es demasiado largo";
    case EEXIST: return "ya existe";
    case EBUSY: return "está ocupado";
    case ENOMEM: return "no queda memoria";
    case EMFILE: return "el programa tiene demasiados ficheros abiertos";
    case ENFILE: return "el sistema tiene demasiados ficheros abiertos";
    case EFBIG: return "el fichero es demasiado grande";
    case EPIPE: return "nadie lee al otro lado";
    case ETXTBSY: return "el fichero es un programa que está en marcha";
    case EINTR: return "interrumpido por una señal";
    case EAGAIN: return "no está disponible ahora";
    case ECONNREFUSED: return "la conexión ha sido rechazada";
    case ECONNRESET: return "la conexión ha sido cortada";
    case ETIMEDOUT: return "se ha agotado el tiempo de espera";
    case ECANCELED: return "cancelado";
    case EINVAL: return "no es válido";
    case ENXIO: return "no hay ningún dispositivo detrás";
    case ENOTTY: return "no es un terminal";
    case ENODEV: return "no es un dispositivo";
    case ENOEXEC: return "no es un programa";
    case E2BIG: return "la lista de argumentos es demasiado larga";
    case ENOTEMPTY: return "la carpeta no está vacía";
    case EXDEV: return "está en otro sistema de ficheros";
    case ENETUNREACH: return "no se llega a la red";
    case EHOSTUNREACH: return "no se llega al servidor";
    default: return nullptr;
  }
}

// The switch has no default, so a compiler that warns about unhandled enumerators will point here
// when an Operation is added without words.
const char* OperationWords(Operation operation) {
  switch (operation) {
    case Operation::kOpen: return "no se puede abrir";
    case Operation::kCreate: return "no se puede crear";
    case Operation::kRead: return "no se puede leer";
    case Operation::kSeek: return "no se puede volver a leer";
    case Operation::kWrite: return "no se puede escribir";
    case Operation::kSync: return "no se puede llevar al disco";
    case Operation::kRename: return "no se puede poner en su sitio";
    case Operation::kDelete: return "no se puede borrar";
    case Operation::kList: return "no se puede leer la carpeta";
    case Operation::kLock: return "no se puede tomar el cerrojo";
    case Operation::kStart: return "no se puede arrancar";
    case Operation::kNone: break;
  }
  // Reached by kNone, so a failure without a stated operation still gets a full sentence.
  return "no se puede usar";
}

}  // namespace

std::string ErrnoWords(int code) {
  // Without this, 0 would reach the fallback and be worded as a system error.
  if (code == 0) return {};
  if (const char* words = OwnWords(code)) return words;
  // strerrordesc_np is the C library's English text whatever the locale, and
  // safe from several threads.
  const char* description = ::strerrordesc_np(code);
  // The number comes first because the description may be missing: 99999 has none and gives just
  // "error del sistema 99999".
  std::string words = "error del sistema " + std::to_string(code);
  if (description != nullptr) words.append(" (").append(description).append(")");
  return words;
}

// The words are string literals, so the view passed on stays valid.
std::string Describe(const SystemError& error) { return Describe(error, OperationWords(error.operation())); }

std::string Describe(const SystemError& error, std::string_view undone) {
  // The caller's words are dropped as well when nothing failed, so an empty result means success.
  if (error.Ok()) return {};
  std::string text(undone);
  // The blank belongs to the file name: with none, kStart and ENOENT give "no se puede arrancar:
  // no existe", with no gap before the colon.
  if (!error.file().empty()) text.append(" ").append(error.file());
  return text.append(": ").append(ErrnoWords(error.code()));
}

}  // namespace lexorva
