#pragma once
// The headings of a legal text as its own layout sets them: a line of its
// own, first in its paragraph (at the text's start or after a blank line),
// that names a part: "LIBRO PRIMERO", "TÍTULO I", "CAPÍTULO II", "Sección
// 1.ª", "PREÁMBULO", "Artículo 13.", "Art. 13 bis.", "ARTÍCULO 13",
// "DISPOSICIONES ADICIONALES" and the "Primera." under it, "Disposición final
// segunda.", "ANEXO I". A number inside a paragraph ("el artículo 13 de la
// Ley") is never a heading: the line must begin with the word, the word
// must begin with a capital, and what follows the number must end it.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "programs/vuv/text_document.h"

namespace lexorva {

enum class HeadingKind : std::uint8_t {
  Book,
  Title,
  Chapter,
  Section,
  Subsection,
  Preamble,
  Group,        // "DISPOSICIONES ADICIONALES": the dispositions under it follow
  Article,
  Disposition,
  Annex,
};

enum class DispositionKind : std::uint8_t { None, Additional, Transitional, Derogating, Final };

struct Heading {
  std::size_t line = 0;
  HeadingKind kind = HeadingKind::Article;
  DispositionKind disposition = DispositionKind::None;
  int number = 0;    // the article's or disposition's number, a part's numeral; 0 for none
  std::string mark = {};  // folded: an article's "BIS", "TER"; a part's or annex's numeral as written
  bool only = false;  // "único", "única": the one of its kind, numbered 1
  bool grouped = false;  // "Primera." under its group's heading
  friend bool operator==(const Heading&, const Heading&) = default;
};

// Reads one line; `group` is the disposition group the lines before it
// opened ("Primera." is a heading only under one), and is changed by the
// headings that open or close one.
std::optional<Heading> ReadHeading(std::string_view line, DispositionKind& group);

// The headings of a text, found as far as they are asked for and no
// further: the top row needs only those down to the first line shown, so a
// text opens without reading it through. `document` must outlive it.
class HeadingIndex {
 public:
  explicit HeadingIndex(const TextDocument& document) : document_(document) {}
  // Every heading, in order, `line` set (the rest of the text read once).
  const std::vector<Heading>& All();
  // The heading the line is in: the last at or above it.
  const Heading* At(std::size_t line);

 private:
  void ReadTo(std::size_t endLine);

  const TextDocument& document_;
  std::vector<Heading> headings_;
  std::size_t read_ = 0;  // lines read so far
  DispositionKind group_ = DispositionKind::None;
  bool afterBlank_ = true;
};

// Every heading of the text, in order, in one pass; `line` set.
std::vector<Heading> FindHeadings(const TextDocument& document);

// The heading the line is in: the last at or above it, if any (by index).
std::optional<std::size_t> HeadingAtOrAbove(const std::vector<Heading>& headings, std::size_t line);

// How the top row names it (code page 850): "Art. 13", "Art. 13 bis",
// "Disp. adic. 1.ª", "Disp. derog. única", "Preámbulo", "Anexo I", "Título I".
std::string ShortHeadingName(const Heading& heading);

}  // namespace lexorva
