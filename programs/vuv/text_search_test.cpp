#include "programs/vuv/text_search.h"

#include <gtest/gtest.h>

#include "platform/vga/cp850.h"

namespace lexorva {
namespace {

// Code page 850 bytes of a UTF-8 literal.
std::string Cp(std::string_view utf8) { return Utf8ToCp850(utf8).bytes; }

TEST(TextSearchTest, ComparesFoldedWithTheProgramsTextFold) {
  const struct {
    const char* line;
    const char* query;
    bool found;
  } cases[] = {
      {"el régimen jurídico", "REGIMEN", true},
      {"el régimen jurídico", "régimen", true},
      {"el RÉGIMEN jurídico", "regimen", true},
      {"el Régimen", "rég", true},
      {"índice general", "INDICE", true},
      {"la cigüeña", "CIGUEÑA", true},
      {"ARTÍCULO 1", "articulo", false},  // TextFold keeps the capital Í
      {"ARTÍCULO 1", "artÍculo", true},
      {"España", "ESPANA", false},        // ñ keeps its mark
      {"Código Penal", "digo pe", true},
      {"texto", "textos", false},
  };
  for (const auto& c : cases) {
    const TextDocument document(Cp(c.line));
    TextSearch search(document);
    EXPECT_EQ(search.FindFrom(0, Cp(c.query)).has_value(), c.found) << c.line << " / " << c.query;
  }
}

TEST(TextSearchTest, GivesTheLineAndTheMatchWithinIt) {
  const TextDocument document(Cp("primera\r\nsegunda línea\nel régimen\r\ny otro régimen\r\n"));
  TextSearch search(document);
  EXPECT_EQ(search.FindFrom(0, "regimen"), (TextMatch{2, 3, 7}));
  EXPECT_EQ(search.FindFrom(2, "regimen"), (TextMatch{2, 3, 7}));
  EXPECT_EQ(search.FindFrom(3, "regimen"), (TextMatch{3, 7, 7}));
  EXPECT_EQ(search.FindFrom(4, "regimen"), std::nullopt);
  EXPECT_EQ(search.FindFrom(99, "regimen"), std::nullopt);
  EXPECT_EQ(search.FindFrom(0, "LINEA"), (TextMatch{1, 8, 5}));
}

TEST(TextSearchTest, MatchesNothingAcrossLinesAfterByte26OrForNoText) {
  const TextDocument document("abc\r\ndef\x1Aoculto\r\n");
  TextSearch search(document);
  EXPECT_EQ(search.FindFrom(0, "cd"), std::nullopt);
  EXPECT_EQ(search.FindFrom(0, "c\r\nd"), std::nullopt);
  EXPECT_EQ(search.FindFrom(0, "oculto"), std::nullopt);
  EXPECT_EQ(search.FindFrom(0, ""), std::nullopt);
  EXPECT_EQ(search.FindFrom(0, "DEF"), (TextMatch{1, 0, 3}));
}

TEST(TextSearchTest, AnEmptyTextHasNothingToFind) {
  const TextDocument document("");
  TextSearch search(document);
  EXPECT_EQ(search.FindFrom(0, "a"), std::nullopt);
}

}  // namespace
}  // namespace lexorva
