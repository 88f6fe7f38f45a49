/*
 * Turns what the importer looks for into query clauses and URLs, and the service's answers into
 * hits or a Spanish text of what is wrong. On the way out, number, day and title clauses get their
 * rank and scope conditions in WithRank, AnyOf joins them, and SearchUrl wraps the result in JSON.
 * On the way back, ReadSearchAnswer measures the nesting before it parses, checks the status
 * before the data, and keeps a hit only if its identifier has the right form. No state is kept
 * between calls.
 */
#include "download/bulletin_service.h"

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>

#include "download/http_client.h"

namespace lexorva {

namespace {

using nlohmann::json;

// A field the service gives either as text or as an object with its text
// beside a code (`"rango": {"codigo": "1290", "texto": "Ley Orgánica"}`).
std::string TextOf(const json& hit, const char* name) {
  // find gives end() for a missing name and also for a value that is not an object, so both read
  // as empty text. Integers become decimal text, so a code given as 200 compares like "200";
  // booleans, fractions and lists read as empty.
  const auto field = hit.find(name);
  if (field == hit.end()) return {};
  if (field->is_string()) return field->get<std::string>();
  if (field->is_number_integer()) return std::to_string(field->get<long long>());
  if (field->is_object()) {
    const auto text = field->find("texto");
    if (text != field->end() && text->is_string()) return text->get<std::string>();
  }
  return {};
}

// The code of a coded field (`"ambito": {"codigo": "1", "texto": "Estatal"}`).
std::string CodeOf(const json& hit, const char* name) {
  // A field given as plain text has no code and yields nothing. The code itself goes through
  // TextOf, so 1 and "1" both come out as "1".
  const auto field = hit.find(name);
  if (field == hit.end() || !field->is_object()) return {};
  return TextOf(*field, "codigo");
}

ServiceHit ReadHit(const json& hit) {
  const auto text = [&](const char* name) { return PrintableText(TextOf(hit, name)); };
  ServiceHit read;
  read.metadata.identifier = text("identificador");
  read.metadata.rank = text("rango");
  read.metadata.date = text("fecha_disposicion");
  read.metadata.number = text("numero_oficial");
  read.metadata.title = text("titulo");
  read.updated = text("fecha_actualizacion");
  read.exhausted = text("vigencia_agotada") == "S";
  read.scope = PrintableText(CodeOf(hit, "ambito"));
  return read;
}

constexpr int kDeepestAnswer = 16;  // the service's answers nest four or five deep

// The service's table of ranks (`datos-auxiliares/rangos`), by the folded
// names the catalogue's ranks fold to.
constexpr std::array<std::pair<std::string_view, int>, 11> kRankCodes = {{
    {"CONSTITUCION", 1070},
    {"LEYORGANICA", 1290},
    {"LEY", 1300},
    {"REALDECRETOLEGISLATIVO", 1310},
    {"REALDECRETOLEY", 1320},
    {"REALDECRETO", 1340},
    {"ORDEN", 1350},
    {"DECRETO", 1510},
    {"ACUERDO", 1020},
    {"ACUERDOINTERNACIONAL", 1180},
    {"REGLAMENTO", 1220},
}};

constexpr std::string_view kStateLaw = "ambito@codigo:1";

// With rank 1290, `numero_oficial:"10/1995"` becomes `(numero_oficial:"10/1995" AND
// rango@codigo:1290 AND ambito@codigo:1)`; without a rank the middle condition falls out.
std::string WithRank(std::string clause, std::optional<int> rank) {
  if (rank) clause += " AND rango@codigo:" + std::to_string(*rank);
  return "(" + clause + " AND " + std::string(kStateLaw) + ")";
}

// A word of a title as the query language takes it bare: every character it
// reserves escaped with a backslash.
std::string EscapedWord(std::string_view word) {
  static constexpr std::string_view kReserved = "+-=&|><!(){}[]^\"~*?:\\/ ";
  std::string escaped;
  for (const char c : word) {
    if (kReserved.find(c) != std::string_view::npos) escaped += '\\';
    escaped += c;
  }
  return escaped;
}

}  // namespace

std::string SearchUrl(std::string_view base, std::string_view query, int limit, int offset) {
  // dump() escapes the query's quotes and backslashes for JSON and the percent-encoding comes
  // last, so a `"` in a clause travels as %5C%22. dump() throws when the query is not valid UTF-8.
  const json body = {{"query", {{"query_string", {{"query", query}}}}}};
  return std::string(base) + "?query=" + UrlEncoded(body.dump()) + "&limit=" + std::to_string(limit) +
         "&offset=" + std::to_string(offset);
}

std::optional<int> RankCode(std::string_view foldedRank) {
  for (const auto& [name, code] : kRankCodes) {
    if (name == foldedRank) return code;
  }
  return std::nullopt;
}

std::string QuotedValue(std::string_view text) {
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') quoted += '\\';
    quoted += c;
  }
  return quoted + "\"";
}

std::string NumberClause(std::string_view number, std::optional<int> rank) {
  return WithRank("numero_oficial:" + QuotedValue(number), rank);
}

std::string DayClause(CompactDate day, std::optional<int> rank) {
  return WithRank("fecha_disposicion:" + std::to_string(day), rank);
}

std::string TitleClause(const std::vector<std::string>& words, std::optional<int> rank) {
  std::string all;
  for (const std::string& word : words) all.append(all.empty() ? "" : " AND ").append(EscapedWord(word));
  return WithRank("titulo:(" + all + ")", rank);
}

