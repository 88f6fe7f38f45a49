#include "platform/terminal/glyphs.h"

#include <gtest/gtest.h>

#include "platform/vga/cp850.h"

#include <string_view>

namespace lexorva {
namespace {

TEST(TerminalGlyphsTest, UnicodeIsTheVgaGlyphOfEveryByte) {
  for (int byte = 0; byte < 256; ++byte) {
    EXPECT_EQ(TerminalGlyph(static_cast<std::uint8_t>(byte), GlyphSet::Unicode),
              Cp850ToUnicode(static_cast<std::uint8_t>(byte)))
        << "byte " << byte;
  }
}

// The upper bound leaves out 0x7F, since DEL is a control too; that byte itself has to come out as
// ^.
TEST(TerminalGlyphsTest, AsciiIsAlwaysPrintable) {
  for (int byte = 0; byte < 256; ++byte) {
    const char32_t glyph = TerminalGlyph(static_cast<std::uint8_t>(byte), GlyphSet::Ascii);
    EXPECT_TRUE(glyph >= 0x20 && glyph < 0x7F) << "byte " << byte << " gives " << static_cast<int>(glyph);
  }
}

TEST(TerminalGlyphsTest, AsciiIsTheClosestCharacter) {
  const struct {
    std::uint8_t byte;
    char32_t ascii;
  } cases[] = {
      {'A', U'A'},  {0x82, U'e'}, {0xA0, U'a'}, {0xA4, U'n'}, {0xA5, U'N'}, {0x90, U'E'}, {0xB5, U'A'},
      {0xD6, U'I'}, {0xE0, U'O'}, {0xE9, U'U'}, {0xA7, U'o'}, {0xA8, U'?'}, {0xAD, U'!'}, {0xC4, U'-'},
      {0xCD, U'='}, {0xB3, U'|'}, {0xBA, U'|'}, {0xC9, U'+'}, {0xDA, U'+'}, {0xDB, U'#'}, {0xB0, U'#'},
      {0xDF, U'#'}, {0xFF, U' '}, {0x00, U' '}, {0x10, U'>'}, {0x1E, U'^'},
  };
  for (const auto& c : cases) {
    // The cast makes a failure print the byte as a number instead of a raw character.
    EXPECT_EQ(TerminalGlyph(c.byte, GlyphSet::Ascii), c.ascii) << "byte " << static_cast<int>(c.byte);
  }
}

TEST(GlyphTableTest, UnicodeIsTheVgaGlyphOfEveryByte) {
  // An empty acsc and a locale that has nothing show that neither is consulted for the Unicode
  // set.
  const GlyphTable table = MakeGlyphTable(GlyphSet::Unicode, "", [](char32_t) { return false; });
  for (int byte = 0; byte < 256; ++byte) {
    EXPECT_EQ(table[static_cast<std::size_t>(byte)], CellGlyph{Cp850ToUnicode(static_cast<std::uint8_t>(byte))});
  }
}

// A locale that is not UTF-8: its own letters first, then the terminal's
// alternate character set for lines and shades, blocks as reverse blanks,
// and ASCII only where nothing else has the glyph.
TEST(GlyphTableTest, OutsideUtf8TheLocaleThenTheAlternateSetThenAscii) {
  // Each letter stands for itself here. There is no h, so ░ falls back to a, and no +, so ► ends
  // as the ASCII >.
  constexpr std::string_view kXtermAcsc = "``aaffggiijjkkllmmnnooppqqrrssttuuvvwwxxyyzz{{||}}~~";
  // Latin-1 is every code point below 0x100, so ° comes from the locale even though acsc offers f
  // for it.
  const GlyphTable latin1 = MakeGlyphTable(GlyphSet::Ascii, kXtermAcsc, [](char32_t c) { return c < 0x100; });
  // With neither accents nor an alternate set, ─ drops through to - and é to e.
  const GlyphTable plain = MakeGlyphTable(GlyphSet::Ascii, "", [](char32_t c) { return c < 0x80; });
  // Needs nothing from locale or acsc, so both tables expect it, for the half blocks 0xDF and 0xDC
  // as well.
  const CellGlyph kBlock{U' ', false, true};
  const struct {
    std::uint8_t byte;
    CellGlyph inLatin1;
    CellGlyph inAscii;
  } cases[] = {
      {'A', {U'A'}, {U'A'}},
      {0x82, {U'é'}, {U'e'}},
      {0xA4, {U'ñ'}, {U'n'}},
      {0xF8, {U'°'}, {U'o'}},
      {0xC4, {U'q', true}, {U'-'}},
      {0xCD, {U'q', true}, {U'='}},
      {0xC9, {U'l', true}, {U'+'}},
      {0xBC, {U'j', true}, {U'+'}},
      {0xB3, {U'x', true}, {U'|'}},
      {0xB1, {U'a', true}, {U'#'}},
      {0xB0, {U'a', true}, {U'#'}},  // this terminal has no board of squares
      {0xDB, kBlock, kBlock},
      {0xDF, kBlock, kBlock},
      {0xDC, kBlock, kBlock},
      {0x10, {U'>'}, {U'>'}},  // nor arrows
      {0x01, {U'o'}, {U'o'}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(latin1[c.byte], c.inLatin1) << "byte " << static_cast<int>(c.byte);
    EXPECT_EQ(plain[c.byte], c.inAscii) << "byte " << static_cast<int>(c.byte);
  }
}

}  // namespace
}  // namespace lexorva
