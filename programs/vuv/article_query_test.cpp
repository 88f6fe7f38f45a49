/*
 * Follows a typed query through its whole path: parsed, matched against the headings of a small
 * text, and worded for a message. One table pairs each form with the line its heading stands on,
 * another lists what the parser must refuse, and the last compares names. The tables are in UTF-8,
 * so the input goes through Cp and the names are converted back before they are compared.
 */
#include "programs/vuv/article_query.h"

#include <gtest/gtest.h>

#include "platform/vga/cp850.h"

namespace lexorva {
namespace {

std::string Cp(std::string_view utf8) { return Utf8ToCp850(utf8).bytes; }

// The headings of a small text with every near-miss of its kind: 13 beside
// 130, 135 and 13 bis, and a "Primera." of each disposition group.
const char* const kText =
    "PREÁMBULO\r\n\r\n"
    "Artículo 1.\r\n\r\nArtículo 13 bis.\r\n\r\nArtículo 130.\r\n\r\nArtículo 135.\r\n\r\n"  // 2, 4, 6, 8
    "Artículo 13.\r\n\r\nCita el\r\nartículo 14. dentro.\r\n\r\nArtículo 1902.\r\n\r\n"          // 10, 15
    "DISPOSICIONES ADICIONALES\r\n\r\nPrimera.\r\n\r\nSegunda.\r\n\r\n"                           // 17, 19, 21
    "DISPOSICIONES TRANSITORIAS\r\n\r\nPrimera.\r\n\r\nVigésima primera.\r\n\r\n"                  // 23, 25, 27
    "Disposición derogatoria única.\r\n\r\nDisposición final primera.\r\n\r\n"                    // 29, 31
    "ANEXO I\r\n\r\nANEXO II\r\n";                                                                // 33, 35

TEST(ArticleQueryTest, EachFormTypedGoesToItsOwnHeading) {
  const TextDocument document(Cp(kText));
  const std::vector<Heading> headings = FindHeadings(document);
  const struct {
    const char* typed;
    long line;  // -1: not in the text
  } cases[] = {
      {"13", 10},
      {"art. 13", 10},
      {"Art 13", 10},
      {"artículo 13", 10},
      {"ARTICULO 13", 10},
      {"art. 13.2", 10},
      {"13 bis", 4},
      {"13bis", 4},
      {"art. 13 bis", 4},
      {"130", 6},
      {"135", 8},
      {"1", 2},
      {"1902", 15},
      {"14", -1},  // only inside a paragraph
      {"13 ter", -1},
      {"2", -1},
      {"preámbulo", 0},
      {"preambulo", 0},
      {"disposición adicional primera", 19},
      {"adicional 1", 19},
      {"da 1", 19},
      {"DA 2", 21},
      {"d.a. 2", 21},
      {"adicional segunda", 21},
      {"da", 19},
      {"transitoria primera", 25},
      {"dt 1", 25},
      {"disposición transitoria vigésima primera", 27},
      {"dt 21", 27},
      {"transitoria vigesimoprimera", 27},
      {"dt 3", -1},
      {"derogatoria", 29},
      {"dd", 29},
      {"derogatoria única", 29},
      {"disposición final primera", 31},
      {"df 1", 31},
      {"final 2", -1},
      {"anexo I", 33},
      {"anexo ii", 35},
      {"anexo 2", 35},
      {"anexo", 33},
      {"anexo III", -1},
  };
  for (const auto& c : cases) {
    const auto query = ParseArticleQuery(Cp(c.typed));
    // ASSERT leaves the test at once, as the next line dereferences the query; every form here
    // must parse, even those with line -1.
    ASSERT_TRUE(query) << c.typed;
    const auto found = FindHeading(headings, *query);
    if (c.line < 0) {
      // The message is built only when the check fails, that is when `found` holds an index;
      // value_or covers the empty case for the compiler's sake and the reader's.
      EXPECT_FALSE(found) << c.typed << " found on line " << headings[found.value_or(0)].line;
    } else {
      ASSERT_TRUE(found) << c.typed;
      EXPECT_EQ(headings[*found].line, static_cast<std::size_t>(c.line)) << c.typed;
    }
  }
}

TEST(ArticleQueryTest, WhatNamesNoPartIsRefused) {
  // Each entry fails at a different point: "art." has no number, "0" is no article, "123456" has
  // more than five digits, "da 1 2" and "anexo I II" have a token too many, and "bis 13" begins
  // with a word that is no kind.
  for (const char* typed : {"", "   ", "hola", "art.", "artículo bis", "0", "123456", "adicional hola", "da 1 2",
                            "anexo I II", "preámbulo 2", "bis 13"}) {
    EXPECT_FALSE(ParseArticleQuery(Cp(typed))) << typed;
  }
  // What follows an article's number is within it: "13.2", "13, apartado 2".
  EXPECT_EQ(ParseArticleQuery(Cp("13, apartado 2")), ArticleQuery{.number = 13});
}

// Digits come back as words or Roman numerals: "dt 13" as "decimotercera", "anexo 3" as "III".
// "derogatoria" has number 0 and so gets no ordinal.
TEST(ArticleQueryTest, TheMessageNamesWhatWasAskedFor) {
  const struct {
    const char* typed;
    const char* name;
  } cases[] = {
      {"13 bis", "artículo 13 bis"},
      {"art. 1902", "artículo 1902"},
      {"da 1", "disposición adicional primera"},
      {"dt 13", "disposición transitoria decimotercera"},
      {"df 22", "disposición final vigésima segunda"},
      {"derogatoria", "disposición derogatoria"},
      {"anexo 3", "anexo III"},
      {"preámbulo", "preámbulo"},
  };
  for (const auto& c : cases) {
    const auto query = ParseArticleQuery(Cp(c.typed));
    ASSERT_TRUE(query) << c.typed;
    EXPECT_EQ(Cp850ToUtf8(QueryName(*query)), c.name);
  }
}

}  // namespace
}  // namespace lexorva
