/*
 * Checks the reading of one line against a table of inputs, then the search through a whole text.
 * The table pairs forms that must be read with near misses: a short year, a missing number, a
 * stray letter. The second test sets an identifier near the top against one far below it.
 */
#include "programs/vuv/head_identifier.h"

#include <gtest/gtest.h>

namespace lexorva {
namespace {

TEST(HeadIdentifierTest, ALineGivesTheIdentifierAloneOrBeforeTheEliAddress) {
  const struct {
    const char* line;
    const char* identifier;  // "" for none
  } cases[] = {
      {"BOE-A-1978-31229", "BOE-A-1978-31229"},
      {"        BOE-A-1978-31229  ", "BOE-A-1978-31229"},
      {"BOE-A-1978-31229 \xFA ELI: https://www.example.org/eli/es/c/1978/12/27/(1)/con", "BOE-A-1978-31229"},
      {"BOE-A-1978-31229 \xC2\xB7 ELI: https://www.example.org/eli", "BOE-A-1978-31229"},  // a UTF-8 head
      {"BOE-A-1978-31229 y la ley que la desarrolla", ""},  // a sentence that starts with one
      {"Ver BOE-A-1978-31229", ""},
      {"BOE-A-78-31229", ""},
      {"BOE-A-1978-", ""},
      {"BOE-A-1978-3122x", ""},
      {"BOE-B-1978-31229", ""},
      {"", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(HeadLineIdentifier(c.line).value_or(""), c.identifier) << c.line;
  }
}

TEST(HeadIdentifierTest, TheTextsHeadGivesItAndTheBodyDoesNot) {
  const std::string head = "  Ley 9/1979, de 5 de enero, inventada.\r\n\r\n"
                           "BOE-A-1979-90001 \xFA ELI: https://www.example.org/eli/es/l/1979/01/05/9/con\r\n"
                           "Texto consolidado\r\n";
  // The literal is broken after \xA1 because the escape would otherwise take the c of "culo" as
  // another hexadecimal digit.
  EXPECT_EQ(TextIdentifier(TextDocument(head + "Art\xA1" "culo 1.\r\n")).value_or(""), "BOE-A-1979-90001");

  std::string late = "TEXTO DE DEMOSTRACI\xE0N\r\n";
  // With the title these make 21 lines, so the identifier stands on the 22nd, past the 15 that are
  // looked at.
  for (int i = 0; i < 20; ++i) late += "l\xA1nea\r\n";
  EXPECT_FALSE(TextIdentifier(TextDocument(late + "BOE-A-1979-90001\r\n"))) << "a line of the body is the text's own";
  EXPECT_FALSE(TextIdentifier(TextDocument("")));
}

}  // namespace
}  // namespace lexorva
