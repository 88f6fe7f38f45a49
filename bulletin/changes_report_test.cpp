/*
 * Checks the layout of a changes report mostly through its printed form, with the marks written
 * out, so that an expected line reads as a user would see it. Hand-made cases fix the reading of
 * marks, the places where lines break and the text of a whole provision. A seeded random test
 * covers what must hold for any mixture of runs: no line passes the width and no character is
 * lost.
 */
#include "bulletin/changes_report.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <random>

namespace lexorva {
namespace {

using ::testing::ElementsAre;

std::vector<std::string> Plain(const std::vector<MarkedLine>& lines) {
  std::vector<std::string> texts;
  for (const MarkedLine& line : lines) texts.push_back(PlainLine(line));
  return texts;
}

TEST(ParseMarkedLine, GivesTheMarkedSegments) {
  // In "[-a {+b-] c+}" the removed pair opens first and closes at index 7, so the "{+" inside it
  // is plain text. Reading goes on at index 9, where " c+}" has a closing without an opening.
  const struct {
    std::string_view line;
    MarkedLine segments;
  } cases[] = {
      {"a [-b-]{+c+} d",
       {{RunKind::kSame, "a "}, {RunKind::kRemoved, "b"}, {RunKind::kAdded, "c"}, {RunKind::kSame, " d"}}},
      {"{+nuevo+}", {{RunKind::kAdded, "nuevo"}}},
      // An opening without its closing, or a closing alone, is text.
      {"el art. [-3 y", {{RunKind::kSame, "el art. [-3 y"}}},
      {"x -] y +}", {{RunKind::kSame, "x -] y +}"}}},
      {"[-a {+b-] c+}", {{RunKind::kRemoved, "a {+b"}, {RunKind::kSame, " c+}"}}},
      {"", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseMarkedLine(c.line), c.segments) << c.line;
}

TEST(MarkedWording, LinesNeverPassTheWidthAndMarksCloseOnTheirLine) {
  std::mt19937 random(49);
  const std::vector<std::string> words = {"el", "Estado", "garantiza", "la", "protecci\xA2n", "de", "las",
                                          "personas", "con", "discapacidad", "superlargapalabrasinespacios"};
  for (int round = 0; round < 200; ++round) {
    // Widths run from 20 to 79. The longest word has 28 letters, so at the narrow end it has to be
    // cut, and each piece needs marks of its own.
    const std::size_t width = 20 + random() % 60;
    std::vector<WordRun> runs;
    std::string before, after;
    for (int w = 0; w < 30; ++w) {
      const std::string word = words[random() % words.size()] + (w == 29 ? "" : " ");
      const RunKind kind = static_cast<RunKind>(random() % 3);
      runs.push_back({kind, word});
    }
    runs.push_back({RunKind::kSame, "\n"});
    const std::vector<MarkedLine> lines = MarkedWording(runs, width);
    // Blanks are left out of the comparison because the one at a line break is dropped.
    std::string words_seen, words_given;
    for (const MarkedLine& line : lines) {
      const std::string text = PlainLine(line);
      ASSERT_LE(text.size(), width) << text;
      // Read back, the line gives the same segments.
      ASSERT_EQ(PlainLine(ParseMarkedLine(text)), text);
      for (const MarkedSegment& segment : line) {
        for (char c : segment.text) {
          if (c != ' ') words_seen += c;
        }
      }
    }
    for (const WordRun& run : runs) {
      for (char c : run.text) {
        if (c != ' ' && c != '\n') words_given += c;
      }
    }
    ASSERT_EQ(words_seen, words_given) << "no character lost or added";
  }
}

// A word that continues a marked run costs no mark of its own: where it
// fits with the closing mark it stays whole on the line.
TEST(MarkedWording, AWordThatFitsIsNeverCut) {
  // The widths are exact fits. In the first case "presente" takes 8, " los" with its marks 8 and "
  // tratados" 9, which makes 25; charging marks again for "tratados" would push it to the next
  // line. In the last case "dd" opens a new run, and 11 + 2 + 4 passes 13.
  const struct {
    std::vector<WordRun> runs;
    std::size_t width;
    std::vector<std::string> lines;
  } cases[] = {
      {{{RunKind::kSame, "presente "}, {RunKind::kAdded, "los tratados y la ley"}}, 25,
       {"presente {+los tratados+}", "{+y la ley+}"}},
      {{{RunKind::kRemoved, "uno dos tres"}}, 11, {"[-uno dos-]", "[-tres-]"}},
      {{{RunKind::kSame, "a "}, {RunKind::kRemoved, "bb cc"}, {RunKind::kAdded, "dd ee"}}, 13,
       {"a [-bb cc-]", "{+dd ee+}"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Plain(MarkedWording(c.runs, c.width)), c.lines) << "width " << c.width;
  }
}

TEST(MarkedWording, WithoutAWidthAParagraphIsALine) {
  const std::vector<WordRun> runs = {
      {RunKind::kSame, "Uno dos "}, {RunKind::kRemoved, "tres\ncuatro"}, {RunKind::kAdded, "cinco"},
      {RunKind::kSame, "\n"}};
  // The line end inside the removed run closes its marks and opens them again on the next line,
  // and the final line end adds no empty line.
  EXPECT_THAT(Plain(MarkedWording(runs, 0)), ElementsAre("Uno dos [-tres-]", "[-cuatro-]{+cinco+}"));
  // "Uno dos" takes 7 and a blank with "[-tres-]" 9 more, which passes 12.
  EXPECT_THAT(Plain(MarkedWording(runs, 12)), ElementsAre("Uno dos", "[-tres-]", "[-cuatro-]", "{+cinco+}"));
}

TEST(ChangesReport, AProvisionsChangesReadAsAText) {
  ProvisionMetadata metadata;
  metadata.identifier = "BOE-A-1979-90001";
  metadata.title = "Ley 9/1979, de prueba";
  BlockChange changed{"a2", "Art\xA1" "culo 2", ChangeKind::kChanged};
  changed.reforms = {{"BOE-A-1990-90077", "SE MODIFICA el art. 2, por Ley 1/1990.", 19900101}};
  changed.before = {"El plazo es de un mes."};
  changed.after = {"El plazo es de dos meses."};
  BlockChange added{"da1", "Disposici\xA2n adicional primera", ChangeKind::kAdded, 19900101, "BOE-A-1990-90077"};
  added.reforms = {{"BOE-A-1990-90077", "", 19900101}};
  added.after = {"Nueva."};
  BlockChange repealed{"cii", "CAP\xD6TULO II", ChangeKind::kRepealed, 19810801};
  repealed.before = {"CAP\xD6TULO II"};

  // The reform line reaches 73 characters at "Ley", and " 1/1990." would make 81, over 78, so it
  // goes to the hanging line. The added block names its reform once, in the line that says it was
  // added, though the same reform is in its list. The repealed block has no wording after, so all
  // of it is marked as removed.
  EXPECT_THAT(Plain(ProvisionChangeLines(metadata, {changed, added, repealed}, 78)),
              ElementsAre("BOE-A-1979-90001 Ley 9/1979, de prueba", "3 bloques cambian de redacci\xA2n", "",
                          "Art\xA1" "culo 2",
                          "  BOE-A-1990-90077 en vigor el 01/01/1990: SE MODIFICA el art. 2, por Ley",
                          "      1/1990.", "",
                          "El plazo es de [-un mes.-]{+dos meses.+}", "", "Disposici\xA2n adicional primera",
                          "  a\xA4" "adido por BOE-A-1990-90077 en vigor el 01/01/1990", "", "{+Nueva.+}", "",
                          "CAP\xD6TULO II", "  sin vigor desde 01/08/1981", "", "[-CAP\xD6TULO II-]"));
  EXPECT_EQ(ChangesSummary(0), "Ning\xA3n bloque cambia de redacci\xA2n");
  EXPECT_EQ(ChangesSummary(1), "1 bloque cambia de redacci\xA2n");
}

TEST(ChangesReport, ALongReformLineHangsUnderItsStart) {
  BlockChange changed{"a2", "Art\xA1" "culo 2"};
  changed.reforms = {{"BOE-A-1990-90077", std::string(30, 'x') + " " + std::string(40, 'y'), 19900101}};
  changed.before = {"a"};
  changed.after = {"b"};
  const std::vector<std::string> lines = Plain(BlockChangeLines(changed, 78));
  // The prefix, norm, day and colon take 43 characters and the first word 30; the second would
  // need 41 more. Index 0 is the heading.
  EXPECT_EQ(lines[1], "  BOE-A-1990-90077 en vigor el 01/01/1990: " + std::string(30, 'x'));
  EXPECT_EQ(lines[2], "      " + std::string(40, 'y'));
}

TEST(ChangesReport, TheFileSaysItIsAComparison) {
  const std::string title = ChangesTitle(19781229, 20270103);
  EXPECT_EQ(title, "CAMBIOS DE REDACCI\xE0N del 29/12/1978 al 03/01/2027");
  EXPECT_TRUE(IsChangesText(title));
  // Marks alone do not make a changes text; only the opening words do.
  EXPECT_FALSE(IsChangesText("Ley 9/1979 [-de prueba-]"));
  // The empty line in the middle still gets its own CR LF.
  EXPECT_EQ(ChangesFileBytes({{{RunKind::kSame, title}}, {}, {{RunKind::kAdded, "x"}}}),
            title + "\r\n\r\n{+x+}\r\n\x1A");
}

}  // namespace
}  // namespace lexorva
