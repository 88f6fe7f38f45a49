/*
 * Checks ActName and SubjectWords against tables of input and expected output. The expected values
 * are written in UTF-8 and converted to CP850 before they are compared, since both functions are
 * held to CP850 bytes.
 */
#include "demo/prose_writer.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/vga/cp850.h"

namespace lexorva {
namespace {

std::string Cp(std::string_view utf8) { return Utf8ToCp850(utf8).bytes; }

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
  // The rank goes in unconverted, which is the same text in either encoding because each rank here
  // is plain ASCII.
  for (const auto& [rank, name] : cases) EXPECT_EQ(ActName(rank), Cp(name)) << rank;
}

TEST(SubjectWords, KeepTheWordsWorthSearchingFor) {
  // A final dot is cut ("Proc." gives "Proc") while an inner one stays ("art.205"). Brackets alone
  // do not drop a word: "ejércitos" is kept, "actualizado" and "índice" are not.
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
}  // namespace lexorva
