#pragma once
// Reading the viewer's file whole: the viewer shows it from memory. What
// cannot be shown comes back as a reason for a one-line message.

#include <cstdint>
#include <string>

namespace lexorva {

// Larger texts are refused: far beyond any provision, and memory for the
// text, its index and its folded copy stays bounded.
inline constexpr std::uintmax_t kLargestText = 64u << 20;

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

// The file is opened without waiting (a FIFO would block an open for reading)
// and checked to be an ordinary file on the descriptor itself, so a name that
// changes meanwhile cannot slip a device in. It is read to its end, not to the
// size it claims, so a file that grows or shrinks meanwhile, or a /proc file
// that claims none, gives what it holds.
TextFile ReadTextFile(const std::string& path, std::uintmax_t largest = kLargestText);

// Why a file could not be opened, from the errno of open(2).
FileProblem ProblemOfOpenError(int error);

}  // namespace lexorva
