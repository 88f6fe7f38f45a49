#include "platform/terminal/glyphs.h"

#include <gtest/gtest.h>

#include "platform/vga/cp850.h"

namespace lexorva {
namespace {

TEST(TerminalGlyphsTest, UnicodeIsTheVgaGlyphOfEveryByte) {
  for (int byte = 0; byte < 256; ++byte) {
    EXPECT_EQ(TerminalGlyph(static_cast<std::uint8_t>(byte), GlyphSet::Unicode),
              Cp850ToUnicode(static_cast<std::uint8_t>(byte)))
        << "byte " << byte;
  }
}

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
    EXPECT_EQ(TerminalGlyph(c.byte, GlyphSet::Ascii), c.ascii) << "byte " << static_cast<int>(c.byte);
  }
}

}  // namespace
}  // namespace lexorva
