#pragma once
// The importer's conversation with the bulletin's service: one request at a
// time with a pause between them, HTTP 429 and 5xx asked again up to three
// times with growing pauses (or what Retry-After says), searches read as
// JSON and documents written into the cache whole or not at all.

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "programs/import/bulletin_cache.h"
#include "programs/import/bulletin_service.h"
#include "programs/import/http_client.h"

namespace lexorva::tools {

struct BulletinSettings {
  std::string base = std::string(kBulletinBase);
  HttpTimeouts timeouts;
  std::chrono::milliseconds pause{500};       // between two requests
  std::chrono::milliseconds firstRetry{2000};  // doubled for each retry after it
};

// Why a request gave nothing. `service` faults end the run: the service
// cannot be reached or does not answer, and every other request would wait
// the same. The others concern the one provision.
struct RequestFault {
  enum Kind { kService, kProvision, kStopped } kind;
  std::string text;  // Spanish: "el servicio contestó 404", ...
};

class BulletinClient {
 public:
  explicit BulletinClient(BulletinSettings settings);

  std::variant<std::vector<ServiceHit>, RequestFault> Search(const std::string& query);
  // Downloads the document into the cache as ID.xml.
  std::optional<RequestFault> FetchDocument(const std::string& identifier, const BulletinCache& cache);

  const std::string& base() const { return settings_.base; }
  int requests() const { return requests_; }

 private:
  // The request with its retries; `sink` gets the body of the one that answers 200.
  std::optional<RequestFault> Ask(const std::string& url, std::string_view accept, const HttpSink& sink,
                                  const std::function<void()>& restart);
  // False when a stop request came during the wait.
  bool Wait(std::chrono::milliseconds length);

  BulletinSettings settings_;
  HttpClient http_;
  std::optional<std::chrono::steady_clock::time_point> last_;
  int requests_ = 0;
};

}  // namespace lexorva::tools
