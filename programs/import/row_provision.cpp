#include "programs/import/row_provision.h"

#include <algorithm>
#include <array>
#include <utility>

#include "platform/vga/cp850.h"
#include "programs/library/provision_heading.h"

namespace lexorva::tools {

namespace {

struct RankName {
  std::string_view folded;   // as FoldedRank gives it
  std::string_view service;  // the service's `rango`
  std::string_view shortName;
};

// The ranks of the catalogue the service names the same way; a row of
// another rank is asked by its number or day alone, and the answers are
// checked all the same.
constexpr std::array<RankName, 8> kRanks = {{
    {"LEY", "Ley", "Ley"},
    {"LEYORGANICA", "Ley Orgánica", "LO"},
    {"REALDECRETO", "Real Decreto", "RD"},
    {"REALDECRETOLEY", "Real Decreto-ley", "RDL"},
    {"REALDECRETOLEGISLATIVO", "Real Decreto Legislativo", "RDLeg"},
    {"DECRETO", "Decreto", "Decreto"},
    {"ORDEN", "Orden", "Orden"},
    {"CONSTITUCION", "Constitución", "Constitución"},
}};

const RankName* KnownRank(const ProvisionHeading& heading) {
  const std::string folded = FoldedRank(Cp850TextToUtf8(heading.rank));
  const auto* rank = std::find_if(kRanks.begin(), kRanks.end(), [&](const RankName& r) { return r.folded == folded; });
  return rank == kRanks.end() ? nullptr : rank;
}

ProvisionHeading HeadingOf(const Catalogue& catalogue, const RowPlace& place) {
  return ReadHeading(catalogue.Entry(place.pack, place.row).text);
}

}  // namespace

std::vector<std::string> RowQueries(const Catalogue& catalogue, const RowPlace& place) {
  const ProvisionHeading heading = HeadingOf(catalogue, place);
  const RankName* rank = KnownRank(heading);
  const std::string ofRank = rank == nullptr ? "" : " and rango:\"" + std::string(rank->service) + "\"";
  std::vector<std::string> queries;
  if (!heading.number.empty()) queries.push_back("numero_oficial:\"" + heading.number + "\"" + ofRank);
  if (const auto day = RowDate(catalogue.Entry(place.pack, place.row).text)) {
    queries.push_back("fecha_disposicion:\"" + std::to_string(*day) + "\"" + ofRank);
  }
  return queries;
}

std::vector<ServiceHit> RowCandidates(const Catalogue& catalogue, const RowPlace& place,
                                      const std::vector<ServiceHit>& hits) {
  std::vector<ServiceHit> candidates;
  for (const ServiceHit& hit : hits) {
    const auto key = ReadProvisionKey(hit.metadata);
    if (!std::holds_alternative<ProvisionKey>(key)) continue;
    const Placement placement = PlaceProvision(catalogue, std::get<ProvisionKey>(key));
    if (std::find(placement.rows.begin(), placement.rows.end(), place) == placement.rows.end()) continue;
    const bool seen = std::any_of(candidates.begin(), candidates.end(), [&](const ServiceHit& c) {
      return c.metadata.identifier == hit.metadata.identifier;
    });
    if (!seen) candidates.push_back(hit);
  }
  return candidates;
}

std::string RowLabel(const Catalogue& catalogue, const RowPlace& place) {
  const ProvisionHeading heading = HeadingOf(catalogue, place);
  const RankName* rank = KnownRank(heading);
  std::string label = rank != nullptr ? std::string(rank->shortName) : Cp850TextToUtf8(heading.rank);
  if (!heading.number.empty()) label += (label.empty() ? "" : " ") + heading.number;
  const std::string subject = Cp850TextToUtf8(heading.subject);
  if (!subject.empty()) label += (label.empty() ? "" : " ") + subject;
  return label;
}

}  // namespace lexorva::tools
