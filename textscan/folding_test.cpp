#include "textscan/folding.h"

#include <gtest/gtest.h>

#include <map>

#include "platform/vga/cp850.h"

namespace lexorva {
namespace {

std::string Cp(std::string_view utf8) { return Utf8ToCp850(utf8).bytes; }

// Every byte a folding changes, with what it becomes; every other byte must
// stay as it is.
std::map<int, int> LettersAnd(std::map<int, int> accented) {
  for (int byte = 'a'; byte <= 'z'; ++byte) accented[byte] = byte - 32;
  return accented;
}

const std::map<int, int> kListFolded = LettersAnd({
    {132, 142}, {148, 153}, {164, 165}, {134, 143}, {135, 128},  // ä ö ñ å ç: UpperCase only
    {181, 'A'}, {160, 'A'}, {144, 'E'}, {130, 'E'}, {214, 'I'}, {161, 'I'},
    {224, 'O'}, {162, 'O'}, {233, 'U'}, {163, 'U'}, {154, 'U'}, {129, 'U'},
});

const std::map<int, int> kTextFolded = LettersAnd({
    {132, 142}, {148, 153}, {164, 165}, {134, 143}, {135, 128},
    {144, 'E'}, {130, 'E'}, {160, 'A'}, {162, 'O'}, {161, 'I'}, {163, 'U'}, {154, 'U'}, {129, 'U'},
});

// The one upper-casing under both foldings: a..z and seven accented letters;
// á í ó ú stay lower case and no byte becomes Á Í Ó Ú.
TEST(Folding, UpperCaseMapsOnlyTheLettersOfItsTable) {
  const std::map<int, int> changed = LettersAnd({
      {132, 142}, {148, 153}, {129, 154}, {130, 144}, {164, 165}, {134, 143}, {135, 128},
  });
  for (int byte = 0; byte < 256; ++byte) {
    const auto it = changed.find(byte);
    const int expected = it == changed.end() ? byte : it->second;
    EXPECT_EQ(UpperCase(static_cast<std::uint8_t>(byte)), expected) << "byte " << byte;
    EXPECT_EQ(kUpperCase[byte], expected) << "byte " << byte;
  }
  EXPECT_EQ(Cp850ToUtf8(UpperCase(Cp("áíóúÁÍÓÚäöüéñåç"))), "áíóúÁÍÓÚÄÖÜÉÑÅÇ");
}

TEST(Folding, EveryByteMapsAsItsTableSays) {
  struct Case {
    const char* name;
    const FoldTable& table;
    const std::map<int, int>& changed;
  };
  for (const Case& c : {Case{"ListFold", kListFold, kListFolded}, Case{"TextFold", kTextFold, kTextFolded}}) {
    for (int byte = 0; byte < 256; ++byte) {
      const auto it = c.changed.find(byte);
      const int expected = it == c.changed.end() ? byte : it->second;
      EXPECT_EQ(c.table[byte], expected) << c.name << " of byte " << byte;
    }
  }
}

TEST(Folding, LettersOutsideTheTablesKeepTheirMarks) {
  // à è ì ò ù, Ñ, Ç, Ä, the capitals À È, and the blank and digits.
  for (const int byte : {133, 138, 141, 149, 151, 165, 128, 142, 183, 212, int{' '}, int{'0'}, int{'9'}, 0, 255}) {
    EXPECT_EQ(kListFold[byte], byte) << byte;
    EXPECT_EQ(kTextFold[byte], byte) << byte;
  }
  for (const int capital : {181, 214, 224, 233}) EXPECT_EQ(kTextFold[capital], capital) << "Á Í Ó Ú in the texts";
}

TEST(Folding, TheExamplesFoldAsTheUserExpects) {
  struct Case {
    const char* text;
    const char* listFolded;
    const char* textFolded;
  };
  const Case cases[] = {
      {"Jurisdicción Militar", "JURISDICCION MILITAR", "JURISDICCION MILITAR"},
      {"ÍNDICE", "INDICE", "ÍNDICE"},
      {"índice", "INDICE", "INDICE"},
      {"cigüeña", "CIGUEÑA", "CIGUEÑA"},
      {"ñandú", "ÑANDU", "ÑANDU"},
      {"régimen", "REGIMEN", "REGIMEN"},
      {"ÁRBOL ÚTIL Ó", "ARBOL UTIL O", "ÁRBOL ÚTIL Ó"},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Cp850ToUtf8(ListFold(Cp(c.text))), c.listFolded) << c.text;
    EXPECT_EQ(Cp850ToUtf8(TextFold(Cp(c.text))), c.textFolded) << c.text;
  }
  EXPECT_EQ(Cp850ToUtf8(UpperCase(Cp("ñandú"))), "ÑANDú");
}

TEST(Folding, KeepsTheLengthOfAnyText) {
  std::string every;
  for (int byte = 0; byte < 256; ++byte) every.push_back(static_cast<char>(byte));
  EXPECT_EQ(ListFold(every).size(), 256u);
  EXPECT_EQ(TextFold(every).size(), 256u);
  EXPECT_EQ(ListFold(std::string_view("a\0b", 3)), std::string("A\0B", 3));
}

}  // namespace
}  // namespace lexorva
