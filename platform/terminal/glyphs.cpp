/*
 * Turns code page 850 bytes into what the terminal can show. MakeGlyphTable works out all 256
 * entries ahead, so drawing needs only a lookup: in a UTF-8 locale each is the Unicode glyph,
 * elsewhere NarrowGlyph tries the locale, a reverse-video blank, the alternate character set and
 * ASCII, in that order. The locale queries read the process's current LC_CTYPE, so setlocale has
 * to come before them.
 */
#include "platform/terminal/glyphs.h"

#include <langinfo.h>

#include <climits>
#include <cwchar>
#include <string_view>
#include <utility>

#include "platform/vga/cp850.h"

namespace lexorva {

namespace {

// Closest ASCII for bytes 0..31 (the VGA's symbols) and for 80h..FFh:
// accented letters lose their accent, lines become + - | =, blocks #.
constexpr std::string_view kAsciiOfControls = " oo*****#o#mfdd*><|!PS-|^v><L-^v";
constexpr std::string_view kAsciiOfHighHalf =
    "CueaaaaceeeiiiAA"
    "EaAooouuyOUoLOxf"
    "aiounNao?R-24!<>"
    "###|+AAAc+|++cY+"
    "++++-+aA+++++=+o"
    "dDEEEiIII++##|I#"
    "OBOOoOupPUUUyY-'"
    "-+=3PS/,o\".132# ";
// TerminalGlyph indexes both tables without a bounds check, so each must cover its range exactly.
static_assert(kAsciiOfControls.size() == 0x20 && kAsciiOfHighHalf.size() == 0x80);

// The letters of the alternate character set (as terminfo's acsc names them)
// for the lines and shades of code page 850; double lines become single ones.
constexpr std::pair<char32_t, char> kAlternateLetters[] = {
    {U'─', 'q'}, {U'│', 'x'}, {U'┌', 'l'}, {U'┐', 'k'}, {U'└', 'm'}, {U'┘', 'j'}, {U'├', 't'}, {U'┤', 'u'},
    {U'┬', 'w'}, {U'┴', 'v'}, {U'┼', 'n'}, {U'═', 'q'}, {U'║', 'x'}, {U'╒', 'l'}, {U'╓', 'l'}, {U'╔', 'l'},
    {U'╕', 'k'}, {U'╖', 'k'}, {U'╗', 'k'}, {U'╘', 'm'}, {U'╙', 'm'}, {U'╚', 'm'}, {U'╛', 'j'}, {U'╜', 'j'},
    {U'╝', 'j'}, {U'╞', 't'}, {U'╟', 't'}, {U'╠', 't'}, {U'╡', 'u'}, {U'╢', 'u'}, {U'╣', 'u'}, {U'╤', 'w'},
    {U'╥', 'w'}, {U'╦', 'w'}, {U'╧', 'v'}, {U'╨', 'v'}, {U'╩', 'v'}, {U'╪', 'n'}, {U'╫', 'n'}, {U'╬', 'n'},
    {U'░', 'h'}, {U'░', 'a'}, {U'▒', 'a'}, {U'▓', 'a'}, {U'·', '~'}, {U'°', 'f'}, {U'±', 'g'}, {U'£', '}'},
    {U'▲', '-'}, {U'▼', '.'}, {U'◄', ','}, {U'►', '+'},
};

constexpr bool IsBlock(char32_t c) { return c == U'█' || c == U'▀' || c == U'▄' || c == U'▌' || c == U'▐'; }

// acsc is a run of pairs, the standard letter and then the terminal's own character, so only even
// positions count: in "qx" the letter x is not found. An odd last character is ignored.
bool AcscHas(std::string_view acsc, char letter) {
  for (std::size_t i = 0; i + 1 < acsc.size(); i += 2) {
    if (acsc[i] == letter) return true;
  }
  return false;
}

CellGlyph NarrowGlyph(std::uint8_t byte, std::string_view acsc, const std::function<bool(char32_t)>& localeHas) {
  const char32_t unicode = Cp850ToUnicode(byte);
  if ((unicode >= 0x20 && unicode < 0x7F) || localeHas(unicode)) return {unicode};
  if (IsBlock(unicode)) return {U' ', false, true};
  // Order matters for ░, which is listed twice: h is tried first, and a serves where acsc lacks h.
  for (const auto& [glyph, letter] : kAlternateLetters) {
    if (glyph == unicode && AcscHas(acsc, letter)) return {static_cast<char32_t>(letter), true};
  }
  return {TerminalGlyph(byte, GlyphSet::Ascii)};
}

}  // namespace

GlyphTable MakeGlyphTable(GlyphSet glyphs, std::string_view acsc, const std::function<bool(char32_t)>& localeHas) {
  GlyphTable table;
  // The counter is an int because a std::uint8_t would wrap from 255 to 0 and never end the loop.
  for (int byte = 0; byte < 256; ++byte) {
    const auto b = static_cast<std::uint8_t>(byte);
    table[b] = glyphs == GlyphSet::Unicode ? CellGlyph{Cp850ToUnicode(b)} : NarrowGlyph(b, acsc, localeHas);
  }
  return table;
}

bool LocaleHasCharacter(char32_t c) {
  char bytes[MB_LEN_MAX];
  std::mbstate_t state{};
  return std::wcrtomb(bytes, static_cast<wchar_t>(c), &state) != static_cast<std::size_t>(-1);
}

GlyphSet GlyphSetOfLocale() {
  const std::string_view codeset = nl_langinfo(CODESET);
  return codeset == "UTF-8" ? GlyphSet::Unicode : GlyphSet::Ascii;
}

char32_t TerminalGlyph(std::uint8_t byte, GlyphSet glyphs) {
  if (glyphs == GlyphSet::Unicode) return Cp850ToUnicode(byte);
  if (byte < 0x20) return static_cast<char32_t>(kAsciiOfControls[byte]);
  if (byte == 0x7F) return U'^';
  if (byte < 0x80) return byte;
  // For example, 0x82 gives index 2, the e of "Cue".
  return static_cast<char32_t>(kAsciiOfHighHalf[byte - 0x80]);
}

}  // namespace lexorva
