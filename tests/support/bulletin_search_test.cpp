/*
 * Checks the search by giving it request targets and comparing the answers, without a server. The
 * fixture class writes the sample documents to a temporary folder and loads them anew for each
 * test; Search then builds a target, and Hits boils the reply down to one string, either
 * identifiers or the status and error text. With that, the accepted, refused and paged queries can
 * be rows of tables that hold a query and the string expected. QueryJson and then Encoded put a
 * query into the form in which the target carries it.
 */
#include "tests/support/bulletin_search.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/support/bulletin_documents.h"
#include "tests/support/bulletin_fixture.h"
#include "tests/support/temp_folder.h"

namespace lexorva::testing::bulletin {
namespace {

// Percent-encodes byte by byte, so an & or + in a query reaches Parameter as part of the value; í,
// two bytes in UTF-8, becomes %C3%AD.
std::string Encoded(const std::string& text) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string encoded;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (std::isalnum(byte) || c == '-' || c == '_' || c == '.') {
      encoded += c;
    } else {
      encoded += {'%', kHex[byte >> 4], kHex[byte & 15]};
    }
  }
  return encoded;
}

// The query_string query as the client sends it, in the JSON of the query parameter.
std::string QueryJson(const std::string& queryString) {
  // dump() escapes quotes and backslashes for JSON, so the query parser gets them back as they
  // stand in queryString.
  return nlohmann::json{{"query", {{"query_string", {{"query", queryString}}}}}}.dump();
}

class BulletinSearch : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteFixtureDocuments(folder_);
    documents_ = ReadDocuments(folder_.path());
  }

  Reply Search(const std::string& parameters) const { return SearchReply("/api/legislacion?" + parameters, documents_); }

  // The identifiers of the answer's hits, in order; "" when "data" is the
  // empty string; the status and the error text otherwise.
  std::string Hits(const Reply& reply) const {
    if (reply.status != 200) {
      // Adding 6 steps over the opening tag, to the first letter of the message.
      const std::size_t start = reply.body.find("<text>") + 6;
      return std::to_string(reply.status) + " " + reply.body.substr(start, reply.body.find("</text>") - start);
    }
    const nlohmann::json answer = nlohmann::json::parse(reply.body);
    // An empty result has a string where the list would be, so it is dealt with before the loop
    // asks each hit for its identificador.
    if (answer["data"] == "") return "";
    std::string ids;
    for (const auto& hit : answer["data"]) ids.append(ids.empty() ? "" : " ").append(hit["identificador"].get<std::string>());
    return ids;
  }

  // Declared before documents_, so that it is destroyed after them. A document opens its file for
  // the whole text on first use, so the folder has to be there while a test runs.
  TempFolder folder_{"lexorva-bulletin-search"};
  std::vector<Document> documents_;
};

TEST_F(BulletinSearch, AcceptedQueriesMatchWhatTheServiceMatches) {
  struct Case {
    const char* query;
    const char* hits;  // the identifiers' last five digits, newest update first
  };
  // For example, "titulo:energia" finds 90003 before 90002, because the first was updated in 2024
  // and the second in 2020. The title search for "Ley 40/2015" finds nothing, because the word 40
  // is in no title.
  const Case cases[] = {
      {"numero_oficial:\"3/2018\"", "90001 90002"},
      {"numero_oficial:\"3/2018\" AND rango@codigo:1290", "90001"},
      {"numero_oficial:\"3/2018\" AND rango@codigo:1300 AND ambito@codigo:1", ""},
      {"numero_oficial:6/2019", "90003"},  // bare, with its slash
      {"numero_oficial:3", ""},            // the number is matched whole, not by words
      {"identificador:BOE-A-2015-90005", "90005"},
      {"titulo:energia", "90003 90002"},  // accents and case folded
      {"titulo:\"ENERGÍA eólica\"", "90002"},
      {"titulo:\"eolica energia\"", "90002"},  // every word, in any order: phrases are loose
      {"titulo:\"Ley 40/2015\"", ""},
      {"titulo:(Decreto\\-ley AND medidas AND urgentes)", "90003"},
      {"titulo:(eolica OR urgentes)", "90003 90002"},
      {"titulo:bosques", "90004"},  // behind an entity
      {"titulo:40\\/2015", ""},
      {"titulo:a\\(b", ""},
      {"materia@codigo:1616", "90001"},  // any of the document's subjects
      {"materia@codigo:6980 AND numero_oficial:\"3/2018\"", "90001"},
      {"departamento@codigo:7723 AND estado_consolidacion@codigo:3 AND rango@codigo:1350", "90005"},
      {"fecha_disposicion:[20180101 TO 20181231]", "90001 90002"},
      {"fecha_disposicion:[20181205 TO 20190301]", "90001 90003"},  // both ends included
      {"fecha_disposicion:19570608", "90004"},
      {"fecha_publicacion:20150105 OR fecha_vigencia:20190301", "90003 90005"},
      {"diario_numero:294 AND vigencia_agotada:S", "90002"},
      {"rango@codigo:1300 AND NOT ambito@codigo:2", "90004"},
      {"rango@codigo:1300 NOT ambito@codigo:2", "90004"},  // a NOT among alternatives excludes
      {"NOT ambito@codigo:1", "90002"},
      {"rango@codigo:1350 rango@codigo:1320", "90003 90005"},  // side by side: OR
      {"(rango@codigo:1300 OR rango@codigo:1290) AND vigencia_agotada:N", "90001 90004"},
      {"rango@codigo:(1300 OR 1320)", "90003 90004 90002"},
      {"rango@codigo:\"1290\"", "90001"},
      {"texto:zarzamora", "90001"},
      {"texto:bloque", ""},  // a tag's name is not the text
  };
  for (const Case& c : cases) {
    std::string expected;
    for (std::string_view rest = c.hits; !rest.empty();) {
      // Each step takes five digits and drops six characters, the digits and the space. The last
      // group has no space after it, and remove_prefix must not go past the end, hence the min
      // below.
      const std::string_view digits = rest.substr(0, 5);
      for (const FixtureDocument& d : kFixtureDocuments) {
        if (std::string_view(d.id).ends_with(digits)) expected.append(expected.empty() ? "" : " ").append(d.id);
      }
      rest.remove_prefix(std::min<std::size_t>(6, rest.size()));
    }
    EXPECT_EQ(Hits(Search("limit=-1&query=" + Encoded(QueryJson(c.query)))), expected) << c.query;
  }
}

