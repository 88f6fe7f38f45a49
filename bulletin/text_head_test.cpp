/*
 * Checks that ReadHeadFacts finds the identifier and the day in a head built by HeadLines, and
 * that it gives neither for near misses nor looks past its limit of lines.
 */
#include "bulletin/text_head.h"

#include <gtest/gtest.h>

namespace lexorva {
namespace {

TEST(ReadHeadFacts, ReadsBackTheHeadAnImportWrites) {
  ProvisionMetadata metadata;
  metadata.identifier = "BOE-A-1979-90001";
  metadata.eli = "https://www.example.org/eli/es/l/1979/01/05/9/con";
  metadata.title = "Ley 9/1979";
  std::string head = "                      Ley 9/1979\r\n\r\n";
  for (const HeadLine& line : HeadLines(metadata, {19980630, true}, false)) head += line.text + "\r\n";
  const HeadFacts facts = ReadHeadFacts(head + "\r\nTexto.\r\n");
  EXPECT_EQ(facts.identifier, "BOE-A-1979-90001");
  EXPECT_EQ(facts.inForce, 19980630);
}

// The rejected identifiers have a word before them, a letter in the year, or no digits after the
// last hyphen; the rejected days are one February lacks, one after a small v, and one without
// leading zeros.
TEST(ReadHeadFacts, OnlyAnIdentifierThatStartsALineAndARealDay) {
  const struct {
    std::string_view head;
    std::string identifier;
    std::optional<CompactDate> inForce;
  } cases[] = {
      {"BOE-A-2011-15210\nVigente a 01/02/2020\n", "BOE-A-2011-15210", 20200201},
      {"Ref. BOE-A-2011-15210\nVigente a 31/02/2020\n", "", std::nullopt},
      {"BOE-A-20X1-15210\nvigente a 01/02/2020\n", "", std::nullopt},
      {"BOE-A-2011-\nVigente a 1/2/2020\n", "", std::nullopt},
      {"", "", std::nullopt},
  };
  for (const auto& c : cases) {
    const HeadFacts facts = ReadHeadFacts(c.head);
    EXPECT_EQ(facts.identifier, c.identifier) << c.head;
    EXPECT_EQ(facts.inForce, c.inForce) << c.head;
  }
}

TEST(ReadHeadFacts, LooksOnlyAtTheFirstLines) {
  // Twenty empty lines are more than the 15 that are read, so the identifier on the next one goes
  // unseen.
  std::string text(20, '\n');
  EXPECT_EQ(ReadHeadFacts(text + "BOE-A-2011-15210\n").identifier, "");
}

}  // namespace
}  // namespace lexorva
