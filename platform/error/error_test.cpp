/*
 * Pins the exact Spanish text given for system errors. The ErrnoWords tests cover the reason
 * alone, from our own table and from the numbered fallback, and repeat a case of each under the
 * environment's locale. The Describe tests cover the whole line, first with the operation's words
 * and then with the caller's. Whole strings are compared, so a changed accent, blank or colon
 * fails. The fallback rows rely on the errno numbers and English descriptions of Linux with glibc.
 */
#include "platform/error/error.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <locale.h>

namespace lexorva {
namespace {

// EACCES and EPERM share one text, and EWOULDBLOCK must read like EAGAIN. ERANGE and EDOM show the
// fallback with a description, 99999 the fallback without one.
TEST(ErrnoWords, OurOwnSpanishWordsForTheErrnosTheProgramsMeet) {
  const struct {
    int code;
    const char* words;
  } cases[] = {
      {0, ""},
      {ENOENT, "no existe"},
      {EACCES, "permiso denegado"},
      {EPERM, "permiso denegado"},
      {ENOSPC, "no queda espacio en el disco"},
      {EDQUOT, "se ha agotado la cuota de disco"},
      {EROFS, "el sistema de ficheros es de sólo lectura"},
      {EISDIR, "es una carpeta"},
      {ENOTDIR, "la ruta no es una carpeta"},
      {ELOOP, "hay demasiados enlaces simbólicos en la ruta"},
      {ENAMETOOLONG, "el nombre es demasiado largo"},
      {EEXIST, "ya existe"},
      {EBUSY, "está ocupado"},
      {EIO, "error de entrada/salida"},
      {ENOMEM, "no queda memoria"},
      {EMFILE, "el programa tiene demasiados ficheros abiertos"},
      {ENFILE, "el sistema tiene demasiados ficheros abiertos"},
      {EFBIG, "el fichero es demasiado grande"},
      {EPIPE, "nadie lee al otro lado"},
      {ETXTBSY, "el fichero es un programa que está en marcha"},
      {EINTR, "interrumpido por una señal"},
      {EAGAIN, "no está disponible ahora"},
      {EWOULDBLOCK, "no está disponible ahora"},
      {ECONNREFUSED, "la conexión ha sido rechazada"},
      {ETIMEDOUT, "se ha agotado el tiempo de espera"},
      {ECANCELED, "cancelado"},
      {ENXIO, "no hay ningún dispositivo detrás"},
      {ENOEXEC, "no es un programa"},
      {ENOTTY, "no es un terminal"},
      // Others still say which errno it was, and the system's own text.
      {ERANGE, "error del sistema 34 (Numerical result out of range)"},
      {EDOM, "error del sistema 33 (Numerical argument out of domain)"},
      {99999, "error del sistema 99999"},
  };
  for (const auto& c : cases) EXPECT_EQ(ErrnoWords(c.code), c.words) << "errno " << c.code;
}

TEST(ErrnoWords, TheSameWhateverTheLocale) {
  // The C locale is what a machine without Spanish locales gives; a message
  // catalogue of the C library must not creep into the fallback either.
  const char* before = ::setlocale(LC_ALL, nullptr);
  // The name is copied because the next setlocale call may overwrite the storage that before
  // points to.
  const std::string saved = before != nullptr ? before : "C";
  ::setlocale(LC_ALL, "");
  // EXPECT goes on after a failure where ASSERT would return, so the saved locale is put back
  // either way. The locale belongs to the whole process and would otherwise carry over into later
  // tests.
  EXPECT_EQ(ErrnoWords(ENOENT), "no existe");
  EXPECT_EQ(ErrnoWords(ERANGE), "error del sistema 34 (Numerical result out of range)");
  ::setlocale(LC_ALL, saved.c_str());
}

// Two rows must give no text: the default error, and ErrorOf with code 0, which drops the
// operation and file it was handed. The kStart row has no file, so the reason follows the words
// directly, and the kNone row gets the general wording.
TEST(Describe, SaysWhatFailedOnWhichFileAndWhy) {
  const struct {
    SystemError error;
    const char* text;
  } cases[] = {
      {SystemError(), ""},
      {SystemError(Operation::kOpen, "/home/ana/12.3", ENOENT), "no se puede abrir /home/ana/12.3: no existe"},
      {SystemError(Operation::kCreate, "c:\\resulta.log", EISDIR), "no se puede crear c:\\resulta.log: es una carpeta"},
      {SystemError(Operation::kRead, "12.3", EIO), "no se puede leer 12.3: error de entrada/salida"},
      {SystemError(Operation::kWrite, "/dev/full", ENOSPC), "no se puede escribir /dev/full: no queda espacio en el disco"},
      {SystemError(Operation::kRename, "/lib/12.3", EEXIST), "no se puede poner en su sitio /lib/12.3: ya existe"},
      {SystemError(Operation::kList, ".", EACCES), "no se puede leer la carpeta .: permiso denegado"},
      {SystemError(Operation::kLock, "c:\\resulta.lck", EAGAIN),
       "no se puede tomar el cerrojo c:\\resulta.lck: no está disponible ahora"},
      {SystemError(Operation::kStart, "", ENOENT), "no se puede arrancar: no existe"},
      {SystemError(Operation::kNone, "/dev/lp0", EBUSY), "no se puede usar /dev/lp0: está ocupado"},
      {ErrorOf(Operation::kWrite, "/dev/full", 0), ""},
  };
  for (const auto& c : cases) EXPECT_EQ(Describe(c.error), c.text) << c.error.file() << " errno " << c.error.code();
}

// The caller's words go in front just as they stand, so a colon at their end is what sets the file
// apart from them. In the "deve" row the words already name the program and the file is empty, so
// only the reason is added. The last row has words but no failure, and must stay empty.
TEST(Describe, InTheCallersWordsForWhatCouldNotBeDone) {
  const struct {
    SystemError error;
    const char* undone;
    const char* text;
  } cases[] = {
      {SystemError(Operation::kWrite, "/lib", ENOSPC), "no se puede guardar en la caché",
       "no se puede guardar en la caché /lib: no queda espacio en el disco"},
      // Words that name the thing: the file follows after a colon.
      {SystemError(Operation::kCreate, "/home/resulta.log", EISDIR), "no se puede crear el informe:",
       "no se puede crear el informe: /home/resulta.log: es una carpeta"},
      {SystemError(Operation::kStart, "", ENOENT), "no se puede arrancar deve", "no se puede arrancar deve: no existe"},
      {SystemError(), "no se puede crear el informe:", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(Describe(c.error, c.undone), c.text) << c.undone;
}

}  // namespace
}  // namespace lexorva
