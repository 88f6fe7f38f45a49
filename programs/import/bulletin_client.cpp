/*
 * Sends the importer's requests and turns their outcome into hits, cached documents or a
 * RequestFault. Search and FetchDocument both go through Ask, which spaces the requests, repeats
 * those worth repeating and passes the body to the caller's sink. The time of the last request is
 * shared by both, so the pause also holds between a search and a download. Waiting is done in
 * short sleeps, so that a stop signal is noticed soon.
 */
#include "programs/import/bulletin_client.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <thread>

#include "platform/error/error.h"
#include "platform/signals/stop_signals.h"
#include "platform/system/command_line.h"
#include "platform/system/staged_file.h"
#include "programs/import/text_import.h"

namespace lexorva::tools {

namespace {

// Retries come after the first request, so one call to Ask makes at most four.
constexpr int kRetries = 3;
constexpr std::chrono::seconds kLongestRetryAfter{120};
constexpr std::chrono::milliseconds kStopCheck{50};

bool AskAgain(long status) { return status == 429 || (status >= 500 && status <= 599); }

std::string UserAgent() {
  return "lexorva-import/" + std::string(ProgramVersion()) + " (LEXORVA 98)";
}

}  // namespace

BulletinClient::BulletinClient(BulletinSettings settings)
    : settings_(std::move(settings)), http_(UserAgent(), settings_.timeouts) {}

// A length of zero or less returns true at once, unless a stop signal has already come. Longer
// waits are cut into sleeps of at most kStopCheck, the last one only as long as what is left.
bool BulletinClient::Wait(std::chrono::milliseconds length) {
  const auto end = std::chrono::steady_clock::now() + length;
  while (StopSignal() == 0) {
    const auto now = std::chrono::steady_clock::now();
    if (now >= end) return true;
    std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(end - now, kStopCheck));
  }
  return false;
}

std::optional<RequestFault> BulletinClient::Ask(const std::string& url, std::string_view accept, const HttpSink& sink,
                                                const std::function<void()>& restart) {
  // With the default settings the pauses before the three retries are 2, 4 and 8 seconds.
  std::chrono::milliseconds retryPause = settings_.firstRetry;
  for (int attempt = 0;; ++attempt) {
    // Only the rest of the pause is waited: with a pause of 500 ms and the last request finished
    // 200 ms ago, 300 ms. The client's first request has nothing to wait for.
    if (last_ && !Wait(std::chrono::duration_cast<std::chrono::milliseconds>(
                     settings_.pause - (std::chrono::steady_clock::now() - *last_)))) {
      return RequestFault{RequestFault::kStopped, "se pidió parar"};
    }
    // Runs before each attempt, so that bytes of a refused one never mix with the next.
    // FetchDocument also relies on it to create the staged file its sink writes to.
    restart();
    const HttpAnswer answer = http_.Get(url, accept, sink);
    // Taken after the answer, so the pause counts from the end of a request and a slow download
    // does not use it up.
    last_ = std::chrono::steady_clock::now();
    ++requests_;
    // A transport fault returns at once; only an HTTP status can lead to a retry. An unreachable
    // or silent service is kService, which ends the run, while TLS, sink and other faults are
    // charged to the one provision.
    switch (answer.fault) {
      case HttpFault::kNone: break;
      case HttpFault::kStopped: return RequestFault{RequestFault::kStopped, "se pidió parar"};
      case HttpFault::kUnreachable:
        return RequestFault{RequestFault::kService,
                            "no se puede conectar con el servicio del BOE en " + settings_.base + ": " + answer.faultText};
      case HttpFault::kTimedOut:
        return RequestFault{RequestFault::kService,
                            "el servicio del BOE en " + settings_.base + " no contesta a tiempo: " + answer.faultText};
      case HttpFault::kTls:
        return RequestFault{RequestFault::kProvision, "fallo de TLS o del certificado: " + answer.faultText};
      case HttpFault::kSink: return RequestFault{RequestFault::kProvision, "no se puede guardar en la caché"};
      case HttpFault::kOther:
        return RequestFault{RequestFault::kProvision, "la descarga falló: " + answer.faultText};
    }
    if (answer.status == 200) return std::nullopt;
    // attempt counts from 0, so at kRetries the fourth request has failed and the text says "(4
    // veces)".
    if (!AskAgain(answer.status) || attempt == kRetries) {
      return RequestFault{RequestFault::kProvision, "el servicio contestó " + std::to_string(answer.status) +
                                                        (attempt > 0 ? " (" + std::to_string(attempt + 1) + " veces)" : "")};
    }
    // A Retry-After of 30 waits 30 seconds and one of 600 only 120, so that the service cannot
    // hold the run for long.
    const auto wait = answer.retryAfterSeconds
                          ? std::chrono::milliseconds(std::chrono::seconds(
                                std::min<long long>(*answer.retryAfterSeconds, kLongestRetryAfter.count())))
                          : retryPause;
    if (!Wait(wait)) return RequestFault{RequestFault::kStopped, "se pidió parar"};
    retryPause *= 2;
  }
}

// Asks for the first 50 hits and no further page. The sink answers false once the body passes
// kLargestInput, and an answer that cannot be read becomes a fault of this provision alone.
std::variant<std::vector<ServiceHit>, RequestFault> BulletinClient::Search(const std::string& query) {
  std::string body;
  const auto fault = Ask(
      SearchUrl(settings_.base, query, 50, 0), "application/json",
      [&](std::string_view bytes) {
        body += bytes;
        return body.size() <= kLargestInput;
      },
      [&] { body.clear(); });
  if (fault) return *fault;
  auto hits = ReadSearchAnswer(body);
  if (auto* wrong = std::get_if<std::string>(&hits)) return RequestFault{RequestFault::kProvision, *wrong};
  return std::get<std::vector<ServiceHit>>(std::move(hits));
}

std::optional<RequestFault> BulletinClient::FetchDocument(const std::string& identifier, const BulletinCache& cache) {
  std::unique_ptr<StagedFile> staged;
  std::size_t size = 0;
  const auto fault = Ask(
      DocumentUrl(settings_.base, identifier), "application/xml",
      [&](std::string_view bytes) {
        size += bytes.size();
        // The write comes before the check, since ok() tells whether this very write succeeded.
        staged->Write(bytes);
        return staged->ok() && size <= kLargestInput;
      },
      [&] {
        staged = std::make_unique<StagedFile>(cache.folder(), identifier + ".xml");
        size = 0;
      });
  if (fault) return fault;  // the staged file goes with its object: no half document stays
  // Checked before Commit, so that an empty answer with status 200 does not become a cached
  // document.
  if (size == 0) return RequestFault{RequestFault::kProvision, "el servicio devolvió un documento vacío"};
  if (!staged->Commit(false)) {
    return RequestFault{RequestFault::kProvision,
                        "no se puede guardar en la caché " + cache.folder().string() + ": " + ErrnoWords(staged->error())};
  }
  return std::nullopt;
}

}  // namespace lexorva::tools
