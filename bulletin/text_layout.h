#pragma once
// Lays a text out as the packs' texts are: code page 850, CR LF, lines of at
// most 78 characters broken at blanks (a longer word is cut at 78), tables
// in columns where they fit, one blank line between pieces, the title centred at the top over
// a blank line, and byte 26 after the last line as DOS editors wrote it.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace lexorva {

inline constexpr std::size_t kTextWidth = 78;

struct TextPiece {
  std::string text;  // code page 850; runs of blanks and line ends count as one blank
  bool centred = false;
  std::size_t indent = 0;          // blanks before every line of a left-aligned piece
  bool followsOnPrevious = false;  // no blank line before it (a heading's name, a table's next row)
  std::vector<std::vector<std::string>> rows = {};  // a table, when it has rows: its cells, text stays empty
  std::size_t headerRows = 0;                       // how many of its first rows are headings
  std::size_t hanging = 0;  // blanks more before each line after the first (an item of a list)
};

class TextLayout {
 public:
  // `write` receives the file's bytes in order, in blocks.
  explicit TextLayout(std::function<void(std::string_view)> write) : write_(std::move(write)) {}
  TextLayout(const TextLayout&) = delete;
  TextLayout& operator=(const TextLayout&) = delete;

  void AddTitle(std::string_view text);
  void Add(const TextPiece& piece);  // a piece with no text but blanks is left out
  void Finish();                      // byte 26, and every byte handed on

  int Lines() const { return lines_; }

 private:
  void AddTable(const TextPiece& table);
  void AddLine(std::string_view line, std::size_t indent);
  void Flush();

  std::function<void(std::string_view)> write_;
  std::string pending_;
  int lines_ = 0;
  bool lastLineBlank_ = false;
};

// The words of a text, at blanks, tabs and line ends.
std::string NormalisedBlanks(std::string_view text);

}  // namespace lexorva
