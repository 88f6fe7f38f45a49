#pragma once
// The references a page of a legal text makes: to its own articles
// ("artículo 23", "art. 13.2", "artículos 14 a 29", "apartado 2 del artículo
// 143") and to other provisions ("el artículo 5 de la Ley 40/2015", "la Ley
// Orgánica 6/1985", "Ref. BOE-A-1992-20403").

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "programs/vuv/article_query.h"
#include "programs/vuv/text_document.h"

namespace lexorva {

// A provision as a reference names it: its rank and number, or the
// bulletin's identifier, or both.
struct ProvisionName {
  std::string rank = {};  // folded, letters only: "LEY", "LEYORGANICA", "REALDECRETOLEGISLATIVO", "CONSTITUCION"
  int number = 0;    // 0 when not written ("la Constitución")
  int year = 0;      // as written: 2015, or 92
  std::string id = {};  // "BOE-A-1992-20403"
  friend bool operator==(const ProvisionName&, const ProvisionName&) = default;
};

struct TextReference {
  std::size_t line = 0;    // where it starts
  std::size_t offset = 0;  // its first byte in that line
  std::string shown = {};  // as written, code page 850, line ends as blanks
  std::optional<ArticleQuery> article = {};  // the article it names
  std::optional<ProvisionName> provision = {};  // another provision; none: this text
};

// The references that start on lines [first, first + count), in order; one
// that runs on past the last line is read to its end.
std::vector<TextReference> FindReferences(const TextDocument& document, std::size_t first, std::size_t count);

// A provision's name at the start of `folded` (ListFold): "LEY 40/2015",
// "REAL DECRETO LEGISLATIVO 1/1994", "CONSTITUCION"; `used` the bytes it took.
std::optional<ProvisionName> ReadProvisionName(std::string_view folded, std::size_t& used);

// The rank of a catalogue row ("R.D.LEGISLATIVO", "LEY ORGANICA") as a
// reference's: folded, letters only, R.D. written out.
std::string RankKey(std::string_view rank);

// How a message names it (code page 850): "Ley 40/2015", "BOE-A-1992-20403".
std::string ProvisionLabel(const ProvisionName& name);

}  // namespace lexorva
