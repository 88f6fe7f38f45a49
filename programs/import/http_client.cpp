/*
 * Fetches one URL at a time over libcurl and hands the body to the caller's sink piece by piece
 * instead of gathering it. Get sets up the transfer, and libcurl calls OnHeader, OnBody and
 * OnProgress while it runs; the first two share a Transfer on Get's stack. What they saw, together
 * with libcurl's own code, becomes the HttpAnswer. One handle serves later requests of the same
 * client, so its connection can be reused. UrlEncoded prepares text for use within a URL.
 */
#include "programs/import/http_client.h"

#include <curl/curl.h>

#include <cstdio>

#include "platform/signals/stop_signals.h"

namespace lexorva::tools {

namespace {

// What a transfer in progress carries to libcurl's callbacks.
struct Transfer {
  const HttpSink* sink;
  long status = 0;
  std::optional<int> retryAfter;
  bool sinkRefused = false;
  CURL* curl;
};

std::size_t OnBody(char* bytes, std::size_t size, std::size_t count, void* data) {
  auto& transfer = *static_cast<Transfer*>(data);
  if (transfer.status == 0) curl_easy_getinfo(transfer.curl, CURLINFO_RESPONSE_CODE, &transfer.status);
  const std::size_t length = size * count;
  if (transfer.status != 200) return length;  // an error page: read and dropped
  if (!(*transfer.sink)(std::string_view(bytes, length))) {
    transfer.sinkRefused = true;
    // Taking fewer bytes than offered makes libcurl stop with CURLE_WRITE_ERROR; sinkRefused lets
    // FaultOf tell this from a write error of another origin.
    return 0;
  }
  return length;
}

std::size_t OnHeader(char* bytes, std::size_t size, std::size_t count, void* data) {
  auto& transfer = *static_cast<Transfer*>(data);
  const std::string_view line(bytes, size * count);
  constexpr std::string_view kRetryAfter = "retry-after:";
  if (line.size() > kRetryAfter.size()) {
    std::string name(line.substr(0, kRetryAfter.size()));
    // Header names are case-insensitive, so Retry-After and retry-after both have to match.
    for (char& c : name) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    if (name == kRetryAfter) {
      int seconds = -1;
      // The seconds form "120" gives 120; the header may also carry a date, which yields no number
      // and leaves retryAfter unset.
      if (std::sscanf(std::string(line.substr(kRetryAfter.size())).c_str(), "%d", &seconds) == 1 && seconds >= 0) {
        transfer.retryAfter = seconds;
      }
    }
  }
  return size * count;
}

// Called at least once a second, also while nothing arrives: a stop request
// ends the transfer there.
int OnProgress(void*, curl_off_t, curl_off_t, curl_off_t, curl_off_t) { return StopSignal() != 0 ? 1 : 0; }

HttpFault FaultOf(CURLcode code, const Transfer& transfer) {
  switch (code) {
    case CURLE_OK: return HttpFault::kNone;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_CONNECT: return HttpFault::kUnreachable;
    case CURLE_OPERATION_TIMEDOUT: return HttpFault::kTimedOut;
    case CURLE_ABORTED_BY_CALLBACK: return HttpFault::kStopped;
    case CURLE_WRITE_ERROR: return transfer.sinkRefused ? HttpFault::kSink : HttpFault::kOther;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CACERT_BADFILE: return HttpFault::kTls;
    default: return HttpFault::kOther;
  }
}

}  // namespace

struct HttpClient::Handle {
  Handle() : curl(curl_easy_init()) {}
  ~Handle() { curl_easy_cleanup(curl); }
  CURL* curl;
};

HttpClient::HttpClient(std::string userAgent, HttpTimeouts timeouts)
    : userAgent_(std::move(userAgent)), timeouts_(timeouts) {}

// Defined here, where Handle is a complete type and its destructor can be called.
HttpClient::~HttpClient() = default;

HttpAnswer HttpClient::Get(const std::string& url, std::string_view accept, const HttpSink& sink) {
  // Made at the first request: libcurl's set-up (TLS) costs memory that a
  // run served from the cache never needs.
  if (!handle_) handle_ = std::make_unique<Handle>();
  CURL* curl = handle_->curl;
  if (curl == nullptr) return {0, std::nullopt, HttpFault::kOther, "libcurl no se pudo iniciar"};
  curl_easy_reset(curl);  // the connection stays open for the next request
  // Options set below hold pointers to transfer, headers and error, so all three must live until
  // curl_easy_perform returns; the reset above drops those of the previous request.
  Transfer transfer{&sink, 0, std::nullopt, false, curl};
  const std::string acceptHeader = "Accept: " + std::string(accept);
  curl_slist* headers = curl_slist_append(nullptr, acceptHeader.c_str());
  char error[CURL_ERROR_SIZE] = "";
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  curl_easy_setopt(curl, CURLOPT_USERAGENT, userAgent_.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  // A service that has moved is followed, but only onto HTTPS, a few times.
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "https");
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  // Both options count in seconds, so the timeouts must too.
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, static_cast<long>(timeouts_.connect.count()));
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, static_cast<long>(timeouts_.whole.count()));
  curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");  // whatever compression libcurl can undo
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnBody);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
  curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, OnHeader);
  curl_easy_setopt(curl, CURLOPT_HEADERDATA, &transfer);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
  // Without this libcurl does not call OnProgress, and a stop request would go unseen until the
  // transfer ended.
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  const CURLcode code = curl_easy_perform(curl);
  curl_slist_free_all(headers);
  HttpAnswer answer;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &answer.status);
  answer.retryAfterSeconds = transfer.retryAfter;
  // An HTTP error is not a fault: a 404 gives status 404 and kNone, so the caller has to look at
  // both.
  answer.fault = FaultOf(code, transfer);
  if (answer.fault != HttpFault::kNone) answer.faultText = error[0] != '\0' ? error : curl_easy_strerror(code);
  return answer;
}

std::string UrlEncoded(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string encoded;
  for (const char c : text) {
    // Through unsigned char, or bytes above 127 could be negative and index outside kHex.
    const auto byte = static_cast<unsigned char>(c);
    const bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                            (byte >= '0' && byte <= '9') || byte == '-' || byte == '_' || byte == '.' || byte == '~';
    if (unreserved) {
      encoded += c;
    } else {
      // Works on bytes: a space becomes %20 and ñ in UTF-8 %C3%B1. A slash is encoded too, so this
      // is for parts of a URL, not a whole one.
      encoded.append(1, '%').append(1, kHex[byte >> 4]).append(1, kHex[byte & 15]);
    }
  }
  return encoded;
}

}  // namespace lexorva::tools
