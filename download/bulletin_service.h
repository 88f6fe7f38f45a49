#pragma once
// The bulletin's consolidated-legislation service as the importer asks it: a
// search (`BASE?query=Q&limit=N&offset=M`, answered in JSON) gives the
// provisions that answer a query, and `BASE/id/ID` (answered in XML) is one
// provision's whole document.
//
// The query language and the answers are written as the service documents
// them (its open-data API for consolidated legislation, `APIconsolidada.pdf`)
// and as public captures of its real answers report them
// (davidbejar/boe-insights-mcp: docs/api-notes.md and tests/fixtures/boe/;
// legalize-dev/legalize-pipeline: research/es-v2/): inside `query_string`
// only the service's own fields, coded ones by their code
// (`rango@codigo:1290`, never `rango:"Ley Orgánica"`, which it refuses with
// 500 "Code: 101"), `AND`/`OR` and parentheses, values quoted with `"` and
// `\` escaped; no hits is `"data": ""`; an error is an XML body even when
// JSON was asked for.

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "bulletin/provision_metadata.h"

namespace lexorva {

inline constexpr std::string_view kBulletinBase = "https://www.boe.es/datosabiertos/api/legislacion-consolidada";

// One provision a search found, its fields as the service gives them.
struct ServiceHit {
  ProvisionMetadata metadata;     // identificador, rango, fecha_disposicion, numero_oficial, titulo
  std::string updated;            // fecha_actualizacion, as given (AAAAMMDD, maybe with the time after)
  bool exhausted = false;         // vigencia_agotada: no longer in force at all
  std::string scope = {};         // ambito's code: "1" state law, "2" a region's; empty when not given
};

// The search for `query` (the service's query_string language), its answers
// from `offset` on.
std::string SearchUrl(std::string_view base, std::string_view query, int limit, int offset);

// The whole document of the provision `identifier`.
std::string DocumentUrl(std::string_view base, std::string_view identifier);

// The code of a rank in the service's table of ranks ("LEYORGANICA", as
// FoldedRank gives it, is 1290); none for a rank the table lacks.
std::optional<int> RankCode(std::string_view foldedRank);

// `"10/1995"`: a value between double quotes, its `"` and `\` escaped.
std::string QuotedValue(std::string_view text);

// The clauses of a search, each in parentheses so that they can be joined.
// State law only (`ambito@codigo:1`): regional laws are numbered on their own.
std::string NumberClause(std::string_view number, std::optional<int> rank);
std::string DayClause(CompactDate day, std::optional<int> rank);
std::string TitleClause(const std::vector<std::string>& words, std::optional<int> rank);
std::string IdentifierClause(std::string_view identifier);
// The clauses joined by OR: one search that asks them all.
std::string AnyOf(const std::vector<std::string>& clauses);

// The hits of a search answer, or what is wrong with it (Spanish). An answer
// that says it found nothing is an empty list; one whose status is not 200
// is wrong, never "nothing found", and so is one nested deeper than any
// answer of the service is, or with more than `most` hits (more than the
// page asked for). The text of every field loses its control characters.
std::variant<std::vector<ServiceHit>, std::string> ReadSearchAnswer(std::string_view json,
                                                                    std::size_t most = 10000);

// Whether the JSON text opens more than `most` arrays and objects inside one
// another (strings are passed over): read before it is parsed, so that no
// answer can take the parser or a copy of its tree down the stack.
bool NestedDeeperThan(std::string_view json, int most);

// The text without control characters (C0, DEL, and C1 in UTF-8), which a
// terminal would obey: whatever the service says, before it is shown.
std::string PrintableText(std::string_view utf8);

// "Server error - Code: 101": the text of the service's XML error body
// (`<response><status><code/><text/></status>...`); empty when it has none.
std::string ErrorTextOf(std::string_view body);

// Whether an error answer means the service does not take the query itself
// (400, 414, or 500 with "Code: 101" or "Code: 109"): asking again gives the
// same, so it is never retried.
bool IsRefusedQuery(long status, std::string_view errorText);

// "BOE-A-1995-25444": the form of the identifiers the importer asks for, so
// that no other text ends up in a URL or a cache file's name.
bool IsBulletinIdentifier(std::string_view text);

}  // namespace lexorva
