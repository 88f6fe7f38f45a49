#pragma once
// The lines of a text file being composed, kept as the file's bytes: every
// line at most 70 characters and ended by CR LF, and byte 26 after the last
// one when written out, as DOS editors did.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace lexorva {

inline constexpr std::size_t kLineWidth = 70;

class LineSheet {
 public:
  void ReserveLines(int lines) { bytes_.reserve(static_cast<std::size_t>(lines) * (kLineWidth + 2)); }
  void AddBlank();
  // Greedy word wrap at blanks; a word longer than a line is cut.
  void AddParagraph(std::string_view text);
  void AddCentred(std::string_view text);  // each wrapped line centred
  void Append(const LineSheet& other);
  // Replaces the last character of the last line ("a) ...;" becomes "a) ....").
  void EndLastLineWith(char last);

  int Count() const { return count_; }
  std::vector<std::string> Lines() const;  // without their line ends
  std::string FileBytes() &&;              // the lines, then byte 26

 private:
  void AddLine(std::string_view line, std::size_t indent = 0);

  std::string bytes_;
  int count_ = 0;
};

// The paragraph on lines of its own.
LineSheet Wrapped(std::string_view text);

}  // namespace lexorva
