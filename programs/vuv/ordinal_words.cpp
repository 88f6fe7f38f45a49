/*
 * Reads numbers out of folded capitals by moving a cursor over them, and writes them back as
 * feminine words. OrdinalWordValue takes one word apart into a tens stem and a unit stem;
 * ReadOrdinal builds on it for digits and for two words in a row. A reading that fails puts the
 * scan back where it began, so a caller can try something else from the same place. The tables for
 * reading are in folded capitals, those for writing in accented code page 850.
 */
#include "programs/vuv/ordinal_words.h"

#include <algorithm>
#include <array>
#include <utility>


namespace lexorva {

namespace {

constexpr char kFeminineMark = '\xA6';   // ª
constexpr char kMasculineMark = '\xA7';  // º
constexpr char kCapitalEnye = '\xA5';    // Ñ

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || c == kCapitalEnye; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

using Stem = std::pair<std::string_view, int>;
constexpr std::array<Stem, 9> kUnits = {{{"PRIMER", 1}, {"SEGUND", 2}, {"TERCER", 3}, {"CUART", 4}, {"QUINT", 5},
                                        {"SEXT", 6}, {"SEPTIM", 7}, {"OCTAV", 8}, {"NOVEN", 9}}};
constexpr std::array<Stem, 7> kTens = {{{"UNDECIM", 11}, {"DUODECIM", 12}, {"DECIM", 10}, {"VIGESIM", 20},
                                       {"TRIGESIM", 30}, {"CUADRAGESIM", 40}, {"QUINCUAGESIM", 50}}};

// The stem `word` starts with, and what is left after it and its ending.
std::optional<int> TakeStem(std::string_view& word, const auto& stems, bool endingNeeded, bool* feminine) {
  // `word` is shortened only when a stem fits, so after a failure the caller still holds all of
  // it. `feminine` is overwritten by each stem taken: in VIGESIMOPRIMERA the O sets it false, then
  // the last A sets it true.
  for (const auto& [stem, value] : stems) {
    if (!word.starts_with(stem)) continue;
    std::string_view rest = word.substr(stem.size());
    if (!rest.empty() && (rest.front() == 'A' || rest.front() == 'O')) {
      if (feminine != nullptr) *feminine = rest.front() == 'A';
      rest.remove_prefix(1);
    } else if (endingNeeded || (value != 1 && value != 3)) {
      continue;  // only PRIMER and TERCER drop their ending
    } else if (feminine != nullptr) {
      *feminine = false;
    }
    word = rest;
    return value;
  }
  return std::nullopt;
}

constexpr std::array<std::string_view, 10> kUnitWords = {
    "", "primera", "segunda", "tercera", "cuarta", "quinta", "sexta", "s\x82ptima", "octava", "novena"};
// The literals are split where a c follows \x82, since it would be read as part of the escape. The
// empty first entry stands for no tens.
constexpr std::array<std::string_view, 4> kTenWords = {"", "d\x82" "cima", "vig\x82sima", "trig\x82sima"};

constexpr std::array<std::string_view, 8> kArticleMarks = {"BIS",    "TER",     "QUATER", "QUINQUIES",
                                                           "SEXIES", "SEPTIES", "OCTIES", "NONIES"};

}  // namespace

bool IsArticleMark(std::string_view word) {
  return std::find(kArticleMarks.begin(), kArticleMarks.end(), word) != kArticleMarks.end();
}

bool FoldedScan::SkipBlanks() {
  const std::size_t from = pos_;
  while (!AtEnd() && (text_[pos_] == ' ' || text_[pos_] == '\t')) ++pos_;
  return pos_ > from;
}

std::string_view FoldedScan::Word() {
  // The position must not lie past the end, or substr throws; MoveTo does not check it.
  const std::size_t from = pos_;
  while (!AtEnd() && IsLetter(text_[pos_])) ++pos_;
  return text_.substr(from, pos_ - from);
}

std::string_view FoldedScan::Digits() {
  const std::size_t from = pos_;
  while (!AtEnd() && IsDigit(text_[pos_])) ++pos_;
  return text_.substr(from, pos_ - from);
}

bool FoldedScan::Take(char c) {
  // At the end Peek gives '\0', so no ordinary character is taken there.
  if (Peek() != c) return false;
  ++pos_;
  return true;
}

bool FoldedScan::TakeText(std::string_view text) {
  if (!text_.substr(pos_).starts_with(text)) return false;
  pos_ += text.size();
  return true;
}

std::optional<int> OrdinalWordValue(std::string_view word, bool* feminine) {
  bool female = false;
  int value = 0;
  // DECIMOTERCERA: DECIM and its O give 10 and leave TERCERA, which adds 3. PRIMERA has no tens
  // stem and goes whole to the units.
  if (const auto tens = TakeStem(word, kTens, true, &female)) value = *tens;
  // 11 and 12 are complete, so anything left after them makes the word fail below.
  if (!word.empty() && value != 11 && value != 12) {
    const auto unit = TakeStem(word, kUnits, value != 0, &female);
    if (!unit) return std::nullopt;
    value += *unit;
  }
  if (!word.empty() || value == 0) return std::nullopt;
  if (feminine != nullptr) *feminine = female;
  return value;
}

std::optional<int> ReadOrdinal(FoldedScan& scan, bool feminineOnly) {
  const std::size_t start = scan.Position();
  const std::string_view digits = scan.Digits();
  if (!digits.empty()) {
    // Four digits at most also keep stoi within range.
    if (digits.size() > 4) return scan.MoveTo(start), std::nullopt;
    const std::size_t afterDigits = scan.Position();
    const bool dot = scan.Take('.');
    // A full stop belongs to the ordinal only before a mark: "1.ª" is taken whole, while "1.
    // Objeto" leaves the scan on the stop.
    if (!scan.Take(kFeminineMark) && !scan.Take(kMasculineMark) && dot) scan.MoveTo(afterDigits);
    return std::stoi(std::string(digits));
  }
  bool feminine = false;
  const std::optional<int> first = OrdinalWordValue(scan.Word(), &feminine);
  if (!first || (feminineOnly && !feminine)) return scan.MoveTo(start), std::nullopt;
  // "VIGESIMA PRIMERA": a tens word and a unit word apart.
  const std::size_t afterFirst = scan.Position();
  // Only 10, 20 and the other round tens can take a second word. When that word is no unit, the
  // scan goes back to before the blanks, and the tens stand alone.
  if (*first % 10 == 0 && scan.SkipBlanks()) {
    const std::optional<int> unit = OrdinalWordValue(scan.Word());
    if (unit && *unit < 10) return *first + *unit;
  }
  scan.MoveTo(afterFirst);
  return first;
}

std::optional<int> RomanValue(std::string_view word) {
  if (word.empty() || word.size() > 12) return std::nullopt;
  const auto digit = [](char c) {
    switch (c) {
      case 'I': return 1;
      case 'V': return 5;
      case 'X': return 10;
      case 'L': return 50;
      case 'C': return 100;
      default: return 0;
    }
  };
  int value = 0;
  for (std::size_t i = 0; i < word.size(); ++i) {
    const int here = digit(word[i]);
    if (here == 0) return std::nullopt;
    const int next = i + 1 < word.size() ? digit(word[i + 1]) : 0;
    // A digit smaller than the next one is subtracted: XIV gives 10 - 1 + 5 = 14.
    value += here < next ? -here : here;
  }
  return value;
}

std::string OrdinalMark(int number) { return std::to_string(number) + ".\xA6"; }

std::string FeminineOrdinalWord(int number) {
  // Keeps number / 10 between 0 and 3, the entries kTenWords has.
  if (number <= 0 || number >= 40) return OrdinalMark(number);
  if (number == 11) return "und\x82" "cima";
  if (number == 12) return "duod\x82" "cima";
  const std::string tens(kTenWords[static_cast<std::size_t>(number / 10)]);
  const std::string unit(kUnitWords[static_cast<std::size_t>(number % 10)]);
  if (tens.empty()) return unit;
  if (unit.empty()) return tens;
  // The teens are one word, "decimotercera" for 13; from 21 on there are two, "vigésima primera".
  if (number / 10 == 1) return "decimo" + unit;
  return tens + " " + unit;
}

}  // namespace lexorva
