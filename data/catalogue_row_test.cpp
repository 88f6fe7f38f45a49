#include "programs/library/provision_heading.h"

#include <gtest/gtest.h>

#include "platform/vga/cp850.h"
#include "programs/library/prose_writer.h"

namespace lexorva::tools {
namespace {

std::string Cp(std::string_view utf8) { return Utf8ToCp850(utf8).bytes; }

// A 76-column catalogue row: date, extract, two blanks, rank left and number right.
std::string Row(std::string_view date, std::string_view subject, std::string_view rank, std::string_view number) {
  const auto padded = [](std::string text, std::size_t width) { return text + std::string(width - text.size(), ' '); };
  const std::string rankField = padded(Cp(rank), 23 - number.size()) + std::string(number);
  return padded(std::string(date), 10) + padded(Cp(subject), 41) + "  " + rankField;
}

TEST(ReadHeading, ReadsTheColumnsOfACatalogueRow) {
  struct Case {
    std::string row;
    std::string rank, number, date, subject, title;  // UTF-8
  };
  const Case cases[] = {
      {Cp("28/12/78  RROO de las FAS (tres ejércitos)           LEY               85/78"), "LEY", "85/1978",
       "28 de diciembre de 1978", "RROO de las FAS (tres ejércitos)", "LEY 85/1978, de 28 de diciembre de 1978"},
      {Row("22/5/1888", "Código Civil (actualizado e índice)", "", "1888"), "", "", "22 de mayo de 1888",
       "Código Civil (actualizado e índice)", "Disposición de 22 de mayo de 1888"},
      {Row("01/07/85", "Ley Orgánica del Poder Judicial", "LEY ORGANICA", "13/85"), "LEY ORGANICA", "13/1985",
       "1 de julio de 1985", "Ley Orgánica del Poder Judicial", "LEY ORGANICA 13/1985, de 1 de julio de 1985"},
      {Row("08/02/46", "Ley Hipotecaria (actualizada)", "DECRETO", "--/46"), "DECRETO", "", "8 de febrero de 1946",
       "Ley Hipotecaria (actualizada)", "DECRETO, de 8 de febrero de 1946"},
      {Row("03/2/1881", "Ley de Enjuiciamiento Civil (actualizada)", "LEY", "1882"), "LEY", "", "3 de febrero de 1881",
       "Ley de Enjuiciamiento Civil (actualizada)", "LEY, de 3 de febrero de 1881"},
      {Row("22/12/89", "T.R. Ley de Sociedades Anónimas", "R.D.LEGISLATIVO", "1564/89"), "R.D.LEGISLATIVO",
       "1564/1989", "22 de diciembre de 1989", "T.R. Ley de Sociedades Anónimas",
       "R.D.LEGISLATIVO 1564/1989, de 22 de diciembre de 1989"},
      {Row("1996-98", "Disposiciones recientes", "ORDEN", "5/90"), "ORDEN", "5/1990", "", "Disposiciones recientes",
       "ORDEN 5/1990"},
      {Row("31/13/90", "Mes imposible", "ORDEN", ""), "ORDEN", "", "", "Mes imposible", "ORDEN"},
      {"abc", "", "", "", "", "Disposición"},
  };
  for (const Case& c : cases) {
    const ProvisionHeading heading = ReadHeading(c.row);
    SCOPED_TRACE(Cp850ToUtf8(c.row));
    EXPECT_EQ(heading.rank, Cp(c.rank));
    EXPECT_EQ(heading.number, c.number);
    EXPECT_EQ(heading.date, c.date);
    EXPECT_EQ(heading.subject, Cp(c.subject));
    EXPECT_EQ(TitleLine(heading), Cp(c.title));
  }
}

TEST(ActName, FollowsTheRankAsTheCatalogueWritesIt) {
  const std::pair<std::string, std::string> cases[] = {
      {"LEY", "la presente Ley"},
      {"ley", "la presente Ley"},
      {"LEY ORGANICA", "la presente Ley Orgánica"},
      {"REAL DECRETO", "el presente Real Decreto"},
      {"REAL DECRETO LEY", "el presente Real Decreto-ley"},
      {"R.D.LEGISLATIVO", "el presente Real Decreto Legislativo"},
      {"REGLAMENTO CGPJ", "el presente Reglamento"},
      {"RESOLUCION", "la presente Resolución"},
      {"LEYES", "la presente disposición"},
      {"", "la presente disposición"},
  };
  for (const auto& [rank, name] : cases) EXPECT_EQ(ActName(rank), Cp(name)) << rank;
}

TEST(SubjectWords, KeepTheWordsWorthSearchingFor) {
  const std::pair<std::string, std::vector<std::string>> cases[] = {
      {"RROO de las FAS (tres ejércitos)", {"RROO", "FAS", "ejércitos"}},
      {"Rég. Jurídico AAPP y Proc. Admvo. Común", {"Jurídico", "AAPP", "Proc", "Admvo", "Común"}},
      {"Referente al art.205 de las RROO", {"art.205", "RROO"}},
      {"«Código» sobre  la materia", {"Código", "materia"}},
      {"Código Civil (actualizado e índice)", {"Código", "Civil"}},
      {"", {}},
  };
  for (const auto& [subject, words] : cases) {
    std::vector<std::string> expected;
    for (const std::string& word : words) expected.push_back(Cp(word));
    EXPECT_EQ(SubjectWords(Cp(subject)), expected) << subject;
  }
}

}  // namespace
}  // namespace lexorva::tools
