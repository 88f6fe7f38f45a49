#pragma once
// A text given as plain text: UTF-8 (a byte order mark dropped), or, when it
// is not UTF-8, Windows-1252 (ISO-8859-1 with the typographic characters) or
// code page 850, told apart by which of them writes Spanish letters with its
// bytes. Its lines are kept, longer ones broken at 78 characters, and runs of
// blank lines become one.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "bulletin/text_layout.h"

namespace lexorva {

enum class TextEncoding { kUtf8, kWindows1252, kCp850 };

struct Encoding {
  std::optional<TextEncoding> encoding;  // none: UTF-8 with a malformed sequence
  int badLine = 0;                        // the line of that sequence, from 1
};
Encoding DetectEncoding(std::string_view bytes);

// A text in UTF-16 with its byte order mark (FF FE or FE FF), as Windows
// tools save "Unicode" text, in UTF-8; nothing for any other text. A
// malformed sequence becomes U+FFFD.
std::optional<std::string> Utf16AsUtf8(std::string_view bytes);

// Windows-1252's character for a byte: ISO-8859-1 but for 80h..9Fh, where it
// has typographic characters (0 where it has none).
char32_t Windows1252Character(unsigned char byte);

// The text in UTF-8, from an encoding DetectEncoding gave.
std::string TextAsUtf8(std::string_view bytes, TextEncoding encoding);

// Lays the UTF-8 text out line by line; returns how many characters were replaced.
std::size_t LayOutPlainText(std::string_view utf8, TextLayout& layout);

}  // namespace lexorva
