/*
 * Runs InForceNote on small texts against a fixed today, with the line in the head, malformed,
 * missing or too far down.
 */
#include "programs/vuv/text_in_force.h"

#include <gtest/gtest.h>

namespace lexorva {
namespace {

// An imported text's first lines: its title, then its head.
std::string Headed(std::string_view inForceLine) {
  // The given line lands fifth, well within the lines searched. The literal is split after \xA1
  // because the "c" of "culo" is a hexadecimal digit and would join the escape.
  return "                    Ley 1/1990, de prueba\r\n\r\nBOE-A-1990-90001\r\nTexto consolidado\r\n" +
         std::string(inForceLine) + "\r\n\r\nArt\xA1" "culo 1.\r\n";
}

TEST(TextInForce, TheTopRowSaysTheDayOnlyOfATextThatIsNotTodaysLaw) {
  const CivilDate today{2027, 1, 3};
  struct Case {
    std::string name;
    std::string text;
    std::string note;
  };
  // In the last case some forty line ends push a well-formed line beyond the sixteen lines
  // searched, so distance alone must silence it.
  const Case cases[] = {
      {"a day in the past", Headed("Vigente a 30/06/1998"), "vigente a 30/06/1998"},
      {"today's text says nothing", Headed("Vigente a 03/01/2027"), ""},
      {"a day to come", Headed("Vigente a 01/01/2030"), "vigente a 01/01/2030"},
      {"a text without a head", "Art\xA1" "culo 1.\r\nVigente el plazo.\r\n", ""},
      {"a line that only begins so", Headed("Vigente a 30/06/1998 y no antes"), ""},
      {"a day written otherwise", Headed("Vigente a 30-06-1998"), ""},
      {"such a line far into the text is the text's own",
       std::string(40, '\n').insert(0, "Texto\r\n") + "Vigente a 30/06/1998\r\n", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(InForceNote(TextDocument(c.text), today), c.note) << c.name;
}

}  // namespace
}  // namespace lexorva