std::string IdentifierClause(std::string_view identifier) { return "identificador:" + QuotedValue(identifier); }

std::string AnyOf(const std::vector<std::string>& clauses) {
  std::string query;
  for (const std::string& clause : clauses) query.append(query.empty() ? "" : " OR ").append(clause);
  return query;
}

std::string DocumentUrl(std::string_view base, std::string_view identifier) {
  return std::string(base) + "/id/" + std::string(identifier);
}

std::variant<std::vector<ServiceHit>, std::string> ReadSearchAnswer(std::string_view text, std::size_t most) {
  if (NestedDeeperThan(text, kDeepestAnswer)) return std::string("la respuesta de la búsqueda no tiene la forma del servicio");
  const json answer = json::parse(text, nullptr, false);
  if (answer.is_discarded() || !answer.is_object()) return std::string("la respuesta de la búsqueda no es JSON");
  // The status is read before the data: an answer with code 500 and `"data": ""` would otherwise
  // pass for a search that found nothing. An answer without a status, or without a code in it,
  // goes on to its data.
  if (const auto status = answer.find("status"); status != answer.end() && status->is_object()) {
    const std::string code = TextOf(*status, "code");
    if (!code.empty() && code != "200") {
      const std::string said = PrintableText(TextOf(*status, "text"));
      return "el servicio contestó " + PrintableText(code) + (said.empty() ? "" : ": " + said);
    }
  }
  const auto data = answer.find("data");
  std::vector<ServiceHit> hits;
  if (data == answer.end() || data->is_null() || (data->is_string() && data->get<std::string>().empty())) {
    return hits;  // the service's way of saying that nothing was found
  }
  const auto take = [&](const json& hit) {
    if (!hit.is_object()) return;
    ServiceHit read = ReadHit(hit);
    if (IsBulletinIdentifier(read.metadata.identifier)) hits.push_back(std::move(read));
  };
  if (data->is_object()) {  // one hit alone may come as an object
    take(*data);
    return hits;
  }
  if (!data->is_array()) return std::string("la respuesta de la búsqueda no trae una lista de disposiciones");
  // The raw entries are counted, before `take` drops any: with `most` at 2, three entries are an
  // error even if one of them is no hit.
  if (data->size() > most) {
    return "la respuesta de la búsqueda trae " + std::to_string(data->size()) + " disposiciones, más de las " +
           std::to_string(most) + " que se pidieron";
  }
  for (const json& hit : *data) take(hit);
  return hits;
}

bool NestedDeeperThan(std::string_view json, int most) {
  int depth = 0;
  bool inString = false;
  for (std::size_t at = 0; at < json.size(); ++at) {
    const char c = json[at];
    if (inString) {
      // Steps over the escaped character too, so that the quote of a `\"` does not end the string.
      if (c == '\\') ++at;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > most) return true;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return false;
}

std::string PrintableText(std::string_view utf8) {
  std::string printable;
  printable.reserve(utf8.size());
  for (std::size_t at = 0; at < utf8.size(); ++at) {
    const auto byte = static_cast<unsigned char>(utf8[at]);
    if (byte < 0x20 || byte == 0x7F) continue;
    // C1 controls, U+0080 to U+009F, are C2 80 to C2 9F in UTF-8.
    if (byte == 0xC2 && at + 1 < utf8.size() && static_cast<unsigned char>(utf8[at + 1]) >= 0x80 &&
        static_cast<unsigned char>(utf8[at + 1]) <= 0x9F) {
      ++at;
      continue;
    }
    printable += utf8[at];
  }
  return printable;
}

std::string ErrorTextOf(std::string_view body) {
  // A plain search for the tags, not an XML parse, so a body cut off after `</text>` still gives
  // its text. Without a `<status>` the first `<text>` of the body is taken.
  const std::size_t status = body.find("<status>");
  const std::size_t open = body.find("<text>", status == std::string_view::npos ? 0 : status);
  const std::size_t close = open == std::string_view::npos ? open : body.find("</text>", open);
  if (close == std::string_view::npos) return {};
  // One line of plain text: what the service says goes onto a row of the summary.
  const std::string text = PrintableText(body.substr(open + 6, close - open - 6));
  // At most 200 bytes. text[cut] is the first byte left out; if it continues a character, the cut
  // moves back to where that character starts. With ó at bytes 199 and 200, text[200] is 0xB3, so
  // the cut becomes 199 and the ó is dropped whole.
  std::size_t cut = std::min<std::size_t>(text.size(), 200);
  while (cut < text.size() && cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // a whole character
  return text.substr(0, cut);
}

bool IsRefusedQuery(long status, std::string_view errorText) {
  if (status == 400 || status == 414) return true;
  return status == 500 && (errorText.find("Code: 101") != std::string_view::npos ||
                           errorText.find("Code: 109") != std::string_view::npos);
}

// The length is tested first, so the fixed positions up to 11 can be read without another check.
// 12 characters leave one digit after the year's dash, 24 leave thirteen.
bool IsBulletinIdentifier(std::string_view text) {
  // BOE-A-AAAA-N..., the letter the bulletin's section.
  if (text.size() < 12 || text.size() > 24 || !text.starts_with("BOE-") || text[5] != '-' || text[10] != '-') {
    return false;
  }
  const auto digits = [](std::string_view part) {
    return !part.empty() && std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  return text[4] >= 'A' && text[4] <= 'Z' && digits(text.substr(6, 4)) && digits(text.substr(11));
}

}  // namespace lexorva
