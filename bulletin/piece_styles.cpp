/*
 * Turns a paragraph's class, the class before it and its place in notes or quotations into the
 * centring, indent and joining of one TextPiece.
 */
#include "bulletin/piece_styles.h"

#include <array>

namespace lexorva {

namespace {

constexpr std::array<std::string_view, 7> kCentredPrefixes = {"titulo", "capitulo", "seccion", "subseccion",
                                                              "libro",  "anexo",    "centro_"};

bool IsCentred(std::string_view paragraphClass) {
  for (std::string_view prefix : kCentredPrefixes) {
    if (paragraphClass.starts_with(prefix)) return true;
  }
  return false;
}

// "capitulo_tit" right after "capitulo_num": the chapter's name under its number.
bool NamesPreviousHeading(std::string_view paragraphClass, std::string_view previousClass) {
  // With the four-character endings cut, "capitulo_tit" and "capitulo_num" both leave "capitulo"
  // and match; an empty previous class fails the test.
  if (!paragraphClass.ends_with("_tit") || !previousClass.ends_with("_num")) return false;
  return paragraphClass.substr(0, paragraphClass.size() - 4) == previousClass.substr(0, previousClass.size() - 4);
}

}  // namespace

bool IsNoteClass(std::string_view paragraphClass) { return paragraphClass.starts_with("nota"); }

TextPiece StyledPiece(std::string_view paragraphClass, std::string text, std::string_view previousClass, bool note,
                      std::size_t quoteDepth) {
  TextPiece piece{std::move(text)};
  piece.centred = IsCentred(paragraphClass) && quoteDepth == 0 && !note;
  piece.followsOnPrevious = NamesPreviousHeading(paragraphClass, previousClass);
  // The two indents add up: a note inside two quotations gets 2 * 2 + 4 = 8.
  piece.indent = quoteDepth * kQuoteIndent + (note || IsNoteClass(paragraphClass) ? kNoteIndent : 0);
  return piece;
}

}  // namespace lexorva
