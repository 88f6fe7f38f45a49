#include "programs/vuv/text_references.h"

#include <algorithm>
#include <array>

#include "platform/vga/cp850.h"
#include "programs/vuv/ordinal_words.h"
#include "textscan/folding.h"

namespace lexorva {

namespace {

constexpr std::size_t kLongestNumber = 5;
constexpr std::string_view kIdPrefix = "BOE-A-";

bool IsLetterOrDigit(char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '\xA5'; }

// The ranks as a text writes them, longest first, and how they are named.
struct Rank {
  std::string_view words;  // folded, one blank apart; "-" written as a blank too
  std::string_view key;
  bool numbered;  // "la Ley" alone is this one; "la Constitución" is itself
};
constexpr std::array<Rank, 11> kRanks = {{
    {"REAL DECRETO LEGISLATIVO", "REALDECRETOLEGISLATIVO", true},
    {"REAL DECRETO LEY", "REALDECRETOLEY", true},
    {"REAL DECRETO", "REALDECRETO", true},
    {"DECRETO LEGISLATIVO", "DECRETOLEGISLATIVO", true},
    {"DECRETO LEY", "DECRETOLEY", true},
    {"DECRETO", "DECRETO", true},
    {"LEY ORGANICA", "LEYORGANICA", true},
    {"LEY", "LEY", true},
    {"ORDEN", "ORDEN", true},
    {"CONSTITUCION", "CONSTITUCION", false},
    {"CODIGO CIVIL", "CODIGOCIVIL", false},
}};

// The words at the scan, blanks and dashes between them, as many as `words` has.
bool TakeWords(FoldedScan& scan, std::string_view words) {
  const std::size_t start = scan.Position();
  std::size_t at = 0;
  while (at < words.size()) {
    const std::size_t blank = std::min(words.find(' ', at), words.size());
    if (scan.Word() != words.substr(at, blank - at)) return scan.MoveTo(start), false;
    at = blank + 1;
    if (at < words.size()) {
      const bool apart = scan.Take('-') || scan.SkipBlanks();
      if (!apart) return scan.MoveTo(start), false;
    }
  }
  return true;
}

// "40/2015": the number and the year.
bool TakeNumberAndYear(FoldedScan& scan, ProvisionName& name) {
  const std::size_t start = scan.Position();
  const std::string_view number = scan.Digits();
  if (number.empty() || number.size() > kLongestNumber || !scan.Take('/')) return scan.MoveTo(start), false;
  const std::string_view year = scan.Digits();
  if (year.size() != 2 && year.size() != 4) return scan.MoveTo(start), false;
  name.number = std::stoi(std::string(number));
  name.year = std::stoi(std::string(year));
  return true;
}

// An article's number and what may follow it inside the same article:
// "13", "13 bis", "13.2", "149.1.18.ª".
bool TakeArticleNumber(FoldedScan& scan, ArticleQuery& query) {
  const std::string_view digits = scan.Digits();
  if (digits.empty() || digits.size() > kLongestNumber) return false;
  query.number = std::stoi(std::string(digits));
  const std::size_t beforeMark = scan.Position();
  scan.SkipBlanks();
  scan.Take('-');
  const std::string_view mark = scan.Word();
  if (IsArticleMark(mark)) {
    query.mark = mark;
  } else {
    scan.MoveTo(beforeMark);
  }
  for (;;) {
    const std::size_t at = scan.Position();
    if (scan.Take('.') && !scan.Digits().empty()) continue;
    scan.MoveTo(at);
    if (scan.TakeText(".\xA6") || scan.Take('\xA6') || scan.Take('\xA7')) continue;
    break;
  }
  return query.number > 0;
}

// ", 15 y 16", " a 29": the rest of a list of articles.
void TakeMoreArticles(FoldedScan& scan) {
  for (;;) {
    const std::size_t at = scan.Position();
    scan.SkipBlanks();
    const bool comma = scan.Take(',');
    scan.SkipBlanks();
    if (!comma) {
      const std::string_view word = scan.Word();
      if (word != "Y" && word != "E" && word != "A" && word != "AL" && word != "O") return scan.MoveTo(at);
      scan.SkipBlanks();
    }
    ArticleQuery ignored;
    if (!TakeArticleNumber(scan, ignored)) return scan.MoveTo(at);
  }
}

// " de la Ley 40/2015", " del Real Decreto 1/1994", " de la Constitución".
std::optional<ProvisionName> TakeProvisionAfter(FoldedScan& scan, std::string_view folded) {
  const std::size_t at = scan.Position();
  scan.SkipBlanks();
  const std::string_view word = scan.Word();
  bool of = word == "DEL";
  if (word == "DE") {
    scan.SkipBlanks();
    const std::string_view article = scan.Word();
    of = article == "LA" || article == "EL";
  }
  if (of && scan.SkipBlanks()) {
    std::size_t used = 0;
    if (auto name = ReadProvisionName(folded.substr(scan.Position()), used)) {
      scan.MoveTo(scan.Position() + used);
      return name;
    }
  }
  scan.MoveTo(at);
  return std::nullopt;
}

std::optional<TextReference> ReadArticleReference(FoldedScan& scan, std::string_view folded) {
  const std::string_view word = scan.Word();
  const bool plural = word == "ARTICULOS" || word == "ARTS";
  const bool article = plural || word == "ARTICULO" || word == "ART";
  if (!article || ((word == "ART" || word == "ARTS") && !scan.Take('.'))) return std::nullopt;
  if (!scan.SkipBlanks()) return std::nullopt;
  TextReference reference;
  ArticleQuery query;
  if (!TakeArticleNumber(scan, query)) return std::nullopt;
  if (plural) TakeMoreArticles(scan);
  reference.article = query;
  reference.provision = TakeProvisionAfter(scan, folded);
  return reference;
}

std::optional<TextReference> ReadIdReference(FoldedScan& scan, std::string_view folded) {
  const std::size_t start = scan.Position();
  if (!scan.TakeText(kIdPrefix)) return std::nullopt;
  if (scan.Digits().size() != 4 || !scan.Take('-') || scan.Digits().empty()) return std::nullopt;
  TextReference reference;
  reference.provision = ProvisionName{.id = std::string(folded.substr(start, scan.Position() - start))};
  return reference;
}

std::optional<TextReference> ReadReferenceAt(std::string_view folded, std::size_t at, std::size_t& end) {
  FoldedScan scan(folded);
  scan.MoveTo(at);
  std::optional<TextReference> reference = ReadArticleReference(scan, folded);
  if (!reference) {
    scan.MoveTo(at);
    reference = ReadIdReference(scan, folded);
  }
  if (!reference) {
    std::size_t used = 0;
    // A provision on its own is named with its number: "la Ley" alone is this text.
    if (auto name = ReadProvisionName(folded.substr(at), used); name && name->number > 0) {
      reference = TextReference{.provision = std::move(name)};
      scan.MoveTo(at + used);
    }
  }
  end = scan.Position();
  return reference;
}

// The page's lines end to end, a blank for each line end, and where each starts.
struct PageText {
  std::string text;
  std::vector<std::size_t> starts;
};

PageText JoinLines(const TextDocument& document, std::size_t first, std::size_t end) {
  PageText page;
  for (std::size_t line = first; line < end; ++line) {
    page.starts.push_back(page.text.size());
    page.text += document.Line(line);
    page.text += ' ';
  }
  return page;
}

std::string Trimmed(std::string_view text) {
  while (!text.empty() && (text.back() == ' ' || text.back() == ',' || text.back() == '.')) text.remove_suffix(1);
  std::string out;
  for (const char c : text) {
    if (c == ' ' && !out.empty() && out.back() == ' ') continue;
    out += c == '\t' ? ' ' : c;
  }
  return out;
}

}  // namespace

std::optional<ProvisionName> ReadProvisionName(std::string_view folded, std::size_t& used) {
  for (const Rank& rank : kRanks) {
    FoldedScan scan(folded);
    if (!TakeWords(scan, rank.words)) continue;
    if (scan.Position() < folded.size() && IsLetterOrDigit(folded[scan.Position()])) continue;
    ProvisionName name{std::string(rank.key)};
    const std::size_t afterRank = scan.Position();
    if (!(scan.SkipBlanks() && TakeNumberAndYear(scan, name))) {
      scan.MoveTo(afterRank);
      if (rank.numbered) return std::nullopt;
    }
    used = scan.Position();
    return name;
  }
  return std::nullopt;
}

std::string RankKey(std::string_view rank) {
  std::string key;
  for (const char c : ListFold(rank)) {
    if (c >= 'A' && c <= 'Z') key += c;
  }
  // The catalogue's "R.D.LEGISLATIVO" and "R.D.LEY".
  if (key.starts_with("RD") && !key.starts_with("RDE")) key.replace(0, 2, "REALDECRETO");
  return key;
}

std::string ProvisionLabel(const ProvisionName& name) {
  if (!name.id.empty()) return name.id;
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 4> kAccented = {{
      {"LEYORGANICA", "Ley Org\xA0nica"},
      {"CONSTITUCION", "Constituci\xA2n"},
      {"CODIGOCIVIL", "C\xA2" "digo Civil"},
      {"REALDECRETOLEY", "Real Decreto-ley"},
  }};
  std::string label;
  for (const auto& [key, text] : kAccented) {
    if (key == name.rank) label = text;
  }
  if (label.empty()) {
    for (const Rank& rank : kRanks) {
      if (rank.key != name.rank) continue;
      for (std::size_t i = 0; i < rank.words.size(); ++i) {
        const bool first = i == 0 || rank.words[i - 1] == ' ';
        label += first ? rank.words[i] : static_cast<char>(rank.words[i] | 0x20);
      }
    }
  }
  if (name.number == 0) return label;
  return label + " " + std::to_string(name.number) + "/" + std::to_string(name.year);
}

std::vector<TextReference> FindReferences(const TextDocument& document, std::size_t first, std::size_t count) {
  first = std::min(first, document.LineCount());
  const std::size_t end = std::min(first + count, document.LineCount());
  // One line more, for the rest of a reference that the page's last line cuts.
  const PageText page = JoinLines(document, first, std::min(end + 1, document.LineCount()));
  const std::size_t pageEnd = end - first < page.starts.size() ? page.starts[end - first] : page.text.size();
  const std::string folded = ListFold(page.text);
  std::vector<TextReference> references;
  for (std::size_t at = 0; at < pageEnd; ++at) {
    if (at > 0 && IsLetterOrDigit(folded[at - 1])) continue;
    const char c = folded[at];
    if (c != 'A' && c != 'B' && c != 'C' && c != 'D' && c != 'L' && c != 'O' && c != 'R') continue;
    std::size_t referenceEnd = at;
    auto reference = ReadReferenceAt(folded, at, referenceEnd);
    if (!reference) continue;
    const auto line = std::upper_bound(page.starts.begin(), page.starts.end(), at) - page.starts.begin() - 1;
    reference->line = first + static_cast<std::size_t>(line);
    reference->offset = at - page.starts[static_cast<std::size_t>(line)];
    reference->shown = Trimmed(std::string_view(page.text).substr(at, referenceEnd - at));
    references.push_back(std::move(*reference));
    at = referenceEnd - 1;
  }
  return references;
}

}  // namespace lexorva
