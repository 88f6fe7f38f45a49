#pragma once
// What the terminal is sent for each code page 850 byte of the screen.

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>

namespace lexorva {

enum class GlyphSet {
  Unicode,  // a UTF-8 locale: the glyph a VGA shows
  Ascii     // any other locale: see GlyphTable; ASCII is its last resort
};

// The glyph set the current LC_CTYPE locale can show.
GlyphSet GlyphSetOfLocale();

// Always a printable character: byte 0 and the control bytes show as the
// VGA's glyphs, never as controls.
char32_t TerminalGlyph(std::uint8_t byte, GlyphSet glyphs);

// How the presenter sends one byte of the screen: a character, a letter of
// the terminal's alternate character set (a line or a shade), or a blank in
// reverse video (a solid block in the cell's text colour).
struct CellGlyph {
  char32_t character = U' ';
  bool alternateSet = false;
  bool reverse = false;
  friend bool operator==(const CellGlyph&, const CellGlyph&) = default;
};

using GlyphTable = std::array<CellGlyph, 256>;

// In a UTF-8 locale the VGA's glyph of every byte. In any other: the locale's
// own character where it has one (`localeHas`: Latin-1 has the accented
// letters), lines and shades from the alternate character set where the
// terminal's acsc string names them, blocks as reverse-video blanks, and only
// then the closest ASCII.
GlyphTable MakeGlyphTable(GlyphSet glyphs, std::string_view acsc, const std::function<bool(char32_t)>& localeHas);

// Whether the current LC_CTYPE locale has a character for `c`.
bool LocaleHasCharacter(char32_t c);

}  // namespace lexorva
