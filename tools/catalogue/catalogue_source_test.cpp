#include "tools/catalogue/catalogue_source.h"

#include <gtest/gtest.h>

#include "data/catalogue.h"

namespace lexorva::tools {
namespace {

const std::string kRow = "\"27/12/78  Constitución                               CONSTITUCION     112/78\",33";

std::vector<SourceFile> NinePacks(const std::string& pack3) {
  std::vector<SourceFile> packs;
  for (int pack = 1; pack <= 9; ++pack) {
    const std::string name = "pack" + std::to_string(pack) + ".txt";
    packs.push_back({name, pack == 3 ? pack3 : "# header\n" + kRow + "\n\"fin\",1\n"});
  }
  return packs;
}

TEST(CatalogueSource, BecomesTheCodePage850ResourceTheProgramLoads) {
  const auto build = BuildCatalogueResource(NinePacks("# pack 3\n\n" + kRow + "\r\n" + kRow + "\n\"fin\",1"));
  ASSERT_FALSE(build.error) << *build.error;
  EXPECT_TRUE(build.resource.starts_with("\"27/12/78  Constituci\xA2n "));
  EXPECT_TRUE(build.resource.ends_with("\"fin\",1\r\x1A"));
  EXPECT_EQ(build.resource.find('\n'), std::string::npos) << "rows are separated by CR only";
  const Catalogue catalogue = LoadCatalogue(build.resource);
  EXPECT_EQ(catalogue.LastRow(3), 1);
  EXPECT_EQ(catalogue.Entry(3, 2).text, "fin");
  EXPECT_EQ(catalogue.Entry(3, 0).text.size(), 76u);
}

TEST(CatalogueSource, BadSourcesFailNamingFileAndLine) {
  std::string tooMany;
  for (int i = 0; i < 201; ++i) tooMany += kRow + "\n";
  struct Case {
    std::string pack3;
    std::string error;
  };
  const Case cases[] = {
      {kRow + "\n\"fin\",1\n\"año €\",1\n", "pack3.txt:3: a row after the end marker"},
      {"\"27/12/78  Constitución “x”                           CONSTITUCION     112/78\",33\n\"fin\",1\n",
       "pack3.txt:1: character 24 of the text is not in code page 850"},
      {"\"27/12/78  Constitución                               CONSTITUCION    112/78\",33\n\"fin\",1\n",
       "pack3.txt:1: text is 75 characters, not 76"},
      {"\"27/12/78  Constitución                               CONSTITUCION     112/78\",1000\n\"fin\",1\n",
       "pack3.txt:1: page count '1000' is not a number from 0 to 999"},
      {"\"27/12/78  Constitución                               CONSTITUCION     112/78\",-1\n\"fin\",1\n",
       "pack3.txt:1: page count '-1' is not a number from 0 to 999"},
      {"\"27/12/78  Constitución                               CONSTITUCION     112/78\"\n\"fin\",1\n",
       "pack3.txt:1: the text is not followed by a comma and its page count"},
      {"27/12/78,1\n\"fin\",1\n", "pack3.txt:1: a row starts with a double quote"},
      {"# only a comment\n" + kRow + "\n", "pack3.txt:2: missing end marker \"fin\",1"},
      {"\"fin\",1\n", "pack3.txt:1: the pack has no row before its end marker"},
      {tooMany + "\"fin\",1\n", "pack3.txt:202: more than 201 rows in the pack"},
  };
  for (const Case& c : cases) {
    const auto build = BuildCatalogueResource(NinePacks(c.pack3));
    ASSERT_TRUE(build.error) << "accepted, expected: " << c.error;
    EXPECT_EQ(*build.error, c.error);
    EXPECT_TRUE(build.resource.empty());
  }
}

TEST(CatalogueSource, EmbeddingKeepsEveryByte) {
  const std::string resource = "\"\xA2\xFF\",1\r\x1A";
  const std::string source = EmbeddingSource(resource);
  EXPECT_NE(source.find("34,-94,-1,34,44,49,13,26,"), std::string::npos) << source;
  EXPECT_NE(source.find("EmbeddedCatalogueResource()"), std::string::npos);
}

}  // namespace
}  // namespace lexorva::tools
