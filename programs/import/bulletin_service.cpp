/*
 * Builds the addresses the bulletin's service is asked at and reads the JSON it answers a search
 * with. ReadSearchAnswer turns each usable entry into a ServiceHit through ReadHit and TextOf, and
 * keeps those whose identifier has the right form. Nothing here talks to the network, and
 * malformed JSON is reported as text and not thrown.
 */
#include "programs/import/bulletin_service.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "programs/import/http_client.h"

namespace lexorva::tools {

namespace {

using nlohmann::json;

// A field the service gives either as text or as an object with its text
// beside a code (`"rango": {"codigo": "1290", "texto": "Ley Orgánica"}`).
std::string TextOf(const json& hit, const char* name) {
  const auto field = hit.find(name);
  if (field == hit.end()) return {};
  if (field->is_string()) return field->get<std::string>();
  // A number is given as its digits, so a date sent as 19951123 reads like "19951123".
  if (field->is_number_integer()) return std::to_string(field->get<long long>());
  if (field->is_object()) {
    const auto text = field->find("texto");
    if (text != field->end() && text->is_string()) return text->get<std::string>();
  }
  return {};
}

// A field that is missing or of another type becomes an empty string, and only the text "S" marks
// a provision as exhausted.
ServiceHit ReadHit(const json& hit) {
  ServiceHit read;
  read.metadata.identifier = TextOf(hit, "identificador");
  read.metadata.rank = TextOf(hit, "rango");
  read.metadata.date = TextOf(hit, "fecha_disposicion");
  read.metadata.number = TextOf(hit, "numero_oficial");
  read.metadata.title = TextOf(hit, "titulo");
  read.updated = TextOf(hit, "fecha_actualizacion");
  read.exhausted = TextOf(hit, "vigencia_agotada") == "S";
  return read;
}

}  // namespace

// The query is wrapped as {"query":{"query_string":{"query":Q}}}. Dumping the JSON escapes the
// quotation marks inside Q, and UrlEncoded then makes the whole fit for a URL; the order of the
// two steps matters.
std::string SearchUrl(std::string_view base, std::string_view query, int limit, int offset) {
  const json body = {{"query", {{"query_string", {{"query", query}}}}}};
  return std::string(base) + "?query=" + UrlEncoded(body.dump()) + "&limit=" + std::to_string(limit) +
         "&offset=" + std::to_string(offset);
}

// The identifier goes in unencoded, which suits the letters, digits and hyphens that
// IsBulletinIdentifier admits.
std::string DocumentUrl(std::string_view base, std::string_view identifier) {
  return std::string(base) + "/id/" + std::string(identifier);
}

std::variant<std::vector<ServiceHit>, std::string> ReadSearchAnswer(std::string_view text) {
  const json answer = json::parse(text, nullptr, false);
  if (answer.is_discarded() || !answer.is_object()) return std::string("la respuesta de la búsqueda no es JSON");
  const auto data = answer.find("data");
  std::vector<ServiceHit> hits;
  if (data == answer.end() || data->is_null() || (data->is_string() && data->get<std::string>().empty())) {
    return hits;  // the service's way of saying that nothing was found
  }
  // A single provision given as a bare object is treated as a list of one, so the loop below
  // serves both forms.
  const json list = data->is_object() ? json::array({*data}) : *data;
  if (!list.is_array()) return std::string("la respuesta de la búsqueda no trae una lista de disposiciones");
  for (const json& hit : list) {
    if (!hit.is_object()) continue;
    ServiceHit read = ReadHit(hit);
    // An entry without a well-formed identifier could not be downloaded later, so it is dropped
    // without failing the search.
    if (IsBulletinIdentifier(read.metadata.identifier)) hits.push_back(std::move(read));
  }
  return hits;
}

// "BOE-A-1995-25444" has its letter at 4, hyphens at 5 and 10, the year from 6 to 9 and the number
// from 11 on. The size is tested first, because the positions up to 10 are read directly; 12 to 24
// characters leave room for a number of 1 to 13 digits.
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

}  // namespace lexorva::tools
