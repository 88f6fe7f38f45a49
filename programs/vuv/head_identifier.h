#pragma once
// The bulletin's identifier ("BOE-A-1978-31229") that the head of an imported
// text gives under its title: alone on its line, or before the ELI address
// ("BOE-A-1978-31229 · ELI: https://..."), so that the viewer and its
// references find the document the text was written from.

#include <optional>
#include <string>
#include <string_view>

#include "programs/vuv/text_document.h"

namespace lexorva {

// The identifier a head's line gives (code page 850 or UTF-8, blanks around
// it allowed); nothing for any other line.
std::optional<std::string> HeadLineIdentifier(std::string_view line);

// The identifier in the first lines of the text, where the import writes it.
std::optional<std::string> TextIdentifier(const TextDocument& document);

}  // namespace lexorva
