/*
 * Checks how a marked comparison prints on a pipe and on a terminal, and which source names stand
 * for a catalogue row.
 */
#include "programs/import/changes_command.h"

#include <gtest/gtest.h>

namespace lexorva {
namespace {

TEST(ChangesOutput, MarksOnAPipeColoursOnATerminalInUtf8) {
  // The runs hold one byte a letter, \xA2 for ó as in code page 850; both outputs are UTF-8.
  const MarkedLine line = {{RunKind::kSame, "la naci\xA2n "}, {RunKind::kRemoved, "espa\xA4ola"},
                           {RunKind::kAdded, "com\xA3n"}, {RunKind::kSame, "."}};
  EXPECT_EQ(OutputLine(line, false), "la nación [-española-]{+común+}.");
  EXPECT_EQ(OutputLine(line, true), "la nación \x1b[41mespañola\x1b[m\x1b[42mcomún\x1b[m.");
}

TEST(ChangesOutput, ARowIsAnEntryNameAndAnythingElseAFile) {
  // "./53.1" names the same entry through a path, so it counts as a file.
  const struct {
    const char* source;
    bool row;
  } cases[] = {{"0", true}, {"53.1", true}, {"12.10", true}, {"ley.xml", false}, {"./53.1", false}, {"53", false}};
  for (const auto& c : cases) EXPECT_EQ(IsRowSource(c.source), c.row) << c.source;
}

}  // namespace
}  // namespace lexorva
