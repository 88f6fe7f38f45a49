/*
 * Checks where MarkedSpans begins and ends each mark on a line, and that IsChangesDocument goes by
 * the first line alone.
 */
#include "programs/vuv/change_marks.h"

#include <gtest/gtest.h>

#include <string>

namespace lexorva {
namespace {

// The spans as the line with each one bracketed: "<R:[-a-]>" or "<A:{+b+}>".
std::string Spans(std::string_view line) {
  std::string shown;
  std::size_t at = 0;
  // Text between spans is copied from the end of the last one, so a span that is missing,
  // misplaced or cut short changes the result.
  for (const MarkedSpan& span : MarkedSpans(line)) {
    shown += std::string(line.substr(at, span.begin - at)) + (span.mark == ChangeMark::Removed ? "<R:" : "<A:") +
             std::string(line.substr(span.begin, span.end - span.begin)) + ">";
    at = span.end;
  }
  return shown + std::string(line.substr(at));
}

// Touching marks such as "[-ciudadanos-]{+españoles+}" give two spans, because the search goes on
// from the end of the first. In "{+con -] dentro+}" the inner "-]" closes nothing.
TEST(ChangeMarksTest, ALineGivesEachMarkFromItsOpeningToItsClosing) {
  const struct {
    const char* line;
    const char* spans;
  } cases[] = {
      {"sin marcas", "sin marcas"},
      {"los [-ciudadanos-]{+españoles+} son", "los <R:[-ciudadanos-]><A:{+españoles+}> son"},
      {"{+al principio+} y [-al final-]", "<A:{+al principio+}> y <R:[-al final-]>"},
      {"[--]", "<R:[--]>"},
      {"[-]", "[-]"},                                  // its closing would overlap its opening
      {"a [-abierta hasta el final", "a [-abierta hasta el final"},  // never closed on its line
      {"[-uno-] [-dos", "<R:[-uno-]> [-dos"},
      {"[-sin cierre {+cerrada+}", "[-sin cierre <A:{+cerrada+}>"},  // the other kind still counts
      {"{+con -] dentro+}", "<A:{+con -] dentro+}>"},  // only its own closing ends it
      {"[-con {+ dentro-]", "<R:[-con {+ dentro-]>"},
      {"-] +} sueltos", "-] +} sueltos"},
  };
  for (const auto& c : cases) EXPECT_EQ(Spans(c.line), c.spans) << c.line;
}

// \xE0 is Ó and \xA2 is ó in code page 850. The words count only in capitals and on the first
// line, and the empty text must give false.
TEST(ChangeMarksTest, OnlyATextThatSaysItIsAComparisonIsOne) {
  const struct {
    const char* text;
    bool changes;
  } cases[] = {
      {"CAMBIOS DE REDACCI\xE0N entre el 29/12/1978 y el 03/01/2027\r\n[-a-]\r\n", true},
      {"CAMBIOS DE REDACCI\xE0N\r\n", true},
      {"Ley 1/2000 [-a-]\r\nCAMBIOS DE REDACCI\xE0N\r\n", false},
      {"cambios de redacci\xA2n\r\n", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsChangesDocument(TextDocument(c.text)), c.changes) << c.text;
}

}  // namespace
}  // namespace lexorva
