// What is asked of the bulletin's service and how its answers are read,
// hostile answers among them.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <variant>

#include "download/bulletin_service.h"

namespace lexorva {
namespace {

// The expected URL shows both layers of escaping: `%7B%22` opens the JSON, and `%5C%22` is a
// clause's quote, escaped for JSON first and for the URL after. Offset 200 with a limit of 100
// skips two full pages.
TEST(BulletinService, AsksASearchAsTheServicesQueryStringInJson) {
  EXPECT_EQ(SearchUrl("http://h/api", "numero_oficial:\"10/1995\" AND rango@codigo:1290", 100, 200),
            "http://h/api?query=%7B%22query%22%3A%7B%22query_string%22%3A%7B%22query%22%3A%22numero_oficial%3A%5C%22"
            "10%2F1995%5C%22%20AND%20rango%40codigo%3A1290%22%7D%7D%7D&limit=100&offset=200");
  EXPECT_EQ(DocumentUrl("http://h/api", "BOE-A-1995-25444"), "http://h/api/id/BOE-A-1995-25444");
}

// Whole clauses are compared, so the order of the conditions and the closing parenthesis are fixed
// as well. The title cases set bare words against words with reserved characters; the identifier's
// clause carries no parentheses, rank or scope.
TEST(BulletinService, WritesOnlyTheServicesFieldsWithRanksByTheirCode) {
  struct Case {
    std::string clause, expected;
  };
  const Case cases[] = {
      {NumberClause("10/1995", 1290), R"((numero_oficial:"10/1995" AND rango@codigo:1290 AND ambito@codigo:1))"},
      {NumberClause("112/1978", std::nullopt), R"((numero_oficial:"112/1978" AND ambito@codigo:1))"},
      {DayClause(19570608, 1300), R"((fecha_disposicion:19570608 AND rango@codigo:1300 AND ambito@codigo:1))"},
      {TitleClause({"Código", "Civil"}, std::nullopt), R"((titulo:(Código AND Civil) AND ambito@codigo:1))"},
      {TitleClause({"a:b", "(x)", "c\\d"}, 1340),
       R"((titulo:(a\:b AND \(x\) AND c\\d) AND rango@codigo:1340 AND ambito@codigo:1))"},
      {IdentifierClause("BOE-A-1995-25444"), R"(identificador:"BOE-A-1995-25444")"},
      {QuotedValue(R"(say "no" \ here)"), R"("say \"no\" \\ here")"},
      {AnyOf({"(a:1)", "(b:2)", "(c:3)"}), "(a:1) OR (b:2) OR (c:3)"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.clause, c.expected);
}

// The ranks without a code matter as much as the others: REGLAMENTOCGPJ must not be taken for
// REGLAMENTO, with which it begins, and the empty rank must match nothing.
TEST(BulletinService, KnowsTheCodesOfTheCataloguesRanks) {
  const std::pair<const char*, std::optional<int>> ranks[] = {
      {"CONSTITUCION", 1070}, {"LEYORGANICA", 1290}, {"LEY", 1300}, {"REALDECRETOLEGISLATIVO", 1310},
      {"REALDECRETOLEY", 1320}, {"REALDECRETO", 1340}, {"ORDEN", 1350}, {"DECRETO", 1510},
      {"ACUERDO", 1020}, {"CONVENIO", std::nullopt}, {"TRATADO", std::nullopt}, {"REGLAMENTOCGPJ", std::nullopt},
      {"", std::nullopt}};
  for (const auto& [rank, code] : ranks) EXPECT_EQ(RankCode(rank), code) << rank;
}

TEST(BulletinService, TellsARefusedQueryFromAFaultThatMayPass) {
  // Error bodies as the service sends them: XML, even when JSON was asked for.
  const std::string refused =
      "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<response>\n  <status>\n    <code>500</code>\n"
      "    <text>Server error - Code: 101</text>\n  </status>\n  <data/>\n</response>\n";
  EXPECT_EQ(ErrorTextOf(refused), "Server error - Code: 101");
  EXPECT_EQ(ErrorTextOf("<html>502 Bad Gateway</html>"), "");
  // The newline goes without a space in its place, hence the joined `parámetroquery`. The tags
  // left open do no harm, since the search needs no more than `</text>`.
  EXPECT_EQ(ErrorTextOf("<response><status><code>400</code><text>El parámetro\nquery</text>"), "El parámetroquery");
  struct Case {
    long status;
    const char* said;
    bool refused;
  };
  // For 400 and 414 the status alone decides. For 500 the text does, so it appears with both
  // refusing codes, with another code and with no text.
  const Case cases[] = {{500, "Server error - Code: 101", true}, {500, "Server error - Code: 109", true},
                        {400, "", true}, {414, "", true}, {500, "", false}, {500, "Server error - Code: 5", false},
                        {503, "", false}, {429, "", false}, {404, "La información solicitada no existe", false}};
  for (const Case& c : cases) EXPECT_EQ(IsRefusedQuery(c.status, c.said), c.refused) << c.status << " " << c.said;
}

// Four entries go in and two come out: the third has an identifier of the wrong form and the
// fourth is a string, not an object. The two good ones give their rank in different shapes, an
// object with a code and plain text, and both must end up as the text.
TEST(BulletinService, ReadsTheHitsOfASearchAnswer) {
  const auto hits = ReadSearchAnswer(R"({"status":{"code":"200"},"data":[
      {"identificador":"BOE-A-1995-25444","rango":{"codigo":"1290","texto":"Ley Orgánica"},
       "fecha_disposicion":"19951123","numero_oficial":"10/1995","titulo":"Código Penal",
       "fecha_actualizacion":"20230428","vigencia_agotada":"N"},
      {"identificador":"BOE-A-1889-4763","rango":"Real Decreto","fecha_disposicion":"18890724",
       "vigencia_agotada":"S"},
      {"identificador":"no es un identificador; /../x"},
      "basura"]})");
  ASSERT_TRUE(std::holds_alternative<std::vector<ServiceHit>>(hits));
  const auto& list = std::get<std::vector<ServiceHit>>(hits);
  ASSERT_EQ(list.size(), 2u) << "a hit without a bulletin identifier is left out";
  EXPECT_EQ(list[0].metadata.rank, "Ley Orgánica");
  EXPECT_EQ(list[0].metadata.number, "10/1995");
  EXPECT_EQ(list[0].updated, "20230428");
  EXPECT_FALSE(list[0].exhausted);
  EXPECT_EQ(list[1].metadata.rank, "Real Decreto");
  EXPECT_TRUE(list[1].metadata.number.empty());
  EXPECT_TRUE(list[1].exhausted);
}

// An empty list, missing data, an empty string and null all count as no hits. The wrong answers
// run from text that is not JSON, through JSON of another shape, to empty data under a status of
// 500, which fails this test if the data are read before the status.
TEST(BulletinService, AnAnswerOfNothingIsNoHitAndAWrongOneIsSaid) {
  for (const char* nothing : {R"({"status":{"code":"200"},"data":[]})", R"({"status":{"code":"200"}})",
                              R"({"data":""})", R"({"data":null})"}) {
    const auto hits = ReadSearchAnswer(nothing);
    ASSERT_TRUE(std::holds_alternative<std::vector<ServiceHit>>(hits)) << nothing;
    EXPECT_TRUE(std::get<std::vector<ServiceHit>>(hits).empty()) << nothing;
  }
  for (const char* wrong : {"", "<html>", "[1,2]", R"({"data":7})", R"({"data":[)",
                            R"({"status":{"code":"500","text":"Server error"},"data":""})"}) {
    EXPECT_TRUE(std::holds_alternative<std::string>(ReadSearchAnswer(wrong))) << wrong;
  }
  const auto one = ReadSearchAnswer(
      R"({"status":{"code":"200"},"data":{"identificador":"BOE-A-1978-31229","ambito":{"codigo":"1","texto":"Estatal"}}})");
  ASSERT_TRUE(std::holds_alternative<std::vector<ServiceHit>>(one)) << "one hit may come as an object";
  ASSERT_EQ(std::get<std::vector<ServiceHit>>(one).size(), 1u);
  EXPECT_EQ(std::get<std::vector<ServiceHit>>(one)[0].scope, "1");
}

// BOE-B-2001-1 has 12 characters, the shortest length taken; the last bad one has 26, over the
// limit of 24. The path and the trailing space fail because what follows the year must be digits
// to the end.
TEST(BulletinService, KnowsABulletinIdentifier) {
  for (const char* good : {"BOE-A-1995-25444", "BOE-A-1978-31229", "BOE-B-2001-1"}) {
    EXPECT_TRUE(IsBulletinIdentifier(good)) << good;
  }
  for (const char* bad : {"", "BOE-A-95-1", "BOE-A-1995-", "boe-a-1995-1", "BOE-A-1995-1/../../x", "BOE-A-1995-1 ",
                          "BOE-a-1995-1", "BOE-A-1995-123456789012345"}) {
    EXPECT_FALSE(IsBulletinIdentifier(bad)) << bad;
  }
}

// Nested(2, "1") is `[[1]]`: the brackets balance, so an answer built with it is refused for its
// depth and not for its syntax.
std::string Nested(int depth, const std::string& inside) {
  return std::string(static_cast<std::size_t>(depth), '[') + inside + std::string(static_cast<std::size_t>(depth), ']');
}

// In `deep` the outer object is level one and the status object has closed again, so the sixteenth
// `[` is level 17, over the limit of 16, and the scan ends there without touching the rest.
TEST(HostileAnswers, ANestedAnswerIsRefusedBeforeItIsParsed) {
  const std::string deep = R"({"status":{"code":"200"},"data":)" + Nested(100'000, "1") + "}";
  EXPECT_TRUE(std::holds_alternative<std::string>(ReadSearchAnswer(deep)));
  const std::string deepField = R"({"status":{"code":"200"},"data":[{"identificador":"BOE-A-1995-1","x":)" +
                                Nested(100'000, "") + "}]}";
  EXPECT_TRUE(std::holds_alternative<std::string>(ReadSearchAnswer(deepField))) << "deep inside a good hit";
  EXPECT_FALSE(NestedDeeperThan(R"({"a":[{"b":"[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[\"["}]})", 4))
      << "brackets inside strings do not count";
  // The limit itself is still allowed: with 4, five levels are too many and four are not.
  EXPECT_TRUE(NestedDeeperThan(Nested(5, ""), 4));
  EXPECT_FALSE(NestedDeeperThan(Nested(4, ""), 4));
}

// The identifiers, BOE-A-1995-1 to BOE-A-1995-3, are all well formed, so the count alone can make
// the answer fail. A limit of 2 refuses it whole instead of cutting it to two hits; a limit of 3
// takes all three.
TEST(HostileAnswers, AnAnswerOfMoreHitsThanItsPageIsRefused) {
  std::string hits;
  for (int i = 0; i < 3; ++i) {
    hits.append(i == 0 ? "" : ",").append(R"({"identificador":"BOE-A-1995-)").append(std::to_string(i + 1)).append(R"("})");
  }
  const std::string answer = R"({"status":{"code":"200"},"data":[)" + hits + "]}";
  EXPECT_TRUE(std::holds_alternative<std::string>(ReadSearchAnswer(answer, 2)));
  EXPECT_EQ(std::get<std::vector<ServiceHit>>(ReadSearchAnswer(answer, 3)).size(), 3u);
}

TEST(HostileAnswers, TheServicesWordsLoseTheirControlCharacters) {
  // Some literals are split because a hex escape takes in every hex digit that follows: `\x7fb`
  // would be one escape, not DEL and a b.
  const std::pair<std::string, std::string> cases[] = {
      {"Ley\x1b[2J de prueba", "Ley[2J de prueba"},
      {"t\x1b]0;titulo\x07 fin", "t]0;titulo fin"},
      {"a\x7f" "b\xc2\x9b" "c\xc2\x85" "d", "abcd"},                // DEL, CSI and NEL of C1
      {"C\xc3\xb3" "digo \xc2\xa7 1", "C\xc3\xb3" "digo \xc2\xa7 1"},  // ó and § stay
  };
  for (const auto& [raw, printable] : cases) EXPECT_EQ(PrintableText(raw), printable);
  const auto hits = ReadSearchAnswer(
      R"({"data":[{"identificador":"BOE-A-1995-1","titulo":"T\u001b[2J","numero_oficial":"1\u009b/1995"}]})");
  const auto& hit = std::get<std::vector<ServiceHit>>(hits).at(0);
  EXPECT_EQ(hit.metadata.title, "T[2J");
  EXPECT_EQ(hit.metadata.number, "1/1995");
}

}  // namespace
}  // namespace lexorva
