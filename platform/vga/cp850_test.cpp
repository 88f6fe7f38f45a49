#include "platform/vga/cp850.h"

#include <gtest/gtest.h>

namespace lexorva {
namespace {

TEST(Cp850, EveryUpperByteRoundTripsThroughUnicode) {
  for (int byte = 0x20; byte < 0x100; ++byte) {
    if (byte == 0x7F) continue;  // shown as a glyph, typed as DEL
    const auto back = UnicodeToCp850(Cp850ToUnicode(static_cast<std::uint8_t>(byte)));
    ASSERT_TRUE(back.has_value()) << "byte " << byte;
    EXPECT_EQ(*back, byte) << "byte " << byte;
  }
}

TEST(Cp850, ScreenGlyphsOfTheProgram) {
  struct Case {
    std::uint8_t byte;
    char32_t shown;
  };
  const Case cases[] = {
      {0x00, U' '},     {0x01, U'\u263A'}, {0x7F, U'\u2302'}, {0xA2, U'ó'},      {0xA4, U'ñ'},
      {0xA7, U'º'},     {0xB5, U'Á'},      {0xD6, U'Í'},      {0xE0, U'Ó'},      {0xE9, U'Ú'},
      {0xDB, U'\u2588'}, {0xDC, U'\u2584'}, {0xDF, U'\u2580'}, {0xC9, U'\u2554'}, {0xFE, U'\u25A0'},
      {0xFB, U'¹'},     {0xED, U'Ý'},      {0xF0, U'\u00AD'}, {0xFF, U'\u00A0'},
  };
  for (const Case& c : cases) EXPECT_EQ(Cp850ToUnicode(c.byte), c.shown) << "byte " << int(c.byte);
}

TEST(Cp850, CompileTimeTextsAreCp850Bytes) {
  constexpr auto text = cp850("Constitución ─═ ¡Ñ!");
  static_assert(text.view().size() == 19);
  EXPECT_EQ(text.view(), std::string_view("Constituci\xA2n \xC4\xCD \xAD\xA5!"));
  static_assert(cp850("").view().empty());
}

TEST(Cp850, CharactersOutsideTheCodePageAreRefused) {
  EXPECT_FALSE(UnicodeToCp850(U'€').has_value());
  EXPECT_FALSE(UnicodeToCp850(U'\u263A').has_value()) << "control glyphs are shown, never typed";
  for (char32_t c = 0x80; c < 0xA0; ++c) EXPECT_FALSE(UnicodeToCp850(c).has_value()) << "control " << int(c);
  const auto converted = Utf8ToCp850("año “x”");
  ASSERT_TRUE(converted.badCharacter.has_value());
  EXPECT_EQ(*converted.badCharacter, 4u);
}

TEST(Cp850, MalformedUtf8IsRefusedOneByteAtATime) {
  const std::string truncated = "a\xC3";
  std::size_t pos = 1;
  EXPECT_EQ(DecodeUtf8(truncated, pos), kInvalidUtf8);
  EXPECT_EQ(pos, 2u);
  EXPECT_TRUE(Utf8ToCp850("\xFF").badCharacter.has_value());
  EXPECT_TRUE(Utf8ToCp850("\xC3(").badCharacter.has_value());
}

TEST(Cp850, RunTimeConversionsAgreeWithTheCompileTimeOne) {
  const auto converted = Utf8ToCp850("jurisdicción ║");
  ASSERT_FALSE(converted.badCharacter.has_value());
  EXPECT_EQ(converted.bytes, cp850("jurisdicción ║").str());
  EXPECT_EQ(Cp850ToUtf8(converted.bytes), "jurisdicción ║");
}

}  // namespace
}  // namespace lexorva
