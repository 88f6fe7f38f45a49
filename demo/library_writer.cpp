/*
 * Turns a catalogue into a folder of demo texts. LibraryFiles decides the names with their pack
 * and row, WriteLibrary prepares the folder and then composes and writes one text at a time, and
 * RunLibraryCommand wraps this for the command line. Errors travel as an optional line of text;
 * the first one ends the work and gives exit status 1.
 */
#include "demo/library_writer.h"

#include <cstring>
#include <ostream>

#include "data/catalogue_row.h"
#include "demo/library_text.h"
#include "platform/error/error.h"
#include "platform/system/command_line.h"
#include "platform/system/staged_file.h"

namespace lexorva {

namespace {

constexpr ProgramHelp kHelp{"lexorva-library", "lexorva-library CARPETA",
                            R"(Escribe en CARPETA la biblioteca de ejemplo de LEXORVA 98: el texto común 0 y
un texto n.p para cada disposición del catálogo, en prosa jurídica inventada,
en la página de códigos 850 con finales de línea CR LF. Crea CARPETA si falta
y solo reemplaza los ficheros con esos nombres. Cada texto empieza con un aviso
de que es de demostración; «lexorva-import --download» trae los verdaderos.

  --help     muestra esta ayuda y termina
  --version  muestra la versión y termina

Después: cd CARPETA && lexorva. Más en «man lexorva-library».
)"};

Fault PrepareDirectory(const std::filesystem::path& dir) {
  // This overload reports failure instead of throwing, and a folder already there is no error. The
  // test after it catches a path that exists as something else.
  std::error_code error;
  std::filesystem::create_directories(dir, error);
  if (error) return Describe(SystemError(Operation::kCreate, dir.string(), error.value()));
  if (!std::filesystem::is_directory(dir, error)) return "no se puede crear " + dir.string() + ": no es una carpeta";
  return std::nullopt;
}

}  // namespace

std::vector<LibraryFile> LibraryFiles(const Catalogue& catalogue) {
  std::vector<LibraryFile> files = {{"0", 0, 0}};
  for (int pack = 1; pack <= kPackCount; ++pack) {
    if (pack == kNoticePack) continue;
    // Row 0 belongs to the shared text and the last row is the report: a last row of 3 gives rows
    // 1 and 2, a last row of 0 gives none.
    for (int row = 1; row < catalogue.LastRow(pack); ++row) {
      files.push_back({EntryFileName(pack, row), pack, row});
    }
  }
  return files;
}

Fault WriteFileInPlace(const std::filesystem::path& dir, const std::string& name,
                                            std::string_view bytes) {
  const SystemError error = WriteStagedFile(dir, name, bytes);
  if (error.Ok()) return std::nullopt;
  return Describe(error, "no se puede escribir");
}

LibraryWrite WriteLibrary(const Catalogue& catalogue, const std::filesystem::path& dir) {
  LibraryWrite result;
  result.error = PrepareDirectory(dir);
  if (result.error) return result;
  for (const LibraryFile& file : LibraryFiles(catalogue)) {
    // The shared text has pack 0 but its entry is looked up in pack 1; its wording is still seeded
    // with 0.
    const ListEntry& entry = catalogue.Entry(file.pack == 0 ? 1 : file.pack, file.row);
    result.error = WriteFileInPlace(dir, file.name, ProvisionText(entry, file.pack, file.row));
    // Files already written stay in place, and filesWritten counts them.
    if (result.error) return result;
    ++result.filesWritten;
  }
  return result;
}

int RunLibraryCommand(const std::vector<std::string>& args, const Catalogue& catalogue, std::ostream& out,
                      std::ostream& errors) {
  const CommandLine line = ReadCommandLine(kHelp, args, out, errors);
  // A status here means that the arguments have already been answered.
  if (line.exitStatus) return *line.exitStatus;
  if (line.operands.size() != 1 || line.operands[0].empty()) return UsageError(kHelp, errors);
  const LibraryWrite result = WriteLibrary(catalogue, line.operands[0]);
  if (result.error) {
    errors << "lexorva-library: " << *result.error << "\n";
    return 1;
  }
  return 0;
}

}  // namespace lexorva
