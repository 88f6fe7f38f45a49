#pragma once
// The bulletin's consolidated-legislation service as the importer asks it: a
// search (`BASE?query=Q&limit=N&offset=M`, answered in JSON) gives the
// provisions that answer a query, and `BASE/id/ID` (answered in XML) is one
// provision's whole document.

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "programs/import/provision_metadata.h"

namespace lexorva::tools {

inline constexpr std::string_view kBulletinBase = "https://www.boe.es/datosabiertos/api/legislacion-consolidada";

// One provision a search found, its fields as the service gives them.
struct ServiceHit {
  ProvisionMetadata metadata;     // identificador, rango, fecha_disposicion, numero_oficial, titulo
  std::string updated;            // fecha_actualizacion, as given (AAAAMMDD, maybe with the time after)
  bool exhausted = false;         // vigencia_agotada: no longer in force at all
};

// The search for `query` (the service's query_string syntax, such as
// `numero_oficial:"10/1995" and rango:"Ley Orgánica"`), its answers from `offset` on.
std::string SearchUrl(std::string_view base, std::string_view query, int limit, int offset);

// The whole document of the provision `identifier`.
std::string DocumentUrl(std::string_view base, std::string_view identifier);

// The hits of a search answer, or what is wrong with it (Spanish). An answer
// that says it found nothing is an empty list.
std::variant<std::vector<ServiceHit>, std::string> ReadSearchAnswer(std::string_view json);

// "BOE-A-1995-25444": the form of the identifiers the importer asks for, so
// that no other text ends up in a URL or a cache file's name.
bool IsBulletinIdentifier(std::string_view text);

}  // namespace lexorva::tools
