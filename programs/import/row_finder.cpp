/*
 * Finds the provision of many catalogue rows with few searches, by joining their clauses and then
 * sharing each answer out among the rows that asked. RowFinder::Find goes through the search forms
 * in order, builds clauses for the rows still open and hands them to SearchInBatches, which
 * reports back through three callbacks. The answered callback passes the hits to Decide, which
 * settles a row or gathers near hits for it. Refused queries shrink a batch size that the finder
 * keeps for its later searches.
 */
#include "programs/import/row_finder.h"

#include <algorithm>


namespace lexorva {

namespace {

// Near hits alone do not settle a row, nor does a refused query, so the next form is still tried.
// A failed search does settle it: the row is left out of the later forms.
bool Settled(const RowFinding& finding) {
  return finding.provision || finding.severalStood || finding.failure.has_value();
}

void AddNear(std::vector<ServiceHit>& near, const std::vector<ServiceHit>& more) {
  for (const ServiceHit& hit : more) {
    const bool seen = std::any_of(near.begin(), near.end(), [&](const ServiceHit& h) {
      return h.metadata.identifier == hit.metadata.identifier;
    });
    if (!seen) near.push_back(hit);
  }
}

}  // namespace

namespace {

// Works by recursion on the places in `clauses`, so the callbacks get the caller's own indices
// however often a batch is split. A returned fault means the searches must end; refusals and
// answers that do not read go to the callbacks and give nullopt.
std::optional<RequestFault> AskBatch(BulletinClient& client, const std::vector<std::string>& clauses,
                                     const std::vector<std::size_t>& batch, std::size_t& batchSize,
                                     const BatchCalls& calls) {
  std::vector<std::string> asked;
  for (const std::size_t i : batch) asked.push_back(clauses[i]);
  auto answer = client.Search(AnyOf(asked));
  if (const auto* hits = std::get_if<std::vector<ServiceHit>>(&answer)) {
    calls.answered(batch, *hits);
    return std::nullopt;
  }
  const RequestFault& fault = std::get<RequestFault>(answer);
  if (fault.kind == RequestFault::kRefused && batch.size() > 1) {
    const std::size_t half = batch.size() / 2;
    // The min lets the size shrink but not grow back. When 25 clauses are refused the size becomes
    // 12 and the halves hold 12 and 13; if the first half brings it down to 3, a refusal of the
    // 13, whose half is 6, leaves it at 3.
    batchSize = std::min(batchSize, half);
    const std::vector<std::size_t> first(batch.begin(), batch.begin() + static_cast<std::ptrdiff_t>(half));
    const std::vector<std::size_t> second(batch.begin() + static_cast<std::ptrdiff_t>(half), batch.end());
    if (auto ended = AskBatch(client, clauses, first, batchSize, calls)) return ended;
    return AskBatch(client, clauses, second, batchSize, calls);
  }
  if (fault.kind == RequestFault::kRefused) {
    calls.refused(batch[0], fault.text);
  } else if (fault.kind == RequestFault::kProvision) {
    calls.failed(batch, fault.text);
  } else {
    return fault;
  }
  return std::nullopt;
}

}  // namespace

std::optional<RequestFault> SearchInBatches(BulletinClient& client, const std::vector<std::string>& clauses,
                                            std::size_t& batchSize, const BatchCalls& calls) {
  for (std::size_t at = 0; at < clauses.size();) {
    // Read again on each turn because AskBatch may have lowered it. The floor of 1 matters: a
    // batch of zero clauses would not advance `at`, and the loop would not end.
    const std::size_t take = std::min(std::max<std::size_t>(batchSize, 1), clauses.size() - at);
    std::vector<std::size_t> batch(take);
    for (std::size_t k = 0; k < take; ++k) batch[k] = at + k;
    if (auto ended = AskBatch(client, clauses, batch, batchSize, calls)) return ended;
    at += take;
  }
  return std::nullopt;
}

RowFinder::RowFinder(BulletinClient& client, const Catalogue& catalogue, const EndRequest& endRequest,
                     std::function<void(const RowPlace& place, const std::string& line)> told)
    : client_(client), catalogue_(catalogue), endRequest_(endRequest), rows_(catalogue), told_(std::move(told)) {}

// Each finding keeps the index of its row. A row that gives no clause for a form is skipped for
// that form and stays open for the next.
std::optional<RequestFault> RowFinder::Find(const std::vector<RowPlace>& rows, std::vector<RowFinding>& findings) {
  findings.assign(rows.size(), RowFinding{});
  for (const SearchForm form : kSearchForms) {
    std::vector<std::size_t> asking;  // the rows this form asks for, by their place in `rows`
    std::vector<std::string> clauses;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      if (Settled(findings[i])) continue;
      if (auto clause = RowClause(catalogue_, rows[i], form)) {
        // `asking` turns a clause's place into a row's place. If rows 1 and 3 of five are settled,
        // it holds 0, 2 and 4, so clause 1 belongs to row 2.
        asking.push_back(i);
        clauses.push_back(std::move(*clause));
      }
    }
    const BatchCalls calls{
        [&](const std::vector<std::size_t>& asked, const std::vector<ServiceHit>& hits) {
          for (const std::size_t k : asked) {
            if (endRequest_.Requested() != 0) return;  // a large answer is matched row by row: a stop ends it there
            findings[asking[k]].asked = true;
            Decide(form, rows[asking[k]], hits, findings[asking[k]]);
          }
        },
        [&](std::size_t k, const std::string& said) {  // the next form is asked all the same
          const std::string line = "el servicio no acepta la consulta: " + said;
          findings[asking[k]].asked = true;
          findings[asking[k]].refused.push_back(line);
          told_(rows[asking[k]], line);
        },
        [&](const std::vector<std::size_t>& asked, const std::string& why) {
          for (const std::size_t k : asked) findings[asking[k]].failure = why;
        }};
    if (auto ended = SearchInBatches(client_, clauses, batchSize_, calls)) return ended;
    // A stop noticed inside the answered callback just returns from it, without a fault, so it is
    // looked for again before the next form.
    if (endRequest_.Requested() != 0) return RequestFault{RequestFault::kStopped, "se pidió parar"};
  }
  return std::nullopt;
}

void RowFinder::Decide(SearchForm form, const RowPlace& place, const std::vector<ServiceHit>& hits,
                       RowFinding& finding) const {
  // `hits` answers the whole batch, so it holds provisions meant for other rows; the row's own are
  // picked out here.
  const std::vector<ServiceHit> candidates = form == SearchForm::kTitle ? TitleCandidates(catalogue_, place, hits)
                                                                        : RowCandidates(rows_, place, hits);
  if (candidates.size() == 1) {
    finding.provision = candidates[0];
    finding.byTitle = form == SearchForm::kTitle;
    // Near hits gathered by an earlier form are dropped, since the row now has its provision.
    finding.candidates.clear();
  } else if (candidates.size() > 1 && form != SearchForm::kTitle) {
    // Several matches by number or day replace the near hits and close the row. Several by title
    // are weaker evidence and are merely added to them below.
    finding.candidates = candidates;
    finding.severalStood = true;
  } else {
    AddNear(finding.candidates, candidates.empty() ? NearHits(catalogue_, place, hits) : candidates);
  }
}

}  // namespace lexorva
