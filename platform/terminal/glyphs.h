#pragma once
// What the terminal is sent for each code page 850 byte of the screen.

#include <cstdint>

namespace lexorva {

enum class GlyphSet {
  Unicode,  // a UTF-8 locale: the glyph a VGA shows
  Ascii     // any other locale: the closest printable ASCII character
};

// The glyph set the current LC_CTYPE locale can show.
GlyphSet GlyphSetOfLocale();

// Always a printable character: byte 0 and the control bytes show as the
// VGA's glyphs, never as controls.
char32_t TerminalGlyph(std::uint8_t byte, GlyphSet glyphs);

}  // namespace lexorva
