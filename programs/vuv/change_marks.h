#pragma once
// The marks of a comparison of two wordings: removed words between "[-" and
// "-]", added words between "{+" and "+}", each mark opened and closed on one
// line. The viewer colours them only in a text that says it is a
// comparison, so that a law text that happens to hold "[-" stays as it is.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "programs/vuv/text_document.h"

namespace lexorva {

enum class ChangeMark : std::uint8_t { Removed, Added };

struct MarkedSpan {
  std::size_t begin = 0;  // the byte of the opening mark
  std::size_t end = 0;    // past the closing mark
  ChangeMark mark = ChangeMark::Removed;
};

// The spans of one line, in order, each from its opening to its closing
// mark; a mark left open at the end of the line is no span.
std::vector<MarkedSpan> MarkedSpans(std::string_view line);

// Whether the text's first line says it is a comparison of wordings.
bool IsChangesDocument(const TextDocument& document);

}  // namespace lexorva
