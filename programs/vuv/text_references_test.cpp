#include "programs/vuv/text_references.h"

#include <gtest/gtest.h>

#include "platform/vga/cp850.h"

namespace lexorva {
namespace {

std::string Cp(std::string_view utf8) { return Utf8ToCp850(utf8).bytes; }

// A reference as the tests write it: what it shows, "->", where it goes.
std::string Described(const TextReference& reference) {
  std::string where;
  if (reference.article) where = Cp850ToUtf8(QueryName(*reference.article));
  if (reference.provision) where += (where.empty() ? "" : " de ") + Cp850ToUtf8(ProvisionLabel(*reference.provision));
  return Cp850ToUtf8(reference.shown) + " -> " + where;
}

std::vector<std::string> Found(std::string_view utf8Text, std::size_t first = 0, std::size_t count = 100) {
  const TextDocument document(Cp(utf8Text));
  std::vector<std::string> found;
  for (const TextReference& reference : FindReferences(document, first, count)) found.push_back(Described(reference));
  return found;
}

TEST(TextReferencesTest, TheFormsOfAReferenceAreRead) {
  using Refs = std::vector<std::string>;
  const struct {
    const char* text;
    Refs found;
  } cases[] = {
      {"los derechos reconocidos en el artículo 23, salvo", {"artículo 23 -> artículo 23"}},
      {"según el art. 13.2 de esta ley", {"art. 13.2 -> artículo 13"}},
      {"los artículos 14 a 29 y el 30", {"artículos 14 a 29 -> artículo 14"}},
      {"los arts. 14, 15 y 16.", {"arts. 14, 15 y 16 -> artículo 14"}},
      {"el apartado 2 del artículo 143 dice", {"artículo 143 -> artículo 143"}},
      {"el artículo 13 bis regula", {"artículo 13 bis -> artículo 13 bis"}},
      {"ARTÍCULO 5 y Artículo 6", {"ARTÍCULO 5 -> artículo 5", "Artículo 6 -> artículo 6"}},
      {"el artículo 149.1.18.ª de la Constitución.",
       {"artículo 149.1.18.ª de la Constitución -> artículo 149 de Constitución"}},
      {"el artículo 5 de la Ley 40/2015, de 1 de octubre", {"artículo 5 de la Ley 40/2015 -> artículo 5 de Ley 40/2015"}},
      {"el artículo 2 del Real Decreto Legislativo 1/1994",
       {"artículo 2 del Real Decreto Legislativo 1/1994 -> artículo 2 de Real Decreto Legislativo 1/1994"}},
      {"la Ley Orgánica 6/1985, del Poder Judicial", {"Ley Orgánica 6/1985 -> Ley Orgánica 6/1985"}},
      {"el Real Decreto-ley 8/2020", {"Real Decreto-ley 8/2020 -> Real Decreto-ley 8/2020"}},
      {"Ref. BOE-A-1992-20403.", {"BOE-A-1992-20403 -> BOE-A-1992-20403"}},
      {"la Ley 30/92 y la presente Ley", {"Ley 30/92 -> Ley 30/92"}},
      // Not references: a word that only holds one, no number, a law without its number.
      {"los particulares y la Constitución", {}},
      {"esta Ley, el artículo y el artículo primero", {}},
      {"Cartículo 5 y leyes 3/2000", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(Found(c.text), c.found) << c.text;
}

// Only references that start on the lines asked for; one cut by the last of
// them is read to its end on the next.
TEST(TextReferencesTest, OnlyThePageIsReadAndAWrappedReferenceIsWhole) {
  const char* const text =
      "el artículo 1 antes\r\n"
      "titulares de los derechos reconocidos en el artículo\r\n"
      "23, salvo lo que\r\n"
      "el artículo 5 de la\r\nLey 40/2015, y el artículo 7.\r\n";
  EXPECT_EQ(Found(text, 1, 1), std::vector<std::string>{"artículo 23 -> artículo 23"});
  EXPECT_EQ(Found(text, 3, 1), std::vector<std::string>{"artículo 5 de la Ley 40/2015 -> artículo 5 de Ley 40/2015"});
  EXPECT_EQ(Found(text, 3, 2).size(), 2u);
  EXPECT_EQ(Found(text, 9, 3).size(), 0u) << "past the end";
}

TEST(TextReferencesTest, CatalogueRanksAreReadAsAReferenceNamesThem) {
  EXPECT_EQ(RankKey("R.D.LEGISLATIVO"), "REALDECRETOLEGISLATIVO");
  EXPECT_EQ(RankKey("REAL DECRETO LEY"), "REALDECRETOLEY");
  EXPECT_EQ(RankKey("LEY ORGANICA"), "LEYORGANICA");
  EXPECT_EQ(RankKey("CONSTITUCION"), "CONSTITUCION");
  EXPECT_EQ(RankKey("REGLAMENTO CGPJ"), "REGLAMENTOCGPJ");
}

}  // namespace
}  // namespace lexorva
