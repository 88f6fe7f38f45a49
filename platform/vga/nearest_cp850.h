#pragma once
// Unicode text into code page 850 as the packs' texts are written: combining
// accents are first joined to their letters (NFC), the characters code page
// 850 has stay, typographic ones become their nearest plain form (curly
// quotes, dashes, the ellipsis, the euro sign, the many spaces, ligatures,
// ‹ › ™ ‰, signs as ≤ ≠ ∞), a letter with a mark code page 850 lacks becomes
// the letter without it, and anything without a Latin reading becomes "?".
// Every character not kept as itself is counted, but for the many blanks and
// the invisible ones (a soft hyphen, a zero-width space), which are a blank
// or nothing.

#include <cstddef>
#include <string>
#include <string_view>

namespace lexorva {

// What a character becomes: its code page 850 bytes (empty for a character
// that is dropped, such as a soft hyphen or a zero-width space), and whether
// it was replaced: not kept as itself, nor a blank or an invisible one.
struct Cp850Form {
  std::string bytes;
  bool replaced = false;
};
Cp850Form NearestCp850(char32_t c);

// Appends the UTF-8 text to `out` in code page 850; returns how many
// characters were replaced. A malformed UTF-8 sequence counts as one, "?".
std::size_t AppendAsCp850(std::string_view utf8, std::string& out);

// The UTF-8 text in code page 850, when how many characters were replaced
// does not matter.
std::string AsCp850(std::string_view utf8);

}  // namespace lexorva
