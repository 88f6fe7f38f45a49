#pragma once
// How a paragraph of the bulletin's text is laid out, by its class: division
// headings (titles, chapters, sections, annexes) and "centro_*" paragraphs
// centred, a heading's name right under its number, notes and quotations
// indented; every other class (articles, paragraphs) at the left margin.

#include <cstddef>
#include <string>
#include <string_view>

#include "bulletin/text_layout.h"

namespace lexorva {

inline constexpr std::size_t kNoteIndent = 4;
inline constexpr std::size_t kQuoteIndent = 2;  // for each level of quotation

// "nota_pie", "nota_pie_2"...: the notes that --no-notes leaves out.
bool IsNoteClass(std::string_view paragraphClass);

// `previousClass` is the class of the paragraph before it in the same block;
// `note` for every paragraph of a note block; `quoteDepth` counts the
// quotations it is in.
TextPiece StyledPiece(std::string_view paragraphClass, std::string text, std::string_view previousClass, bool note,
                      std::size_t quoteDepth);

}  // namespace lexorva
