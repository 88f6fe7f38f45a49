#include "programs/vuv/provision_library.h"

#include <gtest/gtest.h>

#include "platform/vga/cp850.h"
#include "programs/vuv/text_title.h"
#include "textscan/folding.h"

namespace lexorva {
namespace {

std::string Cp(std::string_view utf8) { return Utf8ToCp850(utf8).bytes; }

ProvisionName Named(std::string_view utf8) {
  std::size_t used = 0;
  if (utf8.starts_with("BOE-A-")) return ProvisionName{.id = std::string(utf8)};
  return ReadProvisionName(ListFold(Cp(utf8)), used).value();
}

// An imported text's head: the title, its identifier on a line of its own.
std::string Head(std::string_view title, std::string_view id, int blankLines = 1) {
  std::string head = "  " + Cp(title) + "\r\n";
  for (int i = 0; i < blankLines; ++i) head += "\r\n";
  return head + "                          " + std::string(id) + "\r\n\r\nArt\xA1" "culo 1.\r\n";
}

TEST(FolderLibraryTest, FindsAProvisionByItsRowOrByTheHeadOfItsText) {
  MemoryFiles files;
  files.files["0"] = "Constituci\xA2n\r\n";
  files.files["13.9"] = "Ley 30/92\r\n";
  files.files["5.2"] = Head("Ley 99/2099, de 1 de enero, inventada.", "BOE-A-2099-12345");
  files.files["6.2"] = Head("Ley 98/2098, de 1 de enero, inventada.", "BOE-A-2098-1", 20);  // its identifier too far down
  FolderLibrary library(files, BuiltInCatalogue(), "/home/x", "1.9");
  const struct {
    const char* name;
    const char* dosName;
    const char* message;
  } cases[] = {
      {"Ley 30/1992", "13.9", ""},
      {"Ley 30/92", "13.9", ""},
      {"Constitución", "0", ""},
      {"BOE-A-2099-12345", "5.2", ""},
      {"Ley 99/2099", "5.2", ""},
      {"Ley Orgánica 6/1985", "", "Ley Orgánica 6/1985 es la fila 11.9, que falta: lexorva-import --download 11.9"},
      {"BOE-A-2098-1", "", "BOE-A-2098-1 no está: lexorva-import --id BOE-A-2098-1 --as N.P"},
      {"Ley 98/2098", "6.2", ""},  // by its title, the first line
      {"Ley 30/1993", "", "Ley 30/1993 no está en el catálogo ni en esta carpeta"},
  };
  for (const auto& c : cases) {
    const ProvisionLibrary::Answer answer = library.Find(Named(c.name));
    EXPECT_EQ(answer.dosName, c.dosName) << c.name;
    EXPECT_EQ(Cp850ToUtf8(answer.message), c.message) << c.name;
  }
}

TEST(FolderLibraryTest, TheHeadGivesItsIdentifierAndItsTitlesName) {
  EXPECT_EQ(HeadKeys(Head("Ley 40/2015, de 1 de octubre.", "BOE-A-2015-10566")),
            (std::vector<std::string>{"LEY 40/15", "BOE-A-2015-10566"}));
  EXPECT_EQ(HeadKeys("TEXTO DE DEMOSTRACI\xE0N\r\nBOE-A-1-1\r\nBOE-A-2000-x\r\n"), std::vector<std::string>{});
  // As the import writes it: the ELI address after the identifier.
  EXPECT_EQ(HeadKeys(Head("Ley 40/2015, de 1 de octubre.", "BOE-A-2015-10566 \xFA ELI: https://www.example.org/eli")),
            (std::vector<std::string>{"LEY 40/15", "BOE-A-2015-10566"}));
}

}  // namespace
}  // namespace lexorva
