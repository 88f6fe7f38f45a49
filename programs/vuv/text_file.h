#pragma once
// Reading the viewer's file whole: the viewer shows it from memory. What
// cannot be shown comes back as a reason for a one-line message.

#include <cstdint>
#include <string>

#include "bulletin/document_size.h"

namespace lexorva {

enum class FileProblem {
  None,
  NotFound,      // no such name
  Directory,     // a directory of that name
  NotAFile,      // a device, a FIFO or a socket: never read, so never waited on
  NoPermission,  // there, but the user may not read it
  Unreadable,    // there, but opening or reading it failed otherwise
  TooLarge,
  NoMemory,      // within the limit, but more than the memory left
};

struct TextFile {
  FileProblem problem = FileProblem::None;
  std::string bytes;
};

// Read as every ordinary file is (platform/system/ordinary_file.h): never
// waited on, checked on its descriptor, read to its end. Larger texts than
// the largest document are refused: far beyond any provision, and memory for
// the text, its index and its folded copy stays bounded.
TextFile ReadTextFile(const std::string& path, std::uintmax_t largest = kLargestDocument);

// Why a file could not be opened, from the errno of open(2).
FileProblem ProblemOfOpenError(int error);

}  // namespace lexorva
