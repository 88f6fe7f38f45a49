#include "platform/terminal/glyphs.h"

#include <langinfo.h>

#include <string_view>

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
static_assert(kAsciiOfControls.size() == 0x20 && kAsciiOfHighHalf.size() == 0x80);

}  // namespace

GlyphSet GlyphSetOfLocale() {
  const std::string_view codeset = nl_langinfo(CODESET);
  return codeset == "UTF-8" ? GlyphSet::Unicode : GlyphSet::Ascii;
}

char32_t TerminalGlyph(std::uint8_t byte, GlyphSet glyphs) {
  if (glyphs == GlyphSet::Unicode) return Cp850ToUnicode(byte);
  if (byte < 0x20) return static_cast<char32_t>(kAsciiOfControls[byte]);
  if (byte == 0x7F) return U'^';
  if (byte < 0x80) return byte;
  return static_cast<char32_t>(kAsciiOfHighHalf[byte - 0x80]);
}

}  // namespace lexorva
