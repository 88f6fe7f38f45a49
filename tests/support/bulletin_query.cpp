/*
 * Parses a search query into a tree of Query nodes and evaluates such a tree against one document.
 * ParseQuery has Tokens cut the text into tokens and hands them to Parser, whose methods call one
 * another from the loosest binding to the tightest: Expression for OR, Conjunction for AND, Unary
 * for NOT, groups and field clauses. An error at any depth clears one shared flag, and the whole
 * query is then refused. Matches walks the finished tree recursively and leaves the single terms
 * to TermMatches.
 */
#include "tests/support/bulletin_query.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

namespace lexorva::testing::bulletin {

namespace {

// TermMatches compares these whole with the element of the same name, except titulo and texto,
// which are searched by words. The array's size has to grow with the list.
constexpr std::array<std::string_view, 11> kPlainFields = {
    "titulo",        "texto",        "numero_oficial",     "identificador",      "fecha_disposicion", "fecha_publicacion",
    "fecha_vigencia", "vigencia_agotada", "estatus_derogacion", "estatus_anulacion", "diario_numero"};
// The part before the @ is the element's name. A plain "rango" or "materia" stands in neither
// list, so Unary refuses it.
constexpr std::array<std::string_view, 5> kCodedFields = {"rango@codigo", "ambito@codigo", "departamento@codigo",
                                                          "materia@codigo", "estado_consolidacion@codigo"};

bool IsCoded(const std::string& field) {
  return std::find(kCodedFields.begin(), kCodedFields.end(), field) != kCodedFields.end();
}
bool IsKnown(const std::string& field) {
  return IsCoded(field) || std::find(kPlainFields.begin(), kPlainFields.end(), field) != kPlainFields.end();
}
bool IsDate(const std::string& field) { return field.starts_with("fecha_"); }
bool IsDigits(const std::string& text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
}

struct Token {
  enum class Kind { kWord, kPhrase, kOpen, kClose, kOpenRange, kCloseRange, kColon, kEnd };
  Kind kind = Kind::kEnd;
  std::string text;      // kWord, kPhrase: unescaped
  bool escaped = false;  // kWord: an escape in it, so never an operator
  bool spaced = false;   // white space before it
};

// The query's tokens; nothing for an unclosed phrase or a trailing backslash.
std::optional<std::vector<Token>> Tokens(const std::string& text) {
  std::vector<Token> tokens;
  std::size_t i = 0;
  const auto special = [](char c) { return std::string_view("()[]\":").find(c) != std::string_view::npos; };
  for (;;) {
    Token token;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) {
      ++i;
      token.spaced = true;
    }
    if (i == text.size()) break;
    const char c = text[i];
    if (c == '"') {
      token.kind = Token::Kind::kPhrase;
      for (++i; i < text.size() && text[i] != '"'; ++i) {
        // The backslash is stepped over and the next character taken as it is, so an escaped quote
        // does not close the phrase.
        if (text[i] == '\\' && ++i == text.size()) return std::nullopt;
        token.text += text[i];
      }
      if (i == text.size()) return std::nullopt;
      ++i;
    } else if (special(c)) {
      static constexpr std::string_view kSymbols = "()[]:";
      static constexpr Token::Kind kKinds[] = {Token::Kind::kOpen, Token::Kind::kClose, Token::Kind::kOpenRange,
                                               Token::Kind::kCloseRange, Token::Kind::kColon};
      // The two arrays run in parallel: ':' is at index 4 and gives kColon. The quote, though
      // special, was handled above, so the search finds its symbol.
      token.kind = kKinds[kSymbols.find(c)];
      ++i;
    } else {
      token.kind = Token::Kind::kWord;
      for (; i < text.size() && !std::isspace(static_cast<unsigned char>(text[i])) && !special(text[i]); ++i) {
        if (text[i] == '\\') {
          if (++i == text.size()) return std::nullopt;
          token.escaped = true;
        }
        token.text += text[i];
      }
    }
    tokens.push_back(std::move(token));
  }
  // The end marker: Next and Take count on the last token being kEnd, even for an empty query.
  tokens.push_back(Token{});
  return tokens;
}

class Parser {
 public:
  explicit Parser(std::vector<Token> tokens) : tokens_(std::move(tokens)) {}

