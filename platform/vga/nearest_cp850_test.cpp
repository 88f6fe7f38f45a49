#include "platform/vga/nearest_cp850.h"

#include <gtest/gtest.h>

namespace lexorva {
namespace {

struct CharacterCase {
  std::string_view utf8;
  std::string_view cp850;
  std::size_t replaced;
};

TEST(NearestCp850, KeepsWhatCodePage850HasAndSpellsOutTheRest) {
  const CharacterCase cases[] = {
      {"áéíóú ÁÉÍÓÚ ñÑ çÇ üÜ", "\xA0\x82\xA1\xA2\xA3 \xB5\x90\xD6\xE0\xE9 \xA4\xA5 \x87\x80 \x81\x9A", 0},
      {"«cita» ¿sí? ¡no! 1.º 2.ª", "\xAE" "cita\xAF \xA8s\xA1? \xADno! 1.\xA7 2.\xA6", 0},
      {"“dobles” „bajas‟ ″", "\"dobles\" \"bajas\" \"", 5},
      {"‘simples’ ‚bajas‛ ′", "'simples' 'bajas' '", 5},
      {"a–b—c‐d‑e−f", "a-b-c-d-e-f", 5},
      {"y así…", "y as\xA1...", 1},
      {"10 €", "10 EUR", 1},
      {"a\u00A0b\u2009c\u202Fd\u2003e", "a b c d e", 0},
      {"ﬁn ﬂor oﬀ eﬃcaz ﬄ ﬆ", "fin flor off efficaz ffl st", 6},
      {"Œuvre œ Ĳ", "OEuvre oe IJ", 3},
      {"Łódź Dvořák Ğ ő", "L\xA2" "dz Dvor\xA0k G o", 5},
      {"co\u00ADrre\u200Bcto\uFEFF", "correcto", 0},
      {"‹a› Marca™ 5‰", "<a> Marca(TM) 5o/oo", 4},
      {"a\u0301 n\u0303 u\u0308 E\u0301", "\xA0 \xA4 \x81 \x90", 0},  // composed first
      {"Timișoara Țara ạ ǎ ẞ", "Timisoara Tara a a SS", 5},
      {"q\u0303 ① ㎞", "q 1 km", 3},
      // A sign keeps its meaning: a denial is not dropped to say the opposite.
      {"a ≠ b, x ≤ y ≥ z ⩽ ⩾", "a <> b, x <= y >= z <= >=", 5},
      {"≈ ≡ ∞ → ←", "~= == infinito -> <-", 5},
      {"a ≮ b, x ∉ A, ≢", "a ? b, x ? A, ?", 3},
      {"Ω ✓ 中", "? ? ?", 3},
      {"roto \xC3 y \xFF", "roto ? y ?", 2},
      {"tab\tfin\x01", "tab\tfin ", 1},
  };
  for (const CharacterCase& c : cases) {
    std::string out;
    EXPECT_EQ(AppendAsCp850(c.utf8, out), c.replaced) << c.utf8;
    EXPECT_EQ(out, c.cp850) << c.utf8;
  }
}

// The letters and line ends a text is mostly made of take a short way; it
// must come out as the long one does, character by character and in runs.
TEST(NearestCp850, TheShortWayForLettersAndLineEndsMatchesTheTables) {
  for (char32_t c = 0xA0; c <= 0xFF; ++c) {
    const std::string utf8{static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))};
    std::string out;
    EXPECT_EQ(AppendAsCp850(utf8, out), 0u) << "U+" << std::hex << std::uint32_t{c};
    EXPECT_EQ(out, NearestCp850(c).bytes) << "U+" << std::hex << std::uint32_t{c};
  }
  std::string out;
  EXPECT_EQ(AppendAsCp850("Art\xC3\xAD" "culo 1.\r\n\tTexto\x01\x1A\x7F\n", out), 2u) << "the two controls made blanks";
  EXPECT_EQ(out, "Art\xA1" "culo 1.\r\n\tTexto  \x7F\n");
}

}  // namespace
}  // namespace lexorva
