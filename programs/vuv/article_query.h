#pragma once
// What the reader types at "Artículo:" and the heading it names: "13",
// "13 bis", "art. 13.2" (article 13), "1902", "anexo I", "preámbulo",
// "disposición adicional primera", "da 1", "adicional 1", "dt 2", "final
// única". Numbers are whole: 13 is never 130 or 135, and "13 bis" is not 13.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "programs/vuv/text_headings.h"

namespace lexorva {

struct ArticleQuery {
  HeadingKind kind = HeadingKind::Article;  // Article, Disposition, Annex or Preamble
  DispositionKind disposition = DispositionKind::None;
  int number = 0;     // 0: the first of its kind
  std::string mark = {};  // an article's "BIS"; an annex's letter
  bool only = false;  // "único", "única"
  friend bool operator==(const ArticleQuery&, const ArticleQuery&) = default;
};

// `typed` in code page 850, any case, with or without accents; nothing when
// it names no part of a text.
std::optional<ArticleQuery> ParseArticleQuery(std::string_view typed);

// The first heading the query names, by index.
std::optional<std::size_t> FindHeading(const std::vector<Heading>& headings, const ArticleQuery& query);

// As a message names it (code page 850): "artículo 13 bis", "disposición
// adicional primera", "anexo I", "preámbulo".
std::string QueryName(const ArticleQuery& query);

}  // namespace lexorva