  std::optional<Query> Whole() {
    Query query = Expression();
    // Expression also stops at a closing parenthesis, so "titulo:energia)" parses but leaves a
    // token over and is refused here.
    if (!ok_ || Next().kind != Token::Kind::kEnd) return std::nullopt;
    return query;
  }

 private:
  const Token& Next() const { return tokens_[at_]; }
  bool NextIs(std::string_view op) const {
    return Next().kind == Token::Kind::kWord && !Next().escaped && Next().text == op;
  }
  bool NextIsOperator() const { return NextIs("AND") || NextIs("OR") || NextIs("NOT"); }
  bool NextEndsGroup() const { return Next().kind == Token::Kind::kEnd || Next().kind == Token::Kind::kClose; }
  // Stays on the end marker once it is reached, so Range can take its tokens without checking how
  // many are left.
  const Token& Take() { return tokens_[at_ == tokens_.size() - 1 ? at_ : at_++]; }
  // The empty Query is only a placeholder. Nothing sets ok_ back to true, so the loops stop and
  // Whole drops the tree.
  Query Fail() {
    ok_ = false;
    return {};
  }
  static Query Joined(Query::Kind kind, std::vector<Query> operands) {
    // A lone operand is passed up without a wrapper, so "(NOT x)" is still a kNot node when
    // Matches looks for negated alternatives.
    if (operands.size() == 1) return std::move(operands.front());
    Query joined;
    joined.kind = kind;
    joined.operands = std::move(operands);
    return joined;
  }

  // Clauses joined by OR, or side by side.
  Query Expression() {
    std::vector<Query> operands{Conjunction()};
    // Whatever follows a clause and does not end the group starts another alternative, with OR or
    // without: a clause followed by NOT and a second clause becomes a kOr of a term and a kNot.
    while (ok_ && !NextEndsGroup()) {
      if (NextIs("OR")) Take();
      operands.push_back(Conjunction());
    }
    return Joined(Query::Kind::kOr, std::move(operands));
  }

  Query Conjunction() {
    std::vector<Query> operands{Unary()};
    while (ok_ && NextIs("AND")) {
      Take();
      operands.push_back(Unary());
    }
    return Joined(Query::Kind::kAnd, std::move(operands));
  }

  Query Unary() {
    if (!ok_) return {};
    if (NextIs("NOT")) {
      Take();
      Query negated;
      negated.kind = Query::Kind::kNot;
      negated.operands.push_back(Unary());
      return negated;
    }
    if (Next().kind == Token::Kind::kOpen) {
      Take();
      Query inner = Expression();
      return Take().kind == Token::Kind::kClose ? inner : Fail();
    }
    if (Next().kind != Token::Kind::kWord || NextIsOperator()) return Fail();
    const std::string field = Take().text;
    // A lone word such as "energia" ends here, because the end marker follows it where a colon is
    // due.
    if (Take().kind != Token::Kind::kColon || !IsKnown(field)) return Fail();
    return Value(field);
  }

  Query Value(const std::string& field) {
    if (Next().kind == Token::Kind::kOpenRange) return Range(field);
    if (Next().kind == Token::Kind::kOpen) {
      Take();
      Query values = Values(field);
      return Take().kind == Token::Kind::kClose ? values : Fail();
    }
    return SingleValue(field);
  }

  // The values of field:( ... ): joined by AND, OR, or side by side.
  Query Values(const std::string& field) {
    std::vector<Query> alternatives;
    // At least one value is read, so an empty pair of parentheses fails. AND binds tighter than
    // OR: "(a AND b OR c)" gives a kOr of kAnd(a, b) and c.
    do {
      if (!alternatives.empty() && NextIs("OR")) Take();
      std::vector<Query> all{ValueInGroup(field)};
      while (ok_ && NextIs("AND")) {
        Take();
        all.push_back(ValueInGroup(field));
      }
      alternatives.push_back(Joined(Query::Kind::kAnd, std::move(all)));
    } while (ok_ && !NextEndsGroup());
    return Joined(Query::Kind::kOr, std::move(alternatives));
  }

  Query ValueInGroup(const std::string& field) {
    if (!ok_) return {};
    if (Next().kind != Token::Kind::kOpen) return SingleValue(field);
    Take();
    Query values = Values(field);
    return Take().kind == Token::Kind::kClose ? values : Fail();
  }

