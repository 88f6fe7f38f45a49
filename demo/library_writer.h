#pragma once
// Writes the demo library: the shared text "0" and a text "n.p" for every
// provision row of packs 1..7 and 9 (pack 8 is a notice; a pack's last row is
// the search report and has no text of its own).

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/catalogue.h"
#include "platform/error/fault.h"

namespace lexorva {

struct LibraryFile {
  std::string name;  // "0", "12.2"
  int pack;          // 0 for the shared text, whose row is row 0 of pack 1
  int row;
};

// In writing order: "0" first, then pack by pack, row by row.
std::vector<LibraryFile> LibraryFiles(const Catalogue& catalogue);

struct LibraryWrite {
  int filesWritten = 0;
  Fault error;  // one line naming the path and the cause
};

// Creates `dir` when missing and writes every library file into it. Each file
// is written under a temporary name in `dir` and renamed into place, so that
// a failure never leaves a partial file under a library name; files with
// other names are left alone. Stops at the first failure.
LibraryWrite WriteLibrary(const Catalogue& catalogue, const std::filesystem::path& dir);

// Writes one file that way: the error line, or nothing when it is in place.
Fault WriteFileInPlace(const std::filesystem::path& dir, const std::string& name,
                                            std::string_view bytes);

// The command `lexorva-library DIR`: 0 when written (or --help and --version
// answered on `out`), 1 with a one-line message on `errors` when the library
// cannot be written, 2 with the usage line for wrong arguments. `args` leaves
// out the program name.
int RunLibraryCommand(const std::vector<std::string>& args, const Catalogue& catalogue, std::ostream& out,
                      std::ostream& errors);

}  // namespace lexorva
