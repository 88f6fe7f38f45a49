#pragma once
// Finding a catalogue row's provision in the bulletin's service: the query
// that asks for it (rank and number, or rank and date for a row without a
// number), and which of the provisions a search gave stand for the row, as
// the importer's matching of a document to the catalogue decides.

#include <string>
#include <vector>

#include "data/catalogue.h"
#include "programs/import/bulletin_service.h"
#include "programs/import/catalogue_match.h"

namespace lexorva::tools {

// The queries to ask in turn until one finds the row's provision:
// `numero_oficial:"10/1995" and rango:"Ley Orgánica"`, then by its day,
// `fecha_disposicion:"19951123" and rango:...` (for a row without a number,
// or a number the service does not give, as the Constitution's). None for a
// row that gives neither a number nor a day.
std::vector<std::string> RowQueries(const Catalogue& catalogue, const RowPlace& place);

// The hits that stand for the row, each provision once, in the order given.
std::vector<ServiceHit> RowCandidates(const Catalogue& catalogue, const RowPlace& place,
                                      const std::vector<ServiceHit>& hits);

// "LO 10/1995 Código Penal": the row as the progress names it, in UTF-8.
std::string RowLabel(const Catalogue& catalogue, const RowPlace& place);

}  // namespace lexorva::tools
