#pragma once
// The importer's conversation with the bulletin's service. Requests begin at
// least a pause apart (half a second: never more than two a second), the
// searches one at a time and the documents up to two at once. Only what may
// pass is asked again, up to three times with growing pauses (or what
// Retry-After says): 429, 502, 503, 504 and a connection cut short. A query
// the service refuses is never asked again. Searches are read as JSON,
// page after page; documents are written into the cache whole or not at all.

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "download/bulletin_cache.h"
#include "download/bulletin_service.h"
#include "download/http_client.h"

namespace lexorva {

struct BulletinSettings {
  std::string base = std::string(kBulletinBase);
  HttpTimeouts timeouts;
  std::chrono::milliseconds pause{500};       // between the starts of two requests
  std::chrono::milliseconds firstRetry{2000};  // doubled for each retry after it
};

// Why a request gave nothing. `service` faults end the run: the service
// cannot be reached or does not answer, and every other request would wait
// the same. `refused` is a query the service does not take (its words in
// the text). The others concern the one provision.
struct RequestFault {
  enum Kind { kService, kProvision, kRefused, kStopped } kind;
  std::string text;  // Spanish: "el servicio contestó 404", ...
};

// A full page of a search is followed by the next, at most this many.
inline constexpr int kSearchPage = 100;
inline constexpr int kMostSearchPages = 10;
// Documents asked at once.
inline constexpr std::size_t kDocumentsInFlight = 2;

class BulletinClient {
 public:
  using Arrived = std::function<void(const std::string& identifier, const std::optional<RequestFault>& fault)>;

  // `endRequest` ends the searches and the downloads, and must outlive the client.
  BulletinClient(BulletinSettings settings, const EndRequest& endRequest);

  // Every hit of the query, page after page until a short one.
  std::variant<std::vector<ServiceHit>, RequestFault> Search(const std::string& query);
  // Downloads the documents into the cache as ID.xml, up to two at once;
  // `arrived` is told of each as it is in place or has failed. The fault
  // that ended the downloads before all were asked (the service gone, a stop
  // request), if any.
  std::optional<RequestFault> FetchDocuments(const std::vector<std::string>& identifiers, const BulletinCache& cache,
                                             const Arrived& arrived);


 private:
  struct Verdict;
  // What an answer means: done, a fault, or ask again after a wait.
  Verdict Judge(const HttpAnswer& answer, int attempt, std::chrono::milliseconds retryPause);
  // One page of a search, with its retries; `body` gets the answer.
  std::optional<RequestFault> AskPage(const std::string& url, std::string& body);
  // Waits for the next request's turn; false when a stop request came meanwhile.
  bool WaitTurn();
  // False when a stop request came during the wait.
  bool Wait(std::chrono::milliseconds length);

  BulletinSettings settings_;
  const EndRequest& endRequest_;
  HttpClient http_;
  std::chrono::steady_clock::time_point nextStart_ = std::chrono::steady_clock::now();
  int refusedInARow_ = 0;  // requests that ended in 429 or 503 after their retries, one after another
};

}  // namespace lexorva
