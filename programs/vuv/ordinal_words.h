#pragma once
// Spanish ordinal and numeral words as laws number their parts ("primera",
// "decimotercera", "vigésima primera", "única", "II", "1.ª"), read from text
// folded with ListFold (capitals, no accents).

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace lexorva {

// A cursor over a folded line: words of letters, numbers, blanks between.
class FoldedScan {
 public:
  explicit FoldedScan(std::string_view folded) : text_(folded) {}
  bool AtEnd() const { return pos_ >= text_.size(); }
  char Peek() const { return AtEnd() ? '\0' : text_[pos_]; }
  std::size_t Position() const { return pos_; }
  void MoveTo(std::size_t pos) { pos_ = pos; }
  // True when it moved past at least one blank.
  bool SkipBlanks();
  // The letters from here (A-Z and Ñ), possibly none.
  std::string_view Word();
  // The decimal digits from here, possibly none.
  std::string_view Digits();
  // Takes `c`, or `text`, when it is next.
  bool Take(char c);
  bool TakeText(std::string_view text);

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

// The value of an ordinal word, either gender: PRIMERA 1, DECIMOTERCERA 13,
// VIGESIMOPRIMERA 21; nothing for any other word. `feminine` is set when it
// ends in A.
std::optional<int> OrdinalWordValue(std::string_view word, bool* feminine = nullptr);

// An ordinal from here: one word, two ("VIGESIMA PRIMERA"), or digits with
// their ".ª" / "º". Leaves the scan after it, or where it was.
std::optional<int> ReadOrdinal(FoldedScan& scan, bool feminineOnly = false);

// "BIS", "TER", "QUATER" ... "NONIES": what numbers an article put between two.
bool IsArticleMark(std::string_view word);

// I..CCCC as a number; nothing for anything else.
std::optional<int> RomanValue(std::string_view word);

// "1.ª", "primera"... as the screen shows an ordinal: "1.ª" from 1 up.
std::string OrdinalMark(int number);
// "primera" .. "trigésima novena" (code page 850), else "N.ª".
std::string FeminineOrdinalWord(int number);

}  // namespace lexorva
