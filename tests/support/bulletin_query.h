#pragma once
// For the test bulletin service: the query_string language of its search,
// parsed strictly, so that a query the service refuses is refused here too.
//
//   expr  := and ('OR' and)*          two clauses side by side: OR
//   and   := unary ('AND' unary)*
//   unary := 'NOT' unary | '(' expr ')' | FIELD ':' value
//   value := "phrase" | bare | '(' values joined by AND / OR ')' | '[' A 'TO' B ']'
//
// Operators are upper case only; a lower-case "and" is a bare word, and a
// bare word needs a field. A backslash escapes the next character; in a
// bare value an unescaped ( " : or [ is a syntax error. Only the fields the
// service documents are known; the coded ones are FIELD@codigo with digits.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/bulletin_documents.h"

namespace lexorva::testing::bulletin {

struct Query {
  enum class Kind { kOr, kAnd, kNot, kTerm, kRange };
  Kind kind = Kind::kTerm;
  std::vector<Query> operands;  // kOr, kAnd; kNot has one
  std::string field;            // kTerm, kRange
  std::string value;            // kTerm: the unescaped text; kRange: the lower bound
  std::string upper;            // kRange
};

// The parsed query; nothing when the service would refuse it (its
// "Server error - Code: 101", for a syntax error and an unknown field alike).
std::optional<Query> ParseQuery(const std::string& text);

bool Matches(const Query& query, const Document& document);

}  // namespace lexorva::testing::bulletin
