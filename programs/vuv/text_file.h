#pragma once
// Reading the viewer's file whole, with one read: the viewer shows it from
// memory. What cannot be shown comes back as a reason for a one-line message.

#include <cstdint>
#include <string>

namespace lexorva {

// Larger texts are refused: far beyond any provision, and memory for the
// text, its index and its folded copy stays bounded.
inline constexpr std::uintmax_t kLargestText = 64u << 20;

enum class FileProblem {
  None,
  NotFound,    // missing, or a directory or device rather than a file
  Unreadable,  // there, but opening or reading it failed
  TooLarge,
};

struct TextFile {
  FileProblem problem = FileProblem::None;
  std::string bytes;
};

TextFile ReadTextFile(const std::string& path, std::uintmax_t largest = kLargestText);

}  // namespace lexorva
