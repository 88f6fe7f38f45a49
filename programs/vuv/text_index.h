#pragma once
// The index of a text: its headings as rows indented by level (libro,
// título, capítulo, sección, then the articles; the dispositions under their
// group), each as the text writes it, a part with its name line.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "programs/vuv/text_document.h"
#include "programs/vuv/text_headings.h"

namespace lexorva {

// One row per heading, in code page 850; the one at `current` marked.
std::vector<std::string> IndexRows(const TextDocument& document, const std::vector<Heading>& headings,
                                   std::optional<std::size_t> current);

}  // namespace lexorva
