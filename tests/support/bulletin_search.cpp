/*
 * Answers a search request from its target alone, by filtering, ordering and paging a list of
 * documents. SearchReply takes the query parameter as JSON, has ParseQuery turn its text into a
 * filter and adds a date range as a second one; a document has to pass both. The hits left after
 * sorting and paging are turned into JSON by Body and Hit. A malformed query ends in ErrorReply
 * before any document is looked at.
 */
#include "tests/support/bulletin_search.h"

#include <algorithm>
#include <charconv>
#include <nlohmann/json.hpp>

#include "tests/support/bulletin_query.h"

namespace lexorva::testing::bulletin {

namespace {

using Json = nlohmann::ordered_json;

constexpr long kDefaultLimit = 50;
constexpr long kMostHits = 10000;
const char* const kSyntaxError = "Server error - Code: 101";
const char* const kUnsupported = "El parámetro query tiene un formato no soportado.";

// A number parameter; `fallback` when it is absent or not a whole number
// (the service's answer to that is not described).
long Number(const std::string& target, const std::string& name, long fallback) {
  const std::string text = Parameter(target, name);
  long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The number has to use up the whole text: "5x" and a value too large for a long both give the
  // fallback.
  return error == std::errc() && end == text.data() + text.size() && !text.empty() ? value : fallback;
}

Json Coded(const Document& document, const std::string& name) {
  return Json{{"codigo", document.Code(name)}, {"texto", document.Text(name)}};
}

// One hit, in the shape and order of the service's.
Json Hit(const Document& document) {
  // ordered_json keeps the keys in the order they are assigned, so moving a line here changes the
  // answer.
  Json hit;
  hit["fecha_actualizacion"] = document.Text("fecha_actualizacion");
  hit["identificador"] = document.Text("identificador");
  hit["ambito"] = Coded(document, "ambito");
  hit["departamento"] = Coded(document, "departamento");
  hit["rango"] = Coded(document, "rango");
  hit["fecha_disposicion"] = document.Text("fecha_disposicion");
  if (!document.Text("numero_oficial").empty()) hit["numero_oficial"] = document.Text("numero_oficial");
  for (const char* name : {"titulo", "diario", "fecha_publicacion", "diario_numero", "fecha_vigencia",
                           "vigencia_agotada"}) {
    hit[name] = document.Text(name);
  }
  hit["estado_consolidacion"] = Coded(document, "estado_consolidacion");
  hit["url_eli"] = document.Text("url_eli");
  hit["url_html_consolidada"] = document.Text("url_html_consolidada");
  return hit;
}

// A range with both bounds on a date field; one with a single bound is
// left out, as the service leaves it out.
std::optional<Query> RangeOf(const nlohmann::json& range) {
  // One field only; an object with two is ignored as a whole, like one whose bounds are not
  // strings.
  if (!range.is_object() || range.size() != 1) return std::nullopt;
  const std::string field = range.begin().key();
  const nlohmann::json& bounds = range.begin().value();
  if (!bounds.is_object() || !bounds.contains("gte") || !bounds.contains("lte") || !bounds["gte"].is_string() ||
      !bounds["lte"].is_string()) {
    return std::nullopt;
  }
  Query query;
  query.kind = Query::Kind::kRange;
  query.field = field;
  query.value = bounds["gte"];
  query.upper = bounds["lte"];
  return query;
}

// query.query_string.query, or null.
nlohmann::json QueryText(const nlohmann::json& query) {
  if (!query.is_object() || !query.contains("query_string")) return nullptr;
  const nlohmann::json& queryString = query["query_string"];
  return queryString.is_object() && queryString.contains("query") ? queryString["query"] : nullptr;
}

std::string Body(const std::vector<const Document*>& hits) {
  Json data = Json::array();
  for (const Document* document : hits) data.push_back(Hit(*document));
  if (data.empty()) data = "";
  return Json{{"status", {{"code", "200"}, {"text", "ok"}}}, {"data", data}}.dump();
}

}  // namespace

std::string UrlDecoded(const std::string& text) {
  std::string decoded;
  for (std::size_t i = 0; i < text.size(); ++i) {
    int byte = 0;
    // The two characters after the % are read as one hex number; if that does not use up both, the
    // % stays as it is. "%C3%AD" gives two bytes, which together are í in UTF-8.
    if (text[i] == '%' && i + 2 < text.size() &&
        std::from_chars(text.data() + i + 1, text.data() + i + 3, byte, 16).ptr == text.data() + i + 3) {
      decoded += static_cast<char>(byte);
      i += 2;
    } else {
      decoded += text[i] == '+' ? ' ' : text[i];
    }
  }
  return decoded;
}

std::string Parameter(const std::string& target, const std::string& name, const std::string& fallback) {
  const std::size_t question = target.find('?');
  if (question == std::string::npos) return fallback;
  // Pairs are split before decoding, so an encoded & inside a value does not end it. The first
  // pair with the name wins.
  for (std::size_t start = question + 1; start <= target.size();) {
    std::size_t end = target.find('&', start);
    if (end == std::string::npos) end = target.size();
    const std::string pair = target.substr(start, end - start);
    if (pair.starts_with(name + "=")) return UrlDecoded(pair.substr(name.size() + 1));
    if (pair == name) return "";
    start = end + 1;
  }
  return fallback;
}

Reply ErrorReply(int status, const std::string& text) {
  // The text goes into the XML unescaped, so callers pass it without markup.
  return {status, "application/xml",
          "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<response>\n  <status>\n    <code>" + std::to_string(status) +
              "</code>\n    <text>" + text + "</text>\n  </status>\n  <data/>\n</response>\n"};
}

Reply SearchReply(const std::string& target, const std::vector<Document>& documents) {
  std::vector<Query> filters;
  // The odd fallback tells an absent query, which lets all documents through, from an empty one,
  // which is invalid JSON and gets code 109.
  const std::string asked = Parameter(target, "query", "\x01");
  if (asked != "\x01") {
    const nlohmann::json json = nlohmann::json::parse(asked, nullptr, false);
    if (json.is_discarded()) return ErrorReply(500, "Server error - Code: 109");
    if (!json.is_object()) return ErrorReply(400, kUnsupported);
    if (json.contains("query")) {
      const nlohmann::json& query = json["query"];
      const nlohmann::json text = QueryText(query);
      // QueryText gives null for a wrong shape, so this one check covers a missing query_string
      // and a text that is not a string alike. Passing it also means that query is an object,
      // which value() below needs.
      if (!text.is_string()) return ErrorReply(400, kUnsupported);
      std::optional<Query> parsed = ParseQuery(text.get<std::string>());
      if (!parsed) return ErrorReply(500, kSyntaxError);
      filters.push_back(std::move(*parsed));
      if (std::optional<Query> range = RangeOf(query.value("range", nlohmann::json()))) filters.push_back(*range);
    }
  }
  std::vector<const Document*> hits;
  for (const Document& document : documents) {
    // With no filters all_of is true, so each document is a hit.
    if (std::all_of(filters.begin(), filters.end(), [&](const Query& q) { return Matches(q, document); })) {
      hits.push_back(&document);
    }
  }
  std::sort(hits.begin(), hits.end(), [](const Document* a, const Document* b) {
    const std::string first = a->Text("fecha_actualizacion"), second = b->Text("fecha_actualizacion");
    // The update stamps compare as text, newest first; the fixture's 90004 and 90002 share
    // 20200101, so their identifiers decide.
    return first != second ? first > second : a->Text("identificador") < b->Text("identificador");
  });
  long limit = Number(target, "limit", kDefaultLimit);
  // -1 and 20000 both become 10000; 0 is kept and gives no hits.
  if (limit < 0 || limit > kMostHits) limit = kMostHits;
  const auto offset = static_cast<std::size_t>(std::max(0L, Number(target, "offset", 0)));
  // Skipping comes before cutting to the limit. An offset past the end is held to the number of
  // hits, so 5000 with five hits erases just those five.
  hits.erase(hits.begin(), hits.begin() + static_cast<std::ptrdiff_t>(std::min(offset, hits.size())));
  if (hits.size() > static_cast<std::size_t>(limit)) hits.resize(static_cast<std::size_t>(limit));
  return {200, "application/json", Body(hits)};
}

}  // namespace lexorva::testing::bulletin