TEST_F(BulletinSearch, RefusesWhatTheServiceRefusesWithItsCodes) {
  // Written out here and not taken from the search code, so that a change to the message there
  // fails the test.
  const std::string syntax = "500 Server error - Code: 101";
  struct Case {
    std::string query;  // the query parameter, before encoding
    std::string refusal;
  };
  // The refusals come from different places: foo and rango without @codigo from the field lists,
  // abc and 12a from the digits rule, the range on rango@codigo from the date rule. In the row
  // with "and", that word is taken for a field name, and the next token is no colon. The rows
  // without QueryJson do not get as far as the query parser.
  const Case cases[] = {
      {QueryJson("foo:bar"), syntax},
      {QueryJson("rango:\"Ley Orgánica\""), syntax},
      {QueryJson("rango:\"Ley\""), syntax},
      {QueryJson("ambito:1"), syntax},
      {QueryJson("materia:\"Seguridad Social\""), syntax},
      {QueryJson("rango@codigo:abc"), syntax},
      {QueryJson("rango@codigo:\"12a\""), syntax},
      {QueryJson("rango@codigo:[1000 TO 2000]"), syntax},
      {QueryJson("numero_oficial:\"3/2018\" and rango@codigo:1290"), syntax},  // "and" is a bare word
      {QueryJson("energia"), syntax},
      {QueryJson("titulo:energia AND ("), syntax},
      {QueryJson("(titulo:energia"), syntax},
      {QueryJson("titulo:energia)"), syntax},
      {QueryJson("titulo:energia AND"), syntax},
      {QueryJson("titulo:a:b"), syntax},
      {QueryJson("titulo:a(b)"), syntax},
      {QueryJson("titulo:ley(titulo:montes)"), syntax},  // an unescaped ( in a bare value
      {QueryJson("titulo:a[b"), syntax},
      {QueryJson("titulo:a\"b\""), syntax},
      {QueryJson("titulo:\"sin cerrar"), syntax},
      {QueryJson("titulo:fin\\"), syntax},
      {QueryJson("fecha_disposicion:[20180101 TO]"), syntax},
      {QueryJson("fecha_disposicion:[20180101 20181231]"), syntax},
      {QueryJson(""), syntax},
      {"not json at all", "500 Server error - Code: 109"},
      {"{\"query\":{\"match_all\":{}}}", "400 El parámetro query tiene un formato no soportado."},
      {"{\"query\":{\"query_string\":{\"query\":5}}}", "400 El parámetro query tiene un formato no soportado."},
      {"{\"query\":{\"query_string\":\"titulo:ley\"}}", "400 El parámetro query tiene un formato no soportado."},
      {"[\"titulo:ley\"]", "400 El parámetro query tiene un formato no soportado."},
  };
  for (const Case& c : cases) EXPECT_EQ(Hits(Search("query=" + Encoded(c.query))), c.refusal) << c.query;
}

TEST_F(BulletinSearch, AnErrorIsTheServicesXmlWhateverWasAsked) {
  const Reply reply = Search("query=" + Encoded("not json"));
  EXPECT_EQ(reply.type, "application/xml");
  // Compared to the last space and line break, so the layout in ErrorReply cannot change
  // unnoticed.
  EXPECT_EQ(reply.body,
            "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<response>\n  <status>\n    <code>500</code>\n"
            "    <text>Server error - Code: 109</text>\n  </status>\n  <data/>\n</response>\n");
}