  Query SingleValue(const std::string& field) {
    const bool bare = Next().kind == Token::Kind::kWord;
    if ((!bare && Next().kind != Token::Kind::kPhrase) || NextIsOperator()) return Fail();
    Query term;
    term.field = field;
    term.value = Take().text;
    // A bare value runs into ( " : or [ only when that character was not escaped.
    const Token::Kind after = Next().kind;
    const bool runsOn = !Next().spaced && after != Token::Kind::kClose && after != Token::Kind::kEnd;
    // In "titulo:a:b" the second colon follows a without a space, so the value runs on and is
    // refused. The digits rule holds for phrases too: "1290" passes in quotes, "12a" does not.
    if ((bare && runsOn) || (IsCoded(field) && !IsDigits(term.value))) return Fail();
    return term;
  }

  Query Range(const std::string& field) {
    Take();
    Query range;
    range.kind = Query::Kind::kRange;
    range.field = field;
    const Token lower = Take();
    const Token to = Take();
    const Token upper = Take();
    const bool words = lower.kind == Token::Kind::kWord && upper.kind == Token::Kind::kWord;
    // In "[20180101 TO]" the closing bracket lands in upper, which is then no word, and the range
    // is refused.
    if (!IsDate(field) || !words || to.kind != Token::Kind::kWord || to.text != "TO" || to.escaped ||
        Take().kind != Token::Kind::kCloseRange) {
      return Fail();
    }
    range.value = lower.text;
    range.upper = upper.text;
    return range;
  }

  std::vector<Token> tokens_;
  std::size_t at_ = 0;
  bool ok_ = true;
};

bool AllWordsIn(const std::string& value, const std::string& text) {
  const std::vector<std::string> wanted = Words(value);
  // Without this, all_of over an empty list would be true and a value of punctuation alone would
  // match any document.
  if (wanted.empty()) return false;
  std::vector<std::string> words = Words(text);
  std::sort(words.begin(), words.end());
  return std::all_of(wanted.begin(), wanted.end(),
                     [&](const std::string& word) { return std::binary_search(words.begin(), words.end(), word); });
}

bool TermMatches(const Query& term, const Document& document) {
  if (term.field == "titulo") return AllWordsIn(term.value, document.Text("titulo"));
  if (term.field == "texto") return AllWordsIn(term.value, document.FullText());
  if (term.field == "materia@codigo") {
    const std::vector<std::string> codes = document.Codes("materia");
    return std::find(codes.begin(), codes.end(), term.value) != codes.end();
  }
  if (IsCoded(term.field)) return document.Code(term.field.substr(0, term.field.find('@'))) == term.value;
  return document.Text(term.field) == term.value;
}

}  // namespace

std::optional<Query> ParseQuery(const std::string& text) {
  std::optional<std::vector<Token>> tokens = Tokens(text);
  if (!tokens) return std::nullopt;
  return Parser(std::move(*tokens)).Whole();
}

bool Matches(const Query& query, const Document& document) {
  const auto matches = [&](const Query& operand) { return Matches(operand, document); };
  const auto negated = [](const Query& operand) { return operand.kind == Query::Kind::kNot; };
  switch (query.kind) {
    case Query::Kind::kTerm:
      return TermMatches(query, document);
    case Query::Kind::kRange: {
      const std::string text = document.Text(query.field);
      // Plain text comparison, which is enough for dates written year first at a fixed width:
      // "20181205" lies between "20180101" and "20181231". Both bounds count as inside.
      return !text.empty() && query.value <= text && text <= query.upper;
    }
    case Query::Kind::kNot:
      return !matches(query.operands.front());
    case Query::Kind::kAnd:
      return std::all_of(query.operands.begin(), query.operands.end(), matches);
    case Query::Kind::kOr: {
      // As in the query_string language, a NOT among alternatives excludes
      // rather than adds: "a NOT b" and "a OR NOT b" are a without b.
      const auto& operands = query.operands;
      // A negated alternative that fails means the document has what the NOT names, and that rules
      // it out whatever the others say.
      if (std::any_of(operands.begin(), operands.end(), [&](const Query& q) { return negated(q) && !matches(q); })) {
        return false;
      }
      // With nothing but negations the document passed them all above, so it matches.
      const bool anyPositive = std::any_of(operands.begin(), operands.end(), [&](const Query& q) { return !negated(q); });
      return !anyPositive ||
             std::any_of(operands.begin(), operands.end(), [&](const Query& q) { return !negated(q) && matches(q); });
    }
  }
  return false;
}

}  // namespace lexorva::testing::bulletin
