/*
 * Performs HTTP GETs through libcurl, one at a time in a blocking call or several at once on the
 * caller's thread. Both ways build an HttpRequest, which sets up an easy handle and points
 * libcurl's callbacks at its Transfer. The status, Retry-After, error body and any caught
 * exception gather there until Answer turns them into an HttpAnswer or throws. The pool's
 * transfers advance only inside Step, which takes ended requests out of the pool before it calls
 * their `done`; a request that cannot be started gets its `done` from Start itself.
 */
#include "download/http_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <ctime>
#include <exception>
#include <utility>


namespace lexorva {

namespace {

constexpr std::size_t kLongestErrorBody = 4096;

// What a transfer in progress carries to libcurl's callbacks.
struct Transfer {
  HttpSink sink;
  // Stays 0 until the first bytes of a body arrive, when TakeBody asks libcurl for it.
  long status = 0;
  std::optional<int> retryAfter;
  // Tells a sink that returned false from other write errors, which libcurl reports with the same
  // code.
  bool sinkRefused = false;
  CURL* curl = nullptr;
  const EndRequest* endRequest = nullptr;
  std::string errorBody;
  std::exception_ptr thrown;  // what a callback threw, thrown again once libcurl has returned
};

// libcurl's callbacks run inside its C frames, which an exception must not
// cross: one thrown (the sink's, no memory left) is kept and the transfer
// ends with a write error; Answer throws it again.
template <typename Callback>
std::size_t Guarded(void* data, Callback callback) noexcept {
  auto& transfer = *static_cast<Transfer*>(data);
  try {
    return callback(transfer);
  } catch (...) {
    transfer.thrown = std::current_exception();
    return 0;  // fewer bytes than given: libcurl ends the transfer
  }
}

// Runs once for each piece of the body, so it may see the same answer many times. Returning the
// full length lets libcurl go on; anything less ends the transfer with a write error.
std::size_t TakeBody(Transfer& transfer, char* bytes, std::size_t size, std::size_t count) {
  if (transfer.status == 0) curl_easy_getinfo(transfer.curl, CURLINFO_RESPONSE_CODE, &transfer.status);
  const std::size_t length = size * count;
  if (transfer.status != 200) {  // an error page: its start kept for the reason it gives
    // The subtraction cannot wrap, since no append goes past the limit: with 4000 bytes kept and
    // 500 more arriving, 96 are added. After that the minimum is 0 and the rest is read and
    // dropped.
    transfer.errorBody.append(bytes, std::min(length, kLongestErrorBody - transfer.errorBody.size()));
    return length;
  }
  if (!transfer.sink(std::string_view(bytes, length))) {
    transfer.sinkRefused = true;
    return 0;
  }
  return length;
}

std::size_t OnBody(char* bytes, std::size_t size, std::size_t count, void* data) {
  return Guarded(data, [&](Transfer& transfer) { return TakeBody(transfer, bytes, size, count); });
}

}  // namespace

std::optional<int> RetryAfterSeconds(std::string_view value) {
  while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
  while (!value.empty() && (value.back() == '\r' || value.back() == '\n' || value.back() == ' ')) value.remove_suffix(1);
  if (value.empty()) return std::nullopt;
  if (value.find_first_not_of("0123456789") == std::string_view::npos) {
    // Nine digits always fit an int, so stoi cannot throw; "2147483648" has ten and gives none.
    if (value.size() > 9) return std::nullopt;
    return std::stoi(std::string(value));
  }
  // Whatever is not all digits is tried as a date. curl_getdate returns -1 for text it cannot
  // read, which the next line turns into none.
  const time_t when = curl_getdate(std::string(value).c_str(), nullptr);
  if (when <= 0) return std::nullopt;
  const time_t now = std::time(nullptr);
  // A date already past means no wait. The cap keeps the difference within an int for a date far
  // ahead.
  return when <= now ? 0 : static_cast<int>(std::min<time_t>(when - now, 1'000'000'000));
}

namespace {

// libcurl hands over one whole header line per call, not null-terminated, hence the view with an
// explicit length.
std::size_t OnHeader(char* bytes, std::size_t size, std::size_t count, void* data) {
  return Guarded(data, [&](Transfer& transfer) {
    const std::string_view line(bytes, size * count);
    constexpr std::string_view kRetryAfter = "retry-after:";
    if (line.size() > kRetryAfter.size()) {
      std::string name(line.substr(0, kRetryAfter.size()));
      // Header names are case-insensitive; "Retry-After:" and "RETRY-AFTER:" both become the
      // lower-case form compared below.
      for (char& c : name) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
      // A later header of this name replaces an earlier one, even with none if its value cannot be
      // read.
      if (name == kRetryAfter) transfer.retryAfter = RetryAfterSeconds(line.substr(kRetryAfter.size()));
    }
    return size * count;
  });
}

// Called at least once a second, also while nothing arrives: a request to
// end ends the transfer there.
int OnProgress(void* data, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  // A non-zero return makes libcurl end with CURLE_ABORTED_BY_CALLBACK, which FaultOf maps to
  // kStopped.
  return static_cast<const Transfer*>(data)->endRequest->Requested() != 0 ? 1 : 0;
}

HttpFault FaultOf(CURLcode code, const Transfer& transfer) {
  switch (code) {
    case CURLE_OK: return HttpFault::kNone;
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_PROXY: return HttpFault::kProxy;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT: return HttpFault::kUnreachable;
    case CURLE_OPERATION_TIMEDOUT: return HttpFault::kTimedOut;
    case CURLE_ABORTED_BY_CALLBACK: return HttpFault::kStopped;
    // A callback that threw also ends in this code, but Answer rethrows before it asks for the
    // fault.
    case CURLE_WRITE_ERROR: return transfer.sinkRefused ? HttpFault::kSink : HttpFault::kOther;
    case CURLE_PARTIAL_FILE:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_GOT_NOTHING: return HttpFault::kCut;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CACERT_BADFILE: return HttpFault::kTls;
    default: return HttpFault::kOther;
  }
}

// libcurl's faults in our words, so that no English goes into a Spanish line.
std::string FaultWords(CURLcode code) {
  switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST: return "no se encuentra el nombre del servidor";
    case CURLE_COULDNT_RESOLVE_PROXY: return "no se encuentra el nombre del proxy";
    case CURLE_PROXY: return "el proxy no deja pasar la petición";
    case CURLE_COULDNT_CONNECT: return "la conexión no se pudo establecer";
    case CURLE_OPERATION_TIMEDOUT: return "se acabó el tiempo de espera";
    case CURLE_UNSUPPORTED_PROTOCOL: return "lleva a una dirección que no es HTTPS, y no se sigue";
    case CURLE_TOO_MANY_REDIRECTS: return "redirige demasiadas veces";
    case CURLE_URL_MALFORMAT: return "la dirección del servicio no es válida";
    case CURLE_PARTIAL_FILE: return "la conexión se cortó antes de terminar la respuesta";
    case CURLE_RECV_ERROR: return "falló la recepción de la respuesta";
    case CURLE_SEND_ERROR: return "falló el envío de la petición";
    case CURLE_GOT_NOTHING: return "el servidor cerró la conexión sin contestar";
    case CURLE_BAD_CONTENT_ENCODING: return "la compresión de la respuesta no es válida";
    case CURLE_SSL_CONNECT_ERROR: return "falló el saludo TLS";
    case CURLE_PEER_FAILED_VERIFICATION: return "el certificado del servidor no es válido";
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CACERT_BADFILE: return "no se pueden leer los certificados de confianza";
    case CURLE_ABORTED_BY_CALLBACK: return "se pidió parar";
    case CURLE_WRITE_ERROR: return "no se pudo guardar lo recibido";
    default: return "fallo de la conexión (código " + std::to_string(static_cast<int>(code)) + " de libcurl)";
  }
}

}  // namespace

// `handle` is borrowed (kept by its owner for the next request), or none for
// one of the request's own.
struct HttpRequest {
  // Initialises the members and hands libcurl pointers into this object, so it must stay at one
  // address until the transfer is over. That is why it cannot be copied and why the pool keeps
  // each one behind a unique_ptr.
  HttpRequest(CURL* handle, const std::string& userAgent, HttpTimeouts timeouts, const EndRequest& endRequest,
              const std::string& url, std::string_view accept, HttpSink sink, HttpPool::Done finished)
      : curl(handle != nullptr ? handle : curl_easy_init()),
        owned(handle == nullptr),
        acceptHeader("Accept: " + std::string(accept)),
        done(std::move(finished)) {
    transfer.sink = std::move(sink);
    transfer.curl = curl;
    transfer.endRequest = &endRequest;
    // With no handle nothing is set up; Answer checks for this first and reports it as kOther.
    if (curl == nullptr) return;
    headers = curl_slist_append(nullptr, acceptHeader.c_str());
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    // libcurl copies the strings it is given as options but not this list, which must live until
    // the transfer ends; the destructor frees it.
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, userAgent.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // A service that has moved is followed, but only onto HTTPS, a few times.
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    // Keeps libcurl from using signals for its time-outs, which would affect the whole process.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, static_cast<long>(timeouts.connect.count()));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, static_cast<long>(timeouts.whole.count()));
    curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");  // whatever compression libcurl can undo
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    // libcurl calls the progress function only when this is off; without it a request to end would
    // go unnoticed.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  }
  ~HttpRequest() {
    curl_slist_free_all(headers);
    if (owned) curl_easy_cleanup(curl);
  }
  HttpRequest(const HttpRequest&) = delete;
  HttpRequest& operator=(const HttpRequest&) = delete;

  // Meant to be called once, after libcurl has finished with the transfer: it moves the error body
  // out and clears the stored exception as it rethrows it. The status stays 0 if no answer came.
  HttpAnswer Answer(CURLcode code) {
    HttpAnswer answer;
    if (curl == nullptr) return {0, std::nullopt, HttpFault::kOther, "libcurl no se pudo iniciar", {}};
    if (transfer.thrown) std::rethrow_exception(std::exchange(transfer.thrown, nullptr));
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &answer.status);
    answer.retryAfterSeconds = transfer.retryAfter;
    answer.fault = FaultOf(code, transfer);
    if (answer.fault != HttpFault::kNone) answer.faultText = FaultWords(code);
    answer.errorBody = std::move(transfer.errorBody);
    return answer;
  }

  CURL* curl;
  bool owned;
  curl_slist* headers = nullptr;
  std::string acceptHeader;
  Transfer transfer;
  HttpPool::Done done;
};

struct HttpClient::Handle {
  Handle() : curl(curl_easy_init()) {}
  ~Handle() { curl_easy_cleanup(curl); }
  CURL* curl;
};

HttpClient::HttpClient(std::string userAgent, HttpTimeouts timeouts, const EndRequest& endRequest)
    : userAgent_(std::move(userAgent)), timeouts_(timeouts), endRequest_(endRequest) {}

HttpClient::~HttpClient() = default;

// Blocks until the transfer ends. What the sink throws leaves from here, through Answer, and the
// handle remains usable for the next request.
HttpAnswer HttpClient::Get(const std::string& url, std::string_view accept, const HttpSink& sink) {
  // Made at the first request: libcurl's set-up (TLS) costs memory that a
  // run served from the cache never needs.
  if (!handle_) handle_ = std::make_unique<Handle>();
  if (handle_->curl == nullptr) return {0, std::nullopt, HttpFault::kOther, "libcurl no se pudo iniciar", {}};
  // Needed before each request: the handle still holds the options of the previous one, with
  // pointers into an HttpRequest that no longer exists.
  curl_easy_reset(handle_->curl);  // the connection stays open for the next request
  HttpRequest request(handle_->curl, userAgent_, timeouts_, endRequest_, url, accept, sink, nullptr);
  return request.Answer(curl_easy_perform(request.curl));
}

HttpPool::HttpPool(std::string userAgent, HttpTimeouts timeouts, const EndRequest& endRequest)
    : multi_(curl_multi_init()), userAgent_(std::move(userAgent)), timeouts_(timeouts), endRequest_(endRequest) {}

// Each easy handle is taken out of the multi handle before it is cleaned up, and the multi handle
// goes last, the order libcurl asks for. Requests still running end without a call to their
// `done`.
HttpPool::~HttpPool() {
  for (const auto& request : running_) curl_multi_remove_handle(static_cast<CURLM*>(multi_), request->curl);
  running_.clear();
  curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

// Each request gets an easy handle of its own, freed with it. Adding it only queues the transfer;
// the bytes move in Step.
void HttpPool::Start(const std::string& url, std::string_view accept, HttpSink sink, Done done) {
  auto request =
      std::make_unique<HttpRequest>(nullptr, userAgent_, timeouts_, endRequest_, url, accept, std::move(sink),
                                    std::move(done));
  if (multi_ == nullptr || request->curl == nullptr ||
      curl_multi_add_handle(static_cast<CURLM*>(multi_), request->curl) != CURLM_OK) {
    // Here `done` runs before Start returns, so the caller must be ready for it by then.
    request->done(request->Answer(CURLE_FAILED_INIT));
    return;
  }
  running_.push_back(std::move(request));
}

// Requests whose `done` is being called by Step are no longer counted.
std::size_t HttpPool::Running() const { return running_.size(); }

void HttpPool::Step(std::chrono::milliseconds wait) {
  auto* multi = static_cast<CURLM*>(multi_);
  int still = 0;
  // The first pass starts newly added transfers and tells whether any is still going; with none
  // there is nothing to wait for. The second handles whatever ended the wait.
  curl_multi_perform(multi, &still);
  if (still > 0) curl_multi_poll(multi, nullptr, 0, static_cast<int>(wait.count()), nullptr);
  curl_multi_perform(multi, &still);
  // The ended ones leave the pool before their `done` runs, which may start others.
  std::vector<std::pair<std::unique_ptr<HttpRequest>, CURLcode>> ended;
  int left = 0;
  while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
    if (message->msg != CURLMSG_DONE) continue;
    const auto found = std::find_if(running_.begin(), running_.end(),
                                    [&](const auto& request) { return request->curl == message->easy_handle; });
    if (found == running_.end()) continue;
    curl_multi_remove_handle(multi, (*found)->curl);
    ended.emplace_back(std::move(*found), message->data.result);
    running_.erase(found);
  }
  // Answer runs first, so if it rethrows a sink's exception, that request's `done` is not called.
  for (auto& [request, code] : ended) request->done(request->Answer(code));
}

std::string UrlEncoded(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string encoded;
  for (const char c : text) {
    // Unsigned, so that the shift below gives an index from 0 to 15 for bytes above 127 too: "ñ"
    // is C3 B1 and becomes "%C3%B1".
    const auto byte = static_cast<unsigned char>(c);
    const bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                            (byte >= '0' && byte <= '9') || byte == '-' || byte == '_' || byte == '.' || byte == '~';
    if (unreserved) {
      encoded += c;
    } else {
      encoded.append(1, '%').append(1, kHex[byte >> 4]).append(1, kHex[byte & 15]);
    }
  }
  return encoded;
}

}  // namespace lexorva
