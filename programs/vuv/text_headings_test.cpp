/*
 * Checks which lines count as headings, and the names they get, in three steps: single lines with
 * no group open, single lines under a given group, and a whole text read in order. The first two
 * go through Named, which turns a line into its short name or "-", so one table row covers both
 * recognising and naming. The last compares the one-pass result with HeadingIndex asked line by
 * line, which must agree.
 */
#include "programs/vuv/text_headings.h"

#include <gtest/gtest.h>

#include "platform/vga/cp850.h"

namespace lexorva {
namespace {

// The tables are written in UTF-8 while ReadHeading tests code page 850 bytes, such as the capital
// Ú of "Única.", so each line is converted on the way in and its name on the way out.
std::string Cp(std::string_view utf8) { return Utf8ToCp850(utf8).bytes; }

// A heading as the tests write it: its top-row name, or "-" for none.
std::string Named(std::string_view utf8Line, DispositionKind group = DispositionKind::None) {
  // `group` is this function's own copy: a heading that opens or closes a group changes nothing
  // for the next row, and the rows can stand in any order.
  const auto heading = ReadHeading(Cp(utf8Line), group);
  if (!heading) return "-";
  return Cp850ToUtf8(ShortHeadingName(*heading));
}

// Most rows come in near pairs that differ in one rule: "Artículo 13 bis" against "Artículo 13 de
// la Ley", where the word after the number is or is not a mark; "ANEXO A" against "Anexo de la
// ley", a single letter against a longer word.
TEST(TextHeadingsTest, ALineIsAHeadingOnlyInTheLayoutOfOne) {
  const struct {
    const char* line;
    const char* named;
  } cases[] = {
      {"Artículo 13.", "Art. 13"},
      {"Artículo 13", "Art. 13"},
      {"Artículo 13. Derechos de los extranjeros.", "Art. 13"},
      {"Art. 13.", "Art. 13"},
      {"ARTÍCULO 13", "Art. 13"},
      {"Artículo 135.", "Art. 135"},
      {"Artículo 13 bis.", "Art. 13 bis"},
      {"Artículo 13 bis", "Art. 13 bis"},
      {"Artículo 1902.", "Art. 1902"},
      {"Artículo 1.º", "Art. 1"},
      {"Artículo único.", "Art. único"},
      {"                              Artículo 2.", "Art. 2"},
      // A number inside a paragraph, a quotation, prose that begins a line.
      {"Artículo 13 de la Ley 40/2015, de 1 de octubre.", "-"},
      {"artículo 13.", "-"},
      {"«Artículo 7. La cita va sangrada", "-"},
      {"  «Artículo 7. La cita", "-"},
      {"Artículos 14 a 29.", "-"},
      {"Artículo", "-"},
      {"Los artículos 14 a 29", "-"},
      {"PREÁMBULO", "Preámbulo"},
      {"                              PREÁMBULO", "Preámbulo"},
      {"Preámbulo", "Preámbulo"},
      {"EXPOSICIÓN DE MOTIVOS", "Preámbulo"},
      {"Preámbulo de la ley", "-"},
      {"                               TÍTULO I", "Título I"},
      {"TÍTULO PRELIMINAR", "Título preliminar"},
      {"CAPÍTULO II", "Capítulo II"},
      {"CAPÍTULO PRIMERO", "Capítulo primero"},
      {"LIBRO PRIMERO", "Libro primero"},
      {"Sección 1.ª Del ámbito", "Sección 1"},
      {"SECCIÓN 2.ª", "Sección 2"},
      {"Título de la obra", "-"},
      {"Disposición adicional primera.", "Disp. adic. 1.ª"},
      {"Disposición adicional primera. Régimen de los funcionarios.", "Disp. adic. 1.ª"},
      {"Disposición transitoria decimotercera.", "Disp. trans. 13.ª"},
      {"Disposición final vigésima primera.", "Disp. final 21.ª"},
      {"Disposición derogatoria única.", "Disp. derog. única"},
      {"DISPOSICIÓN DEROGATORIA", "Disp. derog. única"},
      {"DISPOSICIÓN FINAL", "Disp. final única"},
      {"DISPOSICIONES ADICIONALES", "Disp. adic."},
      {"Disposición adicional de la ley", "-"},
      {"ANEXO I", "Anexo I"},
      {"ANEXO", "Anexo"},
      {"Anexo II. Tablas", "Anexo II"},
      {"ANEXO A", "Anexo A"},
      {"Anexo de la ley", "-"},
      // "Primera." is a heading under a group's heading only.
      {"Primera.", "-"},
      {"", "-"},
  };
  // The line is printed on failure, since the expected name is often the same for several rows.
  for (const auto& c : cases) EXPECT_EQ(Named(c.line), c.named) << c.line;
}

TEST(TextHeadingsTest, TheDispositionsUnderAGroupAreItsOwn) {
  const struct {
    const char* line;
    // Stands in for the lines before: the group an earlier heading would have left open.
    DispositionKind group;
    const char* named;
  } cases[] = {
      {"Primera.", DispositionKind::Additional, "Disp. adic. 1.ª"},
      {"Primera. La Constitución ampara y respeta", DispositionKind::Additional, "Disp. adic. 1.ª"},
      {"Primera.", DispositionKind::Transitional, "Disp. trans. 1.ª"},
      {"Segunda.", DispositionKind::Final, "Disp. final 2.ª"},
      {"Decimotercera.", DispositionKind::Additional, "Disp. adic. 13.ª"},
      {"Única.", DispositionKind::Derogating, "Disp. derog. única"},
      {"Primero.", DispositionKind::Additional, "-"},  // a paragraph's numbering
      {"Primera vez que", DispositionKind::Additional, "-"},
  };
  for (const auto& c : cases) EXPECT_EQ(Named(c.line, c.group), c.named) << c.line;
}

// A Constitution-like text: the lines before decide, and each group keeps
// its own "Primera.".
TEST(TextHeadingsTest, FindHeadingsReadsTheTextInOrder) {
  const TextDocument document(Cp(
      "Constitución Española.\r\n\r\nPREÁMBULO\r\n\r\nLa Nación española.\r\n\r\n"  // 0..5
      "TÍTULO PRELIMINAR\r\n\r\nArtículo 1.\r\n\r\n1. España se constituye\r\n"           // 6..10
      "según el\r\nArtículo 13. que no es un título\r\n\r\n"                              // 11..13
      "Artículo 13.\r\n\r\nArtículo 135.\r\n\r\n"                                        // 14..17
      "DISPOSICIONES ADICIONALES\r\n\r\nPrimera.\r\n\r\nDISPOSICIONES TRANSITORIAS\r\n\r\n"  // 18..23
      "Primera.\r\n\r\nDISPOSICIÓN DEROGATORIA\r\n\r\n1. Queda derogada\r\n\r\nTÍTULO I\r\n\r\nPrimera.\r\n"));
  const std::vector<Heading> headings = FindHeadings(document);
  std::vector<std::pair<std::size_t, std::string>> found;
  for (const Heading& heading : headings) found.emplace_back(heading.line, Cp850ToUtf8(ShortHeadingName(heading)));
  // Both "Primera." lines are spelt alike and differ only by the plural heading above them, which
  // shows that the second group replaces the first.
  const std::vector<std::pair<std::size_t, std::string>> expected = {
      {2, "Preámbulo"},          {6, "Título preliminar"}, {8, "Art. 1"},
      {14, "Art. 13"},           {16, "Art. 135"},         {18, "Disp. adic."},
      {20, "Disp. adic. 1.ª"},   {22, "Disp. trans."},     {24, "Disp. trans. 1.ª"},
      {26, "Disp. derog. única"}, {30, "Título I"},
  };
  EXPECT_EQ(found, expected) << "line 12 is inside a paragraph; line 32 is past the groups";

  HeadingIndex index(document);
  EXPECT_EQ(index.At(0), nullptr);
  ASSERT_NE(index.At(15), nullptr);
  EXPECT_EQ(index.At(15)->line, 14u);
  // Past the end, reading stops at the last line and the last heading answers.
  EXPECT_EQ(index.At(100)->line, 30u);
  // Compares whole Heading values, marks and flags included, not just lines and names.
  EXPECT_EQ(index.All(), headings);
}

}  // namespace
}  // namespace lexorva