TEST_F(BulletinSearch, PagesAndRangesAsTheServiceDoes) {
  const std::string all = "BOE-A-2018-90001 BOE-A-2019-90003 BOE-A-1957-90004 BOE-A-2019-90002 BOE-A-2015-90005";
  const std::string ley = Encoded(QueryJson("rango@codigo:1300"));
  const auto ranged = [](const std::string& bounds) {
    return Encoded("{\"query\":{\"query_string\":{\"query\":\"rango@codigo:1300\"},\"range\":{\"fecha_disposicion\":" +
                   bounds + "}}}");
  };
  struct Case {
    std::string parameters;
    std::string hits;
  };
  // The query in ley has two hits, 90004 and then 90002, so an offset of 1 with a limit of 1
  // leaves 90002. Of these two, the range from 1900 to 1999 keeps 90004, dated 19570608, and drops
  // 90002, dated 20180310.
  const Case cases[] = {
      {"", all},  // no query: every document
      {"limit=-1", all},
      {"query=" + Encoded("{\"sort\":[{\"fecha_publicacion\":\"desc\"}]}"), all},
      {"limit=3", "BOE-A-2018-90001 BOE-A-2019-90003 BOE-A-1957-90004"},
      {"offset=3", "BOE-A-2019-90002 BOE-A-2015-90005"},
      {"limit=0", ""},
      {"offset=5", ""},
      {"offset=5000&limit=5", ""},
      {"query=" + ley + "&limit=1&offset=1", "BOE-A-2019-90002"},
      {"query=" + ranged("{\"gte\":\"19000101\",\"lte\":\"19991231\"}"), "BOE-A-1957-90004"},
      {"query=" + ranged("{\"gte\":\"19000101\"}"), "BOE-A-1957-90004 BOE-A-2019-90002"},  // one bound: ignored
  };
  for (const Case& c : cases) EXPECT_EQ(Hits(Search(c.parameters)), c.hits) << c.parameters;
}

TEST_F(BulletinSearch, AHitHasTheServicesShapeWithEveryValueAString) {
  // Two documents have the code 1300, but 90002 has vigencia_agotada S, so 90004 is the one hit.
  const Reply reply = Search("query=" + Encoded(QueryJson("rango@codigo:1300 AND vigencia_agotada:N")));
  ASSERT_EQ(reply.type, "application/json");
  // The ordered type keeps the keys as the body has them; plain json would sort them, and the
  // comparison of keys below would not test their order.
  const nlohmann::ordered_json answer = nlohmann::ordered_json::parse(reply.body);
  EXPECT_EQ(answer["status"], nlohmann::ordered_json::parse(R"({"code":"200","text":"ok"})"));
  ASSERT_EQ(answer["data"].size(), 1u);
  const auto& hit = answer["data"][0];
  std::vector<std::string> keys;
  for (const auto& [key, value] : hit.items()) {
    keys.push_back(key);
    if (value.is_object()) {
      EXPECT_TRUE(value["codigo"].is_string() && value["texto"].is_string()) << key;
    } else {
      EXPECT_TRUE(value.is_string()) << key;
    }
  }
  // No numero_oficial: the document has none.
  EXPECT_EQ(keys, (std::vector<std::string>{"fecha_actualizacion", "identificador", "ambito", "departamento", "rango",
                                            "fecha_disposicion", "titulo", "diario", "fecha_publicacion",
                                            "diario_numero", "fecha_vigencia", "vigencia_agotada",
                                            "estado_consolidacion", "url_eli", "url_html_consolidada"}));
  EXPECT_EQ(hit["titulo"], "Ley de 8 de junio de 1957, de montes & bosques.");
  EXPECT_EQ(hit["rango"]["codigo"], "1300");
  EXPECT_EQ(hit["ambito"]["texto"], "Estatal");
  // The counterpart to the missing number above: a document that has one shows it in the raw body.
  EXPECT_EQ(Search("query=" + Encoded(QueryJson("rango@codigo:1290"))).body.find("\"numero_oficial\":\"3/2018\"") !=
                std::string::npos,
            true);
}

TEST(BulletinWords, FoldAccentsAndCaseToPlainLetters) {
  // The hyphen, slash and parentheses all separate words, so 6/2019 gives two.
  EXPECT_EQ(Words("Protección ÑANDÚ, Decreto-ley 6/2019 (PAÍS)"),
            (std::vector<std::string>{"proteccion", "nandu", "decreto", "ley", "6", "2019", "pais"}));
  // AllWordsIn checks for this empty list, so that a value of punctuation alone matches nothing.
  EXPECT_TRUE(Words(" .,- ").empty());
}

}  // namespace
}  // namespace lexorva::testing::bulletin
