/*
 * Turns what was typed into an ArticleQuery, finds the first heading that fits it, and words it
 * for a message. ParseArticleQuery folds and splits the text into tokens, and the first token
 * picks the parser for articles, annexes or dispositions; a preamble is settled there and then.
 * FindHeading tries the headings in order with Names, where number 0 stands for any number of a
 * disposition or annex. QueryName goes the other way, from the query to words in code page 850.
 */
#include "programs/vuv/article_query.h"

#include <algorithm>
#include <array>
#include <utility>

#include "data/roman_numeral.h"
#include "platform/vga/cp850.h"
#include "programs/vuv/ordinal_words.h"
#include "textscan/folding.h"

namespace lexorva {

namespace {

using Tokens = std::vector<std::string>;

bool IsDigits(std::string_view token) {
  return !token.empty() && token.find_first_not_of("0123456789") == std::string_view::npos;
}

// The words and numbers typed, folded; everything else parts them.
Tokens Tokenise(std::string_view typed) {
  const std::string folded = ListFold(typed);
  Tokens tokens;
  std::string token;
  // 1 is a digit, 2 a letter (\xA5 is Ñ in code page 850), 0 a separator. A change of kind ends
  // the token, so "13bis" gives "13" and "BIS" just as "13 bis" does.
  const auto kind = [](char c) { return (c >= '0' && c <= '9') ? 1 : ((c >= 'A' && c <= 'Z') || c == '\xA5') ? 2 : 0; };
  // The added space is a separator that pushes out the last token; without it "13" would give no
  // tokens.
  for (const char c : folded + " ") {
    // exchange leaves `token` empty for the next one. A run of separators finds it empty already,
    // so no empty token is stored.
    if (!token.empty() && kind(c) != kind(token.back())) tokens.push_back(std::exchange(token, {}));
    if (kind(c) != 0) token += c;
  }
  return tokens;
}

constexpr std::array<std::pair<std::string_view, DispositionKind>, 15> kKindWords = {{
    {"ADICIONAL", DispositionKind::Additional},  {"ADIC", DispositionKind::Additional},
    {"AD", DispositionKind::Additional},         {"DA", DispositionKind::Additional},
    {"TRANSITORIA", DispositionKind::Transitional}, {"TRANS", DispositionKind::Transitional},
    {"TR", DispositionKind::Transitional},       {"DT", DispositionKind::Transitional},
    {"DEROGATORIA", DispositionKind::Derogating}, {"DEROG", DispositionKind::Derogating},
    {"DER", DispositionKind::Derogating},        {"DD", DispositionKind::Derogating},
    {"FINAL", DispositionKind::Final},           {"FIN", DispositionKind::Final},
    {"DF", DispositionKind::Final},
}};

DispositionKind KindWord(std::string_view word) {
  for (const auto& [name, kind] : kKindWords) {
    if (name == word) return kind;
  }
  return DispositionKind::None;
}

// The ordinal at tokens[at] (one word or two, digits, "única"), the tokens
// used counted in `used`.
std::optional<int> OrdinalAt(const Tokens& tokens, std::size_t at, std::size_t& used, bool& only) {
  used = 0;
  if (at >= tokens.size()) return std::nullopt;
  const std::string& token = tokens[at];
  used = 1;
  // At most five digits, so stoi cannot overflow. A longer number gives nothing but still counts
  // as used, which lets ParseDisposition tell it from a missing one.
  if (IsDigits(token)) return token.size() <= 5 ? std::optional(std::stoi(token)) : std::nullopt;
  // The comma sets `only` and then returns 1, so "única" also carries the number 1.
  if (token == "UNICA" || token == "UNICO") return only = true, 1;
  const std::optional<int> value = OrdinalWordValue(token);
  // A round ten may take a unit from the next token: "VIGESIMA" "PRIMERA" is 20 + 1 = 21 with two
  // tokens used. A following word that is no unit is left for the caller to refuse.
  if (value && *value % 10 == 0 && at + 1 < tokens.size()) {
    if (const auto unit = OrdinalWordValue(tokens[at + 1]); unit && *unit < 10) {
      used = 2;
      return *value + *unit;
    }
  }
  return value;
}

std::optional<ArticleQuery> ParseDisposition(const Tokens& tokens, std::size_t at) {
  ArticleQuery query{HeadingKind::Disposition};
  if (at < tokens.size() && (tokens[at] == "DISPOSICION" || tokens[at] == "DISP")) ++at;
  // "d.a. 1" is "D", "A", "1".
  if (at + 1 < tokens.size() && tokens[at] == "D" && tokens[at + 1].size() == 1) {
    // The two letters are joined to look up the short form: "D", "A" becomes "DA". A pair not in
    // the table gives None and is refused below.
    query.disposition = KindWord("D" + tokens[at + 1]);
    at += 2;
  } else if (at < tokens.size()) {
    query.disposition = KindWord(tokens[at++]);
  }
  if (query.disposition == DispositionKind::None) return std::nullopt;
  std::size_t used = 0;
  if (const auto number = OrdinalAt(tokens, at, used, query.only)) query.number = *number;
  // used is 0 only when no token was left, as in "da", which keeps number 0 and means the first of
  // its group. Otherwise there must be a number above 0 and nothing after it: "adicional hola"
  // fails on the number, "da 1 2" on the spare token.
  if (used == 0 ? at != tokens.size() : (query.number == 0 || at + used != tokens.size())) return std::nullopt;
  return query;
}

std::optional<ArticleQuery> ParseArticle(const Tokens& tokens, std::size_t at) {
  ArticleQuery query;
  if (at >= tokens.size()) return std::nullopt;
  if (tokens[at] == "UNICO") {
    query.only = true;
    query.number = 1;
    // "único" has to be the last token; unlike a number, it takes nothing after it.
    return at + 1 == tokens.size() ? std::optional(query) : std::nullopt;
  }
  if (!IsDigits(tokens[at]) || tokens[at].size() > 5) return std::nullopt;
  query.number = std::stoi(tokens[at++]);
  // Only a token that IsArticleMark accepts becomes the mark. In "13, apartado 2" the rest is
  // dropped and the query is plain 13.
  if (at < tokens.size() && IsArticleMark(tokens[at])) {
    query.mark = tokens[at++];
  }
  // "13.2", "13, apartado 2": what follows the article's number is within it.
  if (query.number == 0) return std::nullopt;
  return query;
}

std::optional<ArticleQuery> ParseAnnex(const Tokens& tokens, std::size_t at) {
  ArticleQuery query{HeadingKind::Annex};
  // "anexo" alone keeps number 0 and no mark, which Names takes as the first annex.
  if (at == tokens.size()) return query;
  const std::string& token = tokens[at];
  if (at + 1 != tokens.size()) return std::nullopt;
  // The order matters: digits, then Roman numerals, then a single letter. "anexo I" is therefore
  // number 1, and a letter becomes a mark only when RomanValue does not read it.
  if (IsDigits(token) && token.size() <= 4) {
    query.number = std::stoi(token);
  } else if (const auto roman = RomanValue(token)) {
    query.number = *roman;
  } else if (token.size() == 1) {
    query.mark = token;
  } else {
    return std::nullopt;
  }
  return query;
}

}  // namespace

std::optional<ArticleQuery> ParseArticleQuery(std::string_view typed) {
  const Tokens tokens = Tokenise(typed);
  if (tokens.empty()) return std::nullopt;
  const std::string& first = tokens.front();
  if (first == "PREAMBULO" || (first == "EXPOSICION" && tokens.size() == 3 && tokens[2] == "MOTIVOS")) {
    // "preámbulo 2" is refused instead of losing its number.
    if (first == "PREAMBULO" && tokens.size() > 1) return std::nullopt;
    return ArticleQuery{HeadingKind::Preamble};
  }
  if (first == "ANEXO") return ParseAnnex(tokens, 1);
  if (first == "ARTICULO" || first == "ART" || first == "ARTS" || first == "ARTICULOS") return ParseArticle(tokens, 1);
  if (IsDigits(first) || first == "UNICO") return ParseArticle(tokens, 0);
  // Whatever is left is tried as a disposition; a word such as "hola" is refused there because
  // KindWord does not know it.
  return ParseDisposition(tokens, 0);
}

namespace {

bool Names(const ArticleQuery& query, const Heading& heading) {
  if (heading.kind != query.kind) return false;
  switch (query.kind) {
    case HeadingKind::Article:
      // The mark is compared even when empty, so "13" passes over "13 bis". "único" looks only at
      // the heading's own flag, not at its number.
      return query.only ? heading.only : heading.number == query.number && heading.mark == query.mark;
    case HeadingKind::Disposition:
      // `only` is not compared here: "derogatoria única" carries number 1 and finds the
      // disposition numbered 1.
      return heading.disposition == query.disposition && (query.number == 0 || heading.number == query.number);
    case HeadingKind::Annex:
      // A query with a letter has number 0, so the letter must be tested first; the next line
      // would accept any annex.
      if (!query.mark.empty()) return heading.mark == query.mark;
      return query.number == 0 || heading.number == query.number;
    default: return true;
  }
}

std::string_view KindName(DispositionKind kind) {
  switch (kind) {
    case DispositionKind::Additional: return "adicional";
    case DispositionKind::Transitional: return "transitoria";
    case DispositionKind::Derogating: return "derogatoria";
    case DispositionKind::Final: return "final";
    case DispositionKind::None: break;
  }
  return "";
}

}  // namespace

std::optional<std::size_t> FindHeading(const std::vector<Heading>& headings, const ArticleQuery& query) {
  const auto found = std::find_if(headings.begin(), headings.end(),
                                  [&query](const Heading& heading) { return Names(query, heading); });
  if (found == headings.end()) return std::nullopt;
  return static_cast<std::size_t>(found - headings.begin());
}

std::string QueryName(const ArticleQuery& query) {
  static constexpr auto kArticle = cp850("artículo ");
  static constexpr auto kDisposition = cp850("disposición ");
  static constexpr auto kPreamble = cp850("preámbulo");
  switch (query.kind) {
    case HeadingKind::Article: {
      if (query.only) return kArticle.str() + cp850("único").str();
      std::string mark = query.mark;
      // Setting bit 0x20 makes an ASCII capital small: "BIS" becomes "bis".
      std::transform(mark.begin(), mark.end(), mark.begin(), [](char c) { return static_cast<char>(c | 0x20); });
      return kArticle.str() + std::to_string(query.number) + (mark.empty() ? "" : " " + mark);
    }
    case HeadingKind::Disposition: {
      std::string name = kDisposition.str() + std::string(KindName(query.disposition));
      // Tested before the number, which is 1 here and would otherwise be worded as an ordinal.
      if (query.only) return name + " " + cp850("única").str();
      return query.number == 0 ? name : name + " " + FeminineOrdinalWord(query.number);
    }
    case HeadingKind::Annex:
      if (!query.mark.empty()) return "anexo " + query.mark;
      return query.number == 0 ? "anexo" : "anexo " + RomanNumeral(query.number);
    default: return kPreamble.str();
  }
}

}  // namespace lexorva
