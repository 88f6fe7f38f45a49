/*
 * Recognises the heading lines of a legal text in code page 850 and gives them short names.
 * ReadHeading drops lines without a leading capital, folds the rest and passes a scan to the
 * reader for articles, parts, annexes or dispositions; a reader rewinds the scan after a failed
 * guess, and EndsHeading mostly decides whether what follows is still a heading. HeadingIndex
 * feeds the lines in order, because the open disposition group passes from line to line and
 * decides whether a bare "Primera." counts. ShortHeadingName needs the stored Heading alone, not
 * the text.
 */
#include "programs/vuv/text_headings.h"

#include <algorithm>
#include <array>
#include <utility>

#include "platform/vga/cp850.h"
#include "programs/vuv/ordinal_words.h"
#include "textscan/folding.h"

namespace lexorva {

namespace {

// Past these a heading has said what it is.
constexpr std::size_t kHeadingBytes = 96;

using Named = std::pair<std::string_view, DispositionKind>;
// The names here and in the tables below are in folded form, capitals without accents, because
// Lookup compares them byte for byte with words of the folded line.
constexpr std::array<Named, 4> kSingularKinds = {{{"ADICIONAL", DispositionKind::Additional},
                                                  {"TRANSITORIA", DispositionKind::Transitional},
                                                  {"DEROGATORIA", DispositionKind::Derogating},
                                                  {"FINAL", DispositionKind::Final}}};
constexpr std::array<Named, 4> kPluralKinds = {{{"ADICIONALES", DispositionKind::Additional},
                                                {"TRANSITORIAS", DispositionKind::Transitional},
                                                {"DEROGATORIAS", DispositionKind::Derogating},
                                                {"FINALES", DispositionKind::Final}}};
constexpr std::array<std::pair<std::string_view, HeadingKind>, 5> kParts = {{{"LIBRO", HeadingKind::Book},
                                                                             {"TITULO", HeadingKind::Title},
                                                                             {"CAPITULO", HeadingKind::Chapter},
                                                                             {"SECCION", HeadingKind::Section},
                                                                             {"SUBSECCION", HeadingKind::Subsection}}};

template <class Table>
auto Lookup(const Table& table, std::string_view word) -> std::optional<decltype(table[0].second)> {
  for (const auto& [name, value] : table) {
    if (name == word) return value;
  }
  return std::nullopt;
}

// What may follow the name of a heading: nothing, a full stop (and its
// title), a colon or a dash.
bool EndsHeading(FoldedScan& scan, bool nameMayFollow) {
  // The position before the blanks is kept to tell whether one was there: "Sección 1.ª Del ámbito"
  // passes because a blank parts number and name, while "Artículo 13 de la Ley" fails because
  // articles pass false for nameMayFollow.
  const std::size_t at = scan.Position();
  scan.SkipBlanks();
  if (scan.AtEnd() || scan.Peek() == '.' || scan.Peek() == ':' || scan.Peek() == '-') return true;
  return nameMayFollow && scan.Position() > at;
}

// "ÚNICA" / "ÚNICO" or an ordinal; `only` set for the first.
std::optional<int> ReadNumbering(FoldedScan& scan, bool& only, bool feminineOnly = false) {
  const std::size_t at = scan.Position();
  const std::string_view word = scan.Word();
  // The comma sets the flag and yields 1, so an only one carries the same number as a first one;
  // the flag alone tells them apart.
  if (word == "UNICA" || word == "UNICO") return only = true, 1;
  scan.MoveTo(at);
  return ReadOrdinal(scan, feminineOnly);
}

std::optional<Heading> ReadArticle(FoldedScan& scan) {
  Heading heading;
  const std::string_view digits = scan.Digits();
  if (digits.empty()) {
    // Without digits an article must be "único": an ordinal is read but refused, because it leaves
    // `only` false.
    if (!ReadNumbering(scan, heading.only) || !heading.only) return std::nullopt;
    heading.number = 1;
  } else {
    // Five digits at most keep std::stoi within int, so it cannot throw for a long run of digits.
    if (digits.size() > 5) return std::nullopt;
    heading.number = std::stoi(std::string(digits));
    // The full stop belongs to the number only when º follows. In "13. Derechos" it is taken, no º
    // is found, and the scan steps back one so that EndsHeading still sees the stop. The next line
    // takes the º of "1º", written without a stop.
    scan.Take('.') && (scan.Take('\xA7') || (scan.MoveTo(scan.Position() - 1), true));  // "1.º"
    scan.Take('\xA7');
  }
  // The mark is a guess: in "13 bis" the word is kept, in "13 de la Ley" the scan returns to just
  // after the number. That also gives back a dash taken on the way, which EndsHeading accepts as
  // an ending.
  const std::size_t beforeMark = scan.Position();
  scan.SkipBlanks();
  scan.Take('-');
  const std::string_view mark = scan.Word();
  if (IsArticleMark(mark)) {
    heading.mark = mark;
  } else {
    scan.MoveTo(beforeMark);
  }
  if (!EndsHeading(scan, false)) return std::nullopt;
  return heading;
}

// Tries a roman numeral first, then "PRELIMINAR", which is numbered 0, then an ordinal or "único"
// from the same starting point. Anything else, as in "Título de la obra", is prose.
std::optional<Heading> ReadPart(FoldedScan& scan, HeadingKind kind) {
  Heading heading{0, kind};
  const std::size_t at = scan.Position();
  const std::string_view word = scan.Word();
  if (const auto roman = RomanValue(word)) {
    heading.number = *roman;
  } else if (word == "PRELIMINAR") {
    heading.number = 0;
  } else {
    scan.MoveTo(at);
    const auto ordinal = ReadNumbering(scan, heading.only);
    if (!ordinal) return std::nullopt;
    heading.number = *ordinal;
  }
  // PartNumeral later shows this mark, not the number, so the writing survives: "PRIMERO" stays a
  // word. "1.ª" gives no word, and its mark is made from the number: "1".
  heading.mark = word.empty() ? std::to_string(heading.number) : std::string(word);
  if (!EndsHeading(scan, true)) return std::nullopt;
  return heading;
}

std::optional<Heading> ReadAnnex(FoldedScan& scan) {
  Heading heading{0, HeadingKind::Annex};
  const std::size_t at = scan.Position();
  if (scan.SkipBlanks()) {
    const std::string_view digits = scan.Digits();
    const std::string_view word = digits.empty() ? scan.Word() : digits;
    const auto roman = RomanValue(word);
    // Digits come first, then roman numerals, then a single letter, which keeps number 0 and lives
    // in the mark: "ANEXO A". Any other word, or five digits and more, sends the scan back and
    // leaves the mark empty, so "Anexo de la ley" fails at EndsHeading.
    if (!digits.empty() && digits.size() < 5) {
      heading.number = std::stoi(std::string(digits));
    } else if (roman) {
      heading.number = *roman;
    } else if (word.size() != 1) {
      scan.MoveTo(at);
    }
    if (scan.Position() != at) heading.mark = word;
  }
  // A name follows a numeral only: "ANEXO II Tablas", never "Anexo de".
  if (!EndsHeading(scan, !heading.mark.empty())) return std::nullopt;
  return heading;
}

// "DISPOSICION ADICIONAL PRIMERA", or "DISPOSICION DEROGATORIA" alone (the
// only one, and a group of its own), or the plural group heading.
std::optional<Heading> ReadDisposition(FoldedScan& scan, DispositionKind& group, bool plural) {
  // Three outcomes: a plural opens a group, a numbered singular leaves `group` as it was, and a
  // singular without a number opens a group too. `group` is written only once the line is known to
  // be a heading.
  if (!scan.SkipBlanks()) return std::nullopt;
  const auto kind = Lookup(plural ? kPluralKinds : kSingularKinds, scan.Word());
  if (!kind) return std::nullopt;
  Heading heading{0, plural ? HeadingKind::Group : HeadingKind::Disposition, *kind};
  if (plural) {
    if (!EndsHeading(scan, false)) return std::nullopt;
    group = *kind;
    return heading;
  }
  const std::size_t afterKind = scan.Position();
  scan.SkipBlanks();
  if (const auto number = ReadNumbering(scan, heading.only)) {
    heading.number = *number;
    if (!EndsHeading(scan, true)) return std::nullopt;
    return heading;
  }
  // No number was found, so the words after the kind must end the heading: "DISPOSICIÓN FINAL"
  // passes, "Disposición adicional de la ley" does not.
  scan.MoveTo(afterKind);
  if (!EndsHeading(scan, false)) return std::nullopt;
  heading.only = true;
  heading.number = 1;
  group = *kind;
  return heading;
}

std::optional<Heading> ReadFoldedHeading(FoldedScan& scan, std::string_view folded, DispositionKind& group) {
  // The start is kept for two uses: comparing the whole line, and reading it again as a bare
  // ordinal when its first word names no heading.
  const std::size_t start = scan.Position();
  const std::string_view word = scan.Word();
  std::string_view whole = folded.substr(start);
  while (!whole.empty() && (whole.back() == ' ' || whole.back() == '.')) whole.remove_suffix(1);
  // A preamble must fill its line, trailing stops and blanks aside; "Preámbulo de la ley" is
  // prose.
  if (whole == "PREAMBULO" || whole == "EXPOSICION DE MOTIVOS") return Heading{0, HeadingKind::Preamble};
  // "ART" counts only with its full stop, which the condition itself takes, so the scan already
  // stands after it.
  if (word == "ARTICULO" || (word == "ART" && scan.Take('.'))) {
    if (!scan.SkipBlanks()) return std::nullopt;
    return ReadArticle(scan);
  }
  if (word == "DISPOSICION" || word == "DISPOSICIONES") return ReadDisposition(scan, group, word.back() == 'S');
  if (word == "ANEXO") return ReadAnnex(scan);
  if (const auto part = Lookup(kParts, word)) {
    if (!scan.SkipBlanks()) return std::nullopt;
    return ReadPart(scan, *part);
  }
  if (group == DispositionKind::None) return std::nullopt;
  // "Primera." under "DISPOSICIONES ADICIONALES".
  scan.MoveTo(start);
  Heading heading{0, HeadingKind::Disposition, group};
  heading.grouped = true;
  // Feminine ordinals only, and a stop right after: "Primero." is refused as a paragraph's
  // numbering, and "Primera vez que" for want of the stop.
  const auto number = ReadNumbering(scan, heading.only, true);
  if (!number || !scan.Take('.')) return std::nullopt;
  heading.number = *number;
  return heading;
}

// After these two kinds ReadHeading must keep `group`: ReadDisposition has just set it or left it
// standing for the next "Segunda.". Parts, articles, annexes and preambles clear it.
bool OpensOrClosesNothing(HeadingKind kind) {
  return kind == HeadingKind::Group || kind == HeadingKind::Disposition;
}

}  // namespace

std::optional<Heading> ReadHeading(std::string_view line, DispositionKind& group) {
  const std::size_t first = line.find_first_not_of(" \t");
  if (first == std::string_view::npos) return std::nullopt;
  // Tested before folding, which would make "artículo 13." and "Artículo 13." alike. The bytes
  // beyond A to Z are Á, É, Í, Ó and Ú in code page 850; Ú lets "Única." through.
  const char lead = line[first];
  // Headings begin with a capital; most lines of prose rule themselves out here.
  if (!((lead >= 'A' && lead <= 'Z') || lead == '\xB5' || lead == '\x90' || lead == '\xD6' || lead == '\xE0' ||
        lead == '\xE9')) {
    return std::nullopt;
  }
  // The cut counts from the first character that is not blank, so a deep indent costs nothing.
  // `folded` must live until the reading is done, since words are views; the mark is copied into
  // the Heading.
  const std::string folded = ListFold(line.substr(first, kHeadingBytes));
  FoldedScan scan(folded);
  std::optional<Heading> heading = ReadFoldedHeading(scan, folded, group);
  // A line that is no heading leaves the group open, so prose may stand between "Primera." and
  // "Segunda.".
  if (heading && !OpensOrClosesNothing(heading->kind)) group = DispositionKind::None;
  return heading;
}

// read_, group_ and afterBlank_ carry over between calls, so reading in steps finds the same
// headings as one pass. Lines must go through once and in order, and a second call for lines
// already read does nothing.
void HeadingIndex::ReadTo(std::size_t endLine) {
  endLine = std::min(endLine, document_.LineCount());
  for (; read_ < endLine; ++read_) {
    const std::string_view line = document_.Line(read_);
    const bool blank = line.find_first_not_of(" \t") == std::string_view::npos;
    if (afterBlank_ && !blank) {
      if (auto heading = ReadHeading(line, group_)) {
        heading->line = read_;
        headings_.push_back(std::move(*heading));
      }
    }
    afterBlank_ = blank;
  }
}

const std::vector<Heading>& HeadingIndex::All() {
  ReadTo(document_.LineCount());
  return headings_;
}

const Heading* HeadingIndex::At(std::size_t line) {
  // The line itself must be read too, hence one more. The pointer returned goes into headings_, so
  // a later call that reads further may move the vector and leave it dangling.
  ReadTo(line + 1);
  const auto index = HeadingAtOrAbove(headings_, line);
  return index ? &headings_[*index] : nullptr;
}

// The result is copied out of the temporary index before that is destroyed.
std::vector<Heading> FindHeadings(const TextDocument& document) { return HeadingIndex(document).All(); }

std::optional<std::size_t> HeadingAtOrAbove(const std::vector<Heading>& headings, std::size_t line) {
  const auto after = std::upper_bound(headings.begin(), headings.end(), line,
                                      [](std::size_t value, const Heading& heading) { return value < heading.line; });
  if (after == headings.begin()) return std::nullopt;
  return static_cast<std::size_t>(after - headings.begin()) - 1;
}

namespace {

std::string Lower(std::string_view folded) {
  std::string lower(folded);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    // Folded text has lost its accents, so Ñ is the one letter outside A to Z handled here.
    if (c == '\xA5') c = '\xA4';  // ñ
  }
  return lower;
}

std::string_view DispositionShortName(DispositionKind kind) {
  switch (kind) {
    case DispositionKind::Additional: return "adic.";
    case DispositionKind::Transitional: return "trans.";
    case DispositionKind::Derogating: return "derog.";
    case DispositionKind::Final: return "final";
    case DispositionKind::None: break;
  }
  return "";
}

std::string_view PartName(HeadingKind kind) {
  // Static, because the views returned point into these arrays after the call ends.
  static constexpr auto kTitle = cp850("Título");
  static constexpr auto kChapter = cp850("Capítulo");
  static constexpr auto kSection = cp850("Sección");
  static constexpr auto kSubsection = cp850("Subsección");
  switch (kind) {
    case HeadingKind::Book: return "Libro";
    case HeadingKind::Title: return kTitle;
    case HeadingKind::Chapter: return kChapter;
    case HeadingKind::Section: return kSection;
    case HeadingKind::Subsection: return kSubsection;
    default: return "";
  }
}

// A roman numeral or digits as written, a word in small letters.
std::string PartNumeral(const Heading& heading) {
  // The same roman test as in ReadPart: "II" and "1" stay as they are, "PRIMERO" becomes
  // "primero".
  if (RomanValue(heading.mark) || heading.mark.find_first_not_of("0123456789") == std::string::npos) {
    return heading.mark;
  }
  return Lower(heading.mark);
}

}  // namespace

std::string ShortHeadingName(const Heading& heading) {
  static constexpr auto kPreamble = cp850("Preámbulo");
  static constexpr auto kOnlyArticle = cp850("único");
  static constexpr auto kOnlyDisposition = cp850("única");
  switch (heading.kind) {
    case HeadingKind::Preamble: return kPreamble.str();
    case HeadingKind::Article:
      // Checked before the number, which is 1 here as well and would print "Art. 1".
      if (heading.only) return "Art. " + kOnlyArticle.str();
      return "Art. " + std::to_string(heading.number) + (heading.mark.empty() ? "" : " " + Lower(heading.mark));
    case HeadingKind::Group: return "Disp. " + std::string(DispositionShortName(heading.disposition));
    case HeadingKind::Disposition: {
      std::string name = "Disp. " + std::string(DispositionShortName(heading.disposition));
      if (heading.only) return name + " " + kOnlyDisposition.str();
      return heading.number > 0 ? name + " " + OrdinalMark(heading.number) : name;
    }
    case HeadingKind::Annex: return heading.mark.empty() ? "Anexo" : "Anexo " + heading.mark;
    default: return std::string(PartName(heading.kind)) + " " + PartNumeral(heading);
  }
}

}  // namespace lexorva
