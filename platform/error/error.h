#pragma once
// What a system call met when it failed: the operation, the file it was
// about, and the errno. Every layer that touches files, devices or programs
// hands failures up as this value, and every program words it with the same
// Spanish words, whatever locale the machine has installed.

#include <string>
#include <string_view>

namespace lexorva {

enum class Operation {
  kNone,
  kOpen,
  kCreate,
  kRead,
  kSeek,
  kWrite,
  kSync,
  kRename,
  kDelete,
  kList,
  kLock,
  kStart,
};

class SystemError {
 public:
  // No failure.
  SystemError() = default;
  SystemError(Operation operation, std::string file, int code)
      : operation_(operation), file_(std::move(file)), code_(code) {}

  bool Ok() const { return code_ == 0; }
  Operation operation() const { return operation_; }
  const std::string& file() const { return file_; }
  // The errno; 0 when nothing failed.
  int code() const { return code_; }
  // The same failure said of another file (the folder a file was to go in).
  SystemError Of(std::string file) const { return {operation_, std::move(file), code_}; }

 private:
  Operation operation_ = Operation::kNone;
  std::string file_;
  int code_ = 0;
};

// The outcome of `operation` on `file` that met errno `code`: none for 0,
// so that a call that went well keeps no copy of the name.
inline SystemError ErrorOf(Operation operation, std::string_view file, int code) {
  return code == 0 ? SystemError() : SystemError(operation, std::string(file), code);
}

// Our Spanish words for an errno ("no existe"); an errno without words of our
// own is named by its number and the C library's untranslated description.
// Empty for 0.
std::string ErrnoWords(int code);
inline std::string ErrnoWords(const SystemError& error) { return ErrnoWords(error.code()); }

// "no se puede abrir FILE: no existe"; empty when nothing failed.
std::string Describe(const SystemError& error);
// The same with the caller's words for what could not be done in place of
// the operation's: "no se puede guardar en la caché FOLDER: no existe", or,
// with words that name the thing and end in a colon, "no se puede crear el
// informe: FILE: es una carpeta".
std::string Describe(const SystemError& error, std::string_view undone);

}  // namespace lexorva
