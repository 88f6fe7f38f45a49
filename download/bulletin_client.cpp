/*
 * Asks the bulletin's service for search results and whole documents, spacing requests and trying
 * again when a failure may pass. Judge turns each answer into success, a fault or a wait, and both
 * paths obey it. Search asks one page at a time and blocks; FetchDocuments runs several transfers
 * in a pool, each into a staged file that is committed only once its content has been checked.
 * Both share the time of the next permitted start and the count of refusals in a row. A request to
 * end is looked for between steps and during waits.
 */
#include "download/bulletin_client.h"

#include <algorithm>
#include <cstdlib>
#include <span>
#include <deque>
#include <map>
#include <memory>
#include <thread>

#include "bulletin/document_size.h"
#include "download/document_check.h"
#include "platform/error/error.h"
#include "platform/system/command_line.h"
#include "platform/system/staged_file.h"

namespace lexorva {

namespace {

using std::chrono::milliseconds;
using Clock = std::chrono::steady_clock;

// Retries after the first try, so a request is made at most four times, as attempts 0 to 3.
constexpr int kRetries = 3;
// A service that asks for 600 seconds is asked again after 120.
constexpr std::chrono::seconds kLongestRetryAfter{120};
// The longest single sleep, so a request to stop is noticed within about this time.
constexpr milliseconds kStopCheck{50};
constexpr int kRefusedRowsToStop = 3;

// Too many requests, or a gateway or service in trouble: the same request may succeed later. Other
// statuses are not tried again.
bool MayPass(long status) { return status == 429 || status == 502 || status == 503 || status == 504; }

std::string UserAgent() { return "lexorva-import/" + std::string(ProgramVersion()) + " (LEXORVA 98)"; }

RequestFault Stopped() { return {RequestFault::kStopped, "se pidió parar"}; }

// The proxy libcurl goes through for `base`, as the usual variables name it;
// empty for none (no_proxy is libcurl's to read: this only names the proxy
// when the connection failed).
std::string ProxyFor(const std::string& base) {
  static constexpr const char* kSecure[] = {"https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"};
  static constexpr const char* kPlain[] = {"http_proxy", "all_proxy", "ALL_PROXY"};  // libcurl reads no HTTP_PROXY
  const bool secure = base.starts_with("https:");
  const std::span<const char* const> names = secure ? std::span<const char* const>(kSecure) : std::span<const char* const>(kPlain);
  // The first variable that is set and not empty wins, in the order of the list.
  for (const char* name : names) {
    const char* value = std::getenv(name);
    if (value != nullptr && value[0] != '\0') return PrintableText(value);
  }
  return {};
}

}  // namespace

// Judge never sets both fields. Its helper returns both empty to mean that no tries are left, and
// Judge then puts a fault in before returning, so that a caller sees both empty only for a 200.
struct BulletinClient::Verdict {
  std::optional<RequestFault> fault;      // none, and no retry: the answer is 200
  std::optional<milliseconds> retryAfter;  // ask again after this wait
};

BulletinClient::BulletinClient(BulletinSettings settings, const EndRequest& endRequest)
    : settings_(std::move(settings)), endRequest_(endRequest), http_(UserAgent(), settings_.timeouts, endRequest) {}

// True when the whole time has passed, false as soon as an end is requested. It sleeps in short
// pieces to notice that, on a steady clock that changes to the system time do not disturb.
bool BulletinClient::Wait(milliseconds length) {
  const auto end = Clock::now() + length;
  while (endRequest_.Requested() == 0) {
    const auto now = Clock::now();
    if (now >= end) return true;
    std::this_thread::sleep_for(std::min<Clock::duration>(end - now, kStopCheck));
  }
  return false;
}

// Keeps the starts of requests at least settings_.pause apart. The next start is counted from the
// clock after the wait, not from the planned time, so a late request does not let the following
// one come early.
bool BulletinClient::WaitTurn() {
  const auto now = Clock::now();
  if (nextStart_ > now && !Wait(std::chrono::duration_cast<milliseconds>(nextStart_ - now))) return false;
  nextStart_ = Clock::now() + settings_.pause;
  return true;
}

// Decides what one answer means. The attempt counts from 0, so a fault after attempt 3 says "(4
// veces)". The order matters: transport faults come first, as they leave no status to judge, then
// success, a refused query, and last the statuses that may pass.
BulletinClient::Verdict BulletinClient::Judge(const HttpAnswer& answer, int attempt, milliseconds retryPause) {
  const std::string times = attempt > 0 ? " (" + std::to_string(attempt + 1) + " veces)" : "";
  const auto retry = [&](std::optional<int> seconds) -> Verdict {
    // An empty verdict means the tries are used up; the caller of this helper must supply the
    // fault.
    if (attempt == kRetries) return {};
    return {std::nullopt, seconds ? milliseconds(std::chrono::seconds(std::min<long long>(
                                        *seconds, kLongestRetryAfter.count())))
                                  : retryPause};
  };
  switch (answer.fault) {
    case HttpFault::kNone: break;
    case HttpFault::kStopped: return {Stopped(), {}};
    case HttpFault::kUnreachable: {
      // With a proxy set, the connection that failed may be the one to the proxy, so the message
      // names it. This is a kService fault, which makes FetchDocuments stop and not repeat it for
      // every document.
      const std::string proxy = ProxyFor(settings_.base);
      return {RequestFault{RequestFault::kService,
                           (proxy.empty() ? "no se puede conectar con el servicio del BOE en " + settings_.base
                                          : "no se puede conectar con el proxy " + proxy + " ni, por él, con el servicio del BOE") +
                               ": " + answer.faultText},
              {}};
    }
    case HttpFault::kProxy:
      return {RequestFault{RequestFault::kService, "no se puede pasar por el proxy: " + answer.faultText}, {}};
    case HttpFault::kTimedOut:
      return {RequestFault{RequestFault::kService,
                           "el servicio del BOE en " + settings_.base + " no contesta a tiempo: " + answer.faultText},
              {}};
    case HttpFault::kTls:
      // A kProvision fault counts against this one request, so FetchDocuments goes on with the
      // others.
      return {RequestFault{RequestFault::kProvision, "fallo de TLS o del certificado: " + answer.faultText}, {}};
    case HttpFault::kSink: return {RequestFault{RequestFault::kProvision, "no se puede guardar"}, {}};  // said in full by the caller
    case HttpFault::kCut: {  // may pass
      Verdict again = retry(std::nullopt);
      if (!again.retryAfter) {
        again.fault = RequestFault{RequestFault::kProvision, "la descarga falló: " + answer.faultText + times};
      }
      return again;
    }
    case HttpFault::kOther:
      return {RequestFault{RequestFault::kProvision, "la descarga falló: " + answer.faultText}, {}};
  }
  if (answer.status == 200) {
    // Any success shows the service is answering, so the count of refusals starts again.
    refusedInARow_ = 0;
    return {};
  }
  const std::string said = ErrorTextOf(answer.errorBody);
  // Looked at before the statuses that may pass, since asking a refused query again would bring
  // the same answer.
  if (IsRefusedQuery(answer.status, said)) {
    return {RequestFault{RequestFault::kRefused, said.empty() ? "contestó " + std::to_string(answer.status) : said}, {}};
  }
  if (MayPass(answer.status)) {
    Verdict again = retry(answer.retryAfterSeconds);
    if (again.retryAfter) return again;
    if (answer.status == 429 || answer.status == 503) {
      // Row after row refused: the service does not want us now, and every
      // row after would wait its retries the same.
      if (++refusedInARow_ >= kRefusedRowsToStop) {
        return {RequestFault{RequestFault::kService, "el servicio del BOE en " + settings_.base +
                                                         " rechaza las peticiones (contestó " +
                                                         std::to_string(answer.status) + " " +
                                                         std::to_string(kRefusedRowsToStop) +
                                                         " veces seguidas): se para aquí"},
                {}};
      }
    }
  }
  // Reached by statuses that are not tried again and by those whose tries ran out.
  return {RequestFault{RequestFault::kProvision, "el servicio contestó " + std::to_string(answer.status) +
                                                     (said.empty() ? "" : ": " + said) + times},
          {}};
}

// Leaves the page in body when it returns no fault. Each try waits its turn first, so retries keep
// the common pause as well as their own wait.
std::optional<RequestFault> BulletinClient::AskPage(const std::string& url, std::string& body) {
  milliseconds retryPause = settings_.firstRetry;
  for (int attempt = 0;; ++attempt) {
    if (!WaitTurn()) return Stopped();
    // A try that was cut may have left part of an answer, which must not run into the next.
    body.clear();
    const HttpAnswer answer = http_.Get(url, "application/json", [&](std::string_view bytes) {
      body += bytes;
      // Returning false ends the transfer as kSink, for which Judge has only a general text; the
      // real reason is put in below.
      return body.size() <= kLargestDocument;
    });
    Verdict verdict = Judge(answer, attempt, retryPause);
    if (verdict.fault && answer.fault == HttpFault::kSink) verdict.fault->text = "la respuesta de la búsqueda pasa de 64 MB";
    if (!verdict.retryAfter) return verdict.fault;
    if (!Wait(*verdict.retryAfter)) return Stopped();
    // A first pause of 1 second gives waits of 1, 2 and 4 seconds. It doubles even when the
    // service named its own wait.
    retryPause *= 2;
  }
}

// Gathers the hits of successive pages. A fault on any page is returned alone, without the hits
// already found.
std::variant<std::vector<ServiceHit>, RequestFault> BulletinClient::Search(const std::string& query) {
  std::vector<ServiceHit> all;
  for (int page = 0; page < kMostSearchPages; ++page) {
    std::string body;
    // The offset counts hits, not pages: page 2 starts at twice kSearchPage.
    if (auto fault = AskPage(SearchUrl(settings_.base, query, kSearchPage, page * kSearchPage), body)) return *fault;
    auto hits = ReadSearchAnswer(body, kSearchPage);
    // Checked before the result of the reading, so an end requested meanwhile is reported as a
    // stop and not as a bad answer.
    if (endRequest_.Requested() != 0) return Stopped();
    if (auto* wrong = std::get_if<std::string>(&hits)) return RequestFault{RequestFault::kProvision, *wrong};
    auto& list = std::get<std::vector<ServiceHit>>(hits);
    // A page that is not full is the last. When the hits fill their pages exactly, one more page
    // is asked and comes back empty.
    const bool full = list.size() >= static_cast<std::size_t>(kSearchPage);
    all.insert(all.end(), std::make_move_iterator(list.begin()), std::make_move_iterator(list.end()));
    if (!full) break;
  }
  return all;
}

namespace {

// A document on its way: its tries, and where its bytes go.
struct Download {
  std::string identifier;
  int attempt = 0;
  milliseconds retryPause{0};
  // A new download may start at once; only a retry moves this into the future.
  Clock::time_point notBefore = Clock::now();
};

}  // namespace

// Calls arrived once for each document that is settled, with its fault or none. A returned fault
// means the run ended early, and documents not yet settled then get no call.
std::optional<RequestFault> BulletinClient::FetchDocuments(const std::vector<std::string>& identifiers,
                                                           const BulletinCache& cache, const Arrived& arrived) {
  std::deque<Download> waiting;
  for (const std::string& identifier : identifiers) waiting.push_back({identifier, 0, settings_.firstRetry});
  // The callbacks hold plain pointers to what these maps keep. Starting or finishing another
  // document moves none of it, so the pointers stay valid until their own entry is erased.
  std::map<std::string, std::unique_ptr<StagedFile>> staged;
  std::map<std::string, std::unique_ptr<DocumentCheck>> checks;
  std::map<std::string, std::size_t> sizes;
  HttpPool pool(UserAgent(), settings_.timeouts, endRequest_);  // goes before the files its transfers write
  std::optional<RequestFault> ended;

  // Settles one finished transfer: queue it again, end the run, or report it. File and check are
  // taken out of the maps first, so each of these ways drops them, and a retry begins with new
  // ones.
  const auto finish = [&](Download download, const HttpAnswer& answer) {
    const std::string& id = download.identifier;
    Verdict verdict = Judge(answer, download.attempt, download.retryPause);
    std::unique_ptr<StagedFile> file = std::move(staged[id]);  // dropped unless committed: no half document stays
    staged.erase(id);
    const std::unique_ptr<DocumentCheck> check = std::move(checks[id]);
    checks.erase(id);
    if (verdict.retryAfter) {
      // The wait is only noted and not slept through, so other transfers go on meanwhile.
      download.notBefore = Clock::now() + *verdict.retryAfter;
      ++download.attempt;
      download.retryPause *= 2;
      waiting.push_back(std::move(download));
      return;
    }
    if (verdict.fault && (verdict.fault->kind == RequestFault::kService || verdict.fault->kind == RequestFault::kStopped)) {
      // The first reason is kept; transfers that fail after it do not replace it.
      if (!ended) ended = verdict.fault;
      return;
    }
    if (answer.fault == HttpFault::kSink) {
      // The sink refuses for two reasons, and the size tells them apart: over the limit, or else
      // the file could not be written.
      verdict.fault->text = sizes[id] > kLargestDocument ? "el documento pasa de 64 MB"
                            : Describe(file->error().Of(cache.folder().string()), "no se puede guardar en la caché");
    }
    // A refused query makes sense for a search; for a document it means only that this one is not
    // to be had.
    if (verdict.fault && verdict.fault->kind == RequestFault::kRefused) {
      verdict.fault = RequestFault{RequestFault::kProvision, "el servicio no da el documento: " + verdict.fault->text};
    }
    if (!verdict.fault) {
      // The check comes before the commit, so a document with the wrong content never takes the
      // place of ID.xml in the cache.
      if (auto wrong = check->Verdict()) verdict.fault = RequestFault{RequestFault::kProvision, *wrong};
    }
    if (!verdict.fault && !file->Commit(false)) {
      verdict.fault = RequestFault{RequestFault::kProvision,
                                   Describe(file->error().Of(cache.folder().string()), "no se puede guardar en la caché")};
    }
    arrived(id, verdict.fault);
  };

  // Makes a new file, check and size for each try, so nothing of an earlier try is carried over.
  const auto start = [&](Download download) {
    const std::string id = download.identifier;
    staged[id] = std::make_unique<StagedFile>(cache.folder(), id + ".xml");
    checks[id] = std::make_unique<DocumentCheck>(id);
    // Set back to 0 because the entry outlives a finished try.
    sizes[id] = 0;
    StagedFile* file = staged[id].get();
    DocumentCheck* check = checks[id].get();
    std::size_t* size = &sizes[id];
    pool.Start(
        DocumentUrl(settings_.base, id), "application/xml",
        [file, check, size](std::string_view bytes) {
          *size += bytes.size();
          file->Write(bytes);
          check->Feed(bytes);
          return file->ok() && *size <= kLargestDocument;
        },
        [&finish, download](const HttpAnswer& answer) { finish(download, answer); });
  };

  // Goes on while anything is waiting or running: a transfer that fails may put its document back
  // in the queue.
  while (!ended && (!waiting.empty() || pool.Running() > 0)) {
    if (endRequest_.Requested() != 0) {
      // Leaves transfers under way; their staged files are not committed and so are dropped.
      ended = Stopped();
      break;
    }
    const auto now = Clock::now();
    // The whole queue is searched, not just its head: a document waiting 4 seconds for its retry
    // does not hold up a ready one behind it.
    const auto ready = std::find_if(waiting.begin(), waiting.end(), [&](const Download& d) { return d.notBefore <= now; });
    if (pool.Running() < kDocumentsInFlight && ready != waiting.end() && now >= nextStart_) {
      Download download = std::move(*ready);
      waiting.erase(ready);
      // The same field WaitTurn uses, so searches and downloads share one pace.
      nextStart_ = now + settings_.pause;
      start(std::move(download));
      continue;
    }
    // With transfers running, the pool has to be stepped for them to advance; sleeping is only for
    // when nothing is under way.
    if (pool.Running() > 0) {
      pool.Step(kStopCheck);
    } else {
      std::this_thread::sleep_for(std::min<Clock::duration>(kStopCheck, std::max(nextStart_ - now, Clock::duration(1))));
    }
  }
  return ended;
}

}  // namespace lexorva
