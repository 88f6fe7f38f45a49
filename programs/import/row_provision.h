#pragma once
// Finding a catalogue row's provision in the bulletin's service: the clauses
// that ask for it (rank and number, then rank and day, then the words of its
// subject in the title), and which of the provisions a search gave stand for
// the row, as the importer's matching of a document to the catalogue decides.

#include <optional>
#include <string>
#include <vector>

#include "data/catalogue.h"
#include "download/bulletin_service.h"
#include "programs/import/catalogue_match.h"

namespace lexorva {

// The forms of the search for a row, asked in this order until one finds it.
enum class SearchForm { kNumber, kDay, kTitle };
inline constexpr SearchForm kSearchForms[] = {SearchForm::kNumber, SearchForm::kDay, SearchForm::kTitle};

// The row's clause of that form (`(numero_oficial:"10/1995" AND
// rango@codigo:1290 AND ambito@codigo:1)`); none when the row gives no
// number, no day, or no word of its subject to ask by. A rank the service's
// table lacks is left out of the clause and checked on the hits.
std::optional<std::string> RowClause(const Catalogue& catalogue, const RowPlace& place, SearchForm form);

// The words of the row's subject that a title must hold: what stands outside
// parentheses, without abbreviations ("Regl.") and short joining words, in
// UTF-8: "Código Civil (actualizado e índice)" asks for "Código" and "Civil".
std::vector<std::string> SubjectWords(const Catalogue& catalogue, const RowPlace& place);

// The hits that stand for the row by number and day: state law, each
// provision once, in the order given. With the catalogue read once, each hit
// costs a look-up of its day.
std::vector<ServiceHit> RowCandidates(const RowIndex& rows, const RowPlace& place, const std::vector<ServiceHit>& hits);
inline std::vector<ServiceHit> RowCandidates(const Catalogue& catalogue, const RowPlace& place,
                                             const std::vector<ServiceHit>& hits) {
  return RowCandidates(RowIndex(catalogue), place, hits);
}

// The hits that stand for the row by their title: state law of the row's
// rank, dated within a year of the row's day (a code published the year
// after the law of its bases), whose title holds every word of the subject.
std::vector<ServiceHit> TitleCandidates(const Catalogue& catalogue, const RowPlace& place,
                                        const std::vector<ServiceHit>& hits);

// The hits a row not placed may be, to show: those of its number, its day or
// its title's words, each once.
std::vector<ServiceHit> NearHits(const Catalogue& catalogue, const RowPlace& place, const std::vector<ServiceHit>& hits);

// "BOE-A-1995-25444 23/11/1995 Ley Orgánica 10/1995 «Ley Orgánica 10/1995, …»":
// a provision as a list of candidates shows it, in UTF-8.
std::string HitSummary(const ServiceHit& hit);

// Whether the hit is state law (ámbito 1), as the catalogue's provisions are;
// a hit that names no scope is taken for it.
bool IsStateLaw(const ServiceHit& hit);

// "LO 10/1995 Código Penal": the row as the progress names it, in UTF-8.
std::string RowLabel(const Catalogue& catalogue, const RowPlace& place);

}  // namespace lexorva
