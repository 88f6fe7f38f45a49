#pragma once
// The searches of a download: the rows whose provision is not known yet are
// asked together, many rows' clauses joined by OR in one search (25 rows,
// fewer when the service refuses a long query), each form in turn (number,
// then day, then the words of the title) for the rows the one before left
// unplaced; each hit is matched back to its rows as a document is matched to
// the catalogue.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/catalogue.h"
#include "download/bulletin_client.h"
#include "platform/error/fault.h"
#include "platform/signals/end_request.h"
#include "programs/import/catalogue_match.h"
#include "programs/import/row_provision.h"

namespace lexorva {

inline constexpr std::size_t kRowsASearch = 25;

// What becomes of the clauses asked together.
struct BatchCalls {
  // A search answered: the clauses it asked (their places in the list) and its hits.
  std::function<void(const std::vector<std::size_t>& asked, const std::vector<ServiceHit>& hits)> answered;
  // A clause the service refused asked alone, and what it said.
  std::function<void(std::size_t clause, const std::string& said)> refused;
  // A search that failed for its own reasons (an answer that does not read).
  std::function<void(const std::vector<std::size_t>& asked, const std::string& why)> failed;
};

// Asks `clauses` in searches of at most `batchSize` joined by OR; a search
// the service refuses is asked again in halves (and `batchSize` halved for
// the searches after), down to one clause, which is then reported refused.
// The fault that ended the searches (the service gone, a stop request).
std::optional<RequestFault> SearchInBatches(BulletinClient& client, const std::vector<std::string>& clauses,
                                            std::size_t& batchSize, const BatchCalls& calls);

struct RowFinding {
  std::optional<ServiceHit> provision;  // the one provision that stands for the row
  bool byTitle = false;                 // placed by the words of its title
  std::vector<ServiceHit> candidates;   // several stood for it; or, not placed, what it may be
  bool severalStood = false;            // the candidates all stood for the row
  std::vector<std::string> refused;     // what the service said of the row's queries it refused
  Fault failure;                        // a search for it failed
  bool asked = false;                   // a search was made for it
};

class RowFinder {
 public:
  // `told` hears of each row a refused query concerns, for the progress;
  // `endRequest` ends the searches between two rows.
  RowFinder(BulletinClient& client, const Catalogue& catalogue, const EndRequest& endRequest,
            std::function<void(const RowPlace& place, const std::string& line)> told);

  // Searches the provision of each row; `findings` has one a row. The fault
  // that ended the searches before all were asked (the service gone, a stop
  // request), if any.
  std::optional<RequestFault> Find(const std::vector<RowPlace>& rows, std::vector<RowFinding>& findings);

 private:
  void Decide(SearchForm form, const RowPlace& place, const std::vector<ServiceHit>& hits, RowFinding& finding) const;

  BulletinClient& client_;
  const Catalogue& catalogue_;
  const EndRequest& endRequest_;
  RowIndex rows_;  // the catalogue read once for all the answers
  std::function<void(const RowPlace&, const std::string&)> told_;
  std::size_t batchSize_ = kRowsASearch;
};

}  // namespace lexorva
