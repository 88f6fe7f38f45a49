/*
 * Checks the composed demo texts through the three exported functions: repeatability, DOS line
 * format, length against the page count, heading, numbering and wording. Three catalogue rows that
 * differ in act, number and date serve as input, and accented expectations are converted to code
 * page 850 before they are compared. Line counts and layout are read from ProvisionLines, which
 * leaves out the notice; the byte format is read from ProvisionText, notice included.
 */
#include "demo/library_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "data/catalogue_row.h"
#include "demo/demo_notice.h"
#include "demo/prose_writer.h"
#include "platform/vga/cp850.h"
#include "textscan/folding.h"

namespace lexorva {
namespace {

std::string Cp(std::string_view utf8) { return Utf8ToCp850(utf8).bytes; }

const std::string kLey = Cp("28/12/78  RROO de las FAS (tres ejércitos)           LEY               85/78");
// This row has no act name and ends in a bare year, so its title falls back to "Disposición de"
// and the date.
const std::string kCodigo = Cp("22/5/1888 Código Civil (actualizado e índice)                           1888");
const std::string kOrden = Cp("30/06/80  Referente al art.205 de las RROO           ORDEN             21/80");

ListEntry Entry(const std::string& row, int pages) { return {row, pages}; }

// Centring puts spaces before a heading; they are dropped so that headings compare as plain text.
// A line of spaces alone gives an empty string.
std::string Trimmed(const std::string& line) {
  const std::size_t first = line.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : line.substr(first);
}

// Compares whole lines, so "Artículo 1." is not found in "Artículo 10."
bool HasLine(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST(ProvisionText, IsTheSameOnEveryRunAndDiffersBetweenRows) {
  EXPECT_EQ(ProvisionText(Entry(kLey, 20), 1, 1), ProvisionText(Entry(kLey, 20), 1, 1));
  EXPECT_NE(ProvisionText(Entry(kLey, 20), 1, 1), ProvisionText(Entry(kLey, 20), 1, 2))
      << "the row seeds the wording";
  EXPECT_NE(ProvisionText(Entry(kLey, 20), 1, 1), ProvisionText(Entry(kLey, 20), 2, 1))
      << "the pack seeds the wording";
}

// Whoever opens, prints or finds a demo text sees first that it is not the
// provision, and how to bring in the real one.
TEST(ProvisionText, BeginsWithTheFramedDemoNoticeAndThenItsProse) {
  const std::string text = ProvisionText(Entry(kLey, 3), 1, 1);
  ASSERT_TRUE(text.starts_with(DemoNoticeBytes()));
  EXPECT_EQ(text.substr(DemoNoticeBytes().size()), ProvisionProse(Entry(kLey, 3), 1, 1));
  const std::string notice = Cp850TextToUtf8(DemoNoticeBytes());
  EXPECT_TRUE(notice.starts_with("╔═") && notice.ends_with("═╝\r\n\r\n")) << notice;
  for (const char* says : {"TEXTO DE DEMOSTRACIÓN", "inventada", "lexorva-import --download"}) {
    EXPECT_NE(notice.find(says), std::string::npos) << says;
  }
}

// The notice stands in every demo text: a word of it would be found in all of
// them, so it holds no rank and none of the words the subjects are made of.
TEST(ProvisionText, TheDemoNoticeHoldsNoWordAReaderSearchesTheProvisionsFor) {
  std::string folded(DemoNoticeBytes());
  // Folded text is in capitals without accents, like the words below, so CODIGO would catch
  // "código". The search also finds pieces of words: FIN rules out "finales" too.
  for (char& c : folded) c = static_cast<char>(kTextFold[static_cast<unsigned char>(c)]);
  for (const char* word : {"LEY", "ORDEN", "DECRETO", "REAL", "REGLAMENTO", "CODIGO", "MILITAR", "PENAL",
                           "REGIMEN", "FIN", "SEGUNDA", "ARTICULO", "CAPITULO"}) {
    EXPECT_EQ(folded.find(word), std::string::npos) << word;
  }
}

// What every text file of the library must be, for the viewer, the search
// and the printer: DOS lines of at most 70 code page 850 characters.
TEST(ProvisionText, IsADosTextOfShortCodePage850Lines) {
  // One length per layout: no pages, no chapters, a preamble with chapters, titles (34 pages are
  // 2040 lines, past the 1500 where they begin), and a very long text.
  for (const int pages : {0, 1, 3, 34, 244}) {
    SCOPED_TRACE("pages " + std::to_string(pages));
    const std::string text = ProvisionText(Entry(kLey, pages), 1, 1);
    ASSERT_TRUE(text.ends_with("\r\n\x1A"));
    EXPECT_EQ(std::count(text.begin(), text.end(), '\x1A'), 1);
    std::size_t lineStart = 0;
    // Stops before the last byte, so the closing byte 26 is not taken for a stray control byte and
    // text[i + 1] stays in range. The CR branch steps over the LF of its pair, so an LF that
    // reaches the control-byte test is a lone one and fails.
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
      const auto byte = static_cast<unsigned char>(text[i]);
      if (byte == '\r') {
        ASSERT_EQ(text[i + 1], '\n') << "a CR without its LF at byte " << i;
        EXPECT_LE(i - lineStart, 70u) << Cp850ToUtf8(text.substr(lineStart, i - lineStart));
        lineStart = i + 2;
        ++i;
        continue;
      }
      ASSERT_GE(byte, 0x20) << "control byte " << int(byte) << " at " << i;
      // UTF-8 would show as box pieces: the prose never uses them.
      ASSERT_TRUE(byte != 0xC2 && byte != 0xC3 && byte != 0xE2) << "UTF-8 left in the text at byte " << i;
    }
  }
}

TEST(ProvisionText, FillsAboutSixtyLinesAPage) {
  for (const int pages : {1, 2, 5, 20, 33, 159, 244}) {
    for (const std::string* row : {&kLey, &kCodigo, &kOrden}) {
      // The page count doubles as the row, so each length gets its own seed. Without the notice's
      // eight lines, 20 pages must give 1192 to 1208 lines; the slack is for a last article that
      // does not end exactly at its limit.
      const int lines = static_cast<int>(ProvisionLines(Entry(*row, pages), 9, pages).size());
      EXPECT_LE(std::abs(lines - pages * kLinesPerPage), 8) << pages << " pages gave " << lines << " lines";
    }
  }
}

TEST(ProvisionText, WithNoPagesIsStillAHeadingAndAnArticle) {
  const auto lines = ProvisionLines(Entry(kOrden, 0), 1, 2);
  EXPECT_LE(lines.size(), 30u);
  // The row's "21/80" comes out with its year in full.
  EXPECT_EQ(Trimmed(lines[0]), "ORDEN 21/1980, de 30 de junio de 1980");
  EXPECT_TRUE(HasLine(lines, Cp("Artículo 1.")));
  EXPECT_FALSE(HasLine(lines, Cp("Artículo 2.")));
  EXPECT_TRUE(HasLine(lines, Cp("Disposición final única.")));
}

TEST(ProvisionText, StartsWithTheHeadingOfItsCatalogueRow) {
  struct Case {
    const std::string* row;
    std::string title, subject;
  };
  const Case cases[] = {
      {&kLey, "LEY 85/1978, de 28 de diciembre de 1978", "RROO de las FAS (tres ejércitos)"},
      {&kCodigo, "Disposición de 22 de mayo de 1888", "Código Civil (actualizado e índice)"},
      {&kOrden, "ORDEN 21/1980, de 30 de junio de 1980", "Referente al art.205 de las RROO"},
  };
  for (const Case& c : cases) {
    const auto lines = ProvisionLines(Entry(*c.row, 2), 1, 1);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(Trimmed(lines[0]), Cp(c.title));
    EXPECT_EQ(Trimmed(lines[1]), Cp(c.subject));
    EXPECT_EQ(lines[2], "");
  }
}

TEST(ProvisionText, NumbersItsArticlesInOrderUnderChaptersAndTitles) {
  const auto lines = ProvisionLines(Entry(kLey, 34), 0, 0);
  int articles = 0;
  for (const std::string& line : lines) {
    if (!line.starts_with(Cp("Artículo "))) continue;
    // The counter rises with each article line, so a gap, a repeat or a restart under a new
    // chapter fails here.
    EXPECT_EQ(line, Cp("Artículo ") + std::to_string(++articles) + ".");
  }
  EXPECT_GT(articles, 100);
  std::vector<std::string> trimmed;
  for (const std::string& line : lines) trimmed.push_back(Trimmed(line));
  for (const char* heading : {"TÍTULO I", "TÍTULO II", "CAPÍTULO I", "CAPÍTULO II", "Disposiciones generales"}) {
    EXPECT_TRUE(HasLine(trimmed, Cp(heading))) << heading;
  }
  EXPECT_EQ(lines.back(), "Dado en Madrid, a 28 de diciembre de 1978.");
  const auto lastFinal = std::find_if(lines.rbegin(), lines.rend(), [](const std::string& l) {
    return l.starts_with(Cp("Disposición final "));
  });
  ASSERT_NE(lastFinal, lines.rend());
  // On a reverse iterator, minus 1 steps forward to the line under the label. That line exists,
  // because the text ends with the "Dado en Madrid" line and not with a label.
  EXPECT_NE((lastFinal - 1)->find(Cp("entrará en vigor")), std::string::npos)
      << "the last final provision puts the text in force";
}

TEST(ProvisionText, RepeatsTheSubjectWordsInItsArticles) {
  for (const std::string* row : {&kLey, &kCodigo, &kOrden}) {
    const auto lines = ProvisionLines(Entry(*row, 5), 3, 7);
    for (const std::string& word : SubjectWords(ReadHeading(*row).subject)) {
      // Starts after title, subject and blank, so the heading's own words do not count. It counts
      // lines, not occurrences.
      const auto uses = std::count_if(lines.begin() + 3, lines.end(), [&](const std::string& line) {
        return line.find(word) != std::string::npos;
      });
      EXPECT_GE(uses, 2) << Cp850ToUtf8(word) << " in " << Cp850ToUtf8(*row);
    }
  }
}

TEST(ProvisionText, WritesSpanishWithItsAccentsAndSigns) {
  // Sixty pages give the prose room to use the rarer signs; "Í" is in the CAPÍTULO and TÍTULO
  // headings.
  const std::string text = ProvisionText(Entry(kLey, 60), 9, 1);
  for (const char* sign : {"á", "é", "í", "ó", "ú", "ñ", "ü", "«", "»", "º", "ª", "Í"}) {
    EXPECT_NE(text.find(Cp(sign)), std::string::npos) << sign;
  }
}

}  // namespace
}  // namespace lexorva
