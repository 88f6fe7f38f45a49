#pragma once
// HTTP GETs over libcurl, one at a time (HttpClient) or several at once
// (HttpPool, libcurl's multi interface): certificates always verified, the
// usual proxy variables honoured, a time-out on the connection and on the
// whole request, and a request to end (Ctrl-C) ending a transfer within a
// second. The body goes to a sink as it arrives, so a document is never held
// whole in memory.

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/signals/end_request.h"

namespace lexorva {

struct HttpRequest;  // one GET on a libcurl handle, set up the same for both ways of asking

struct HttpTimeouts {
  std::chrono::seconds connect{10};
  std::chrono::seconds whole{60};
};

enum class HttpFault {
  kNone,
  kUnreachable,  // no route, no name, refused: the service cannot be reached
  kTimedOut,     // connected, but the answer did not come in time
  kTls,          // the certificate or the TLS handshake failed
  kStopped,      // a stop request (Ctrl-C, SIGTERM) ended the transfer
  kSink,         // the sink refused the bytes (a full disk, say)
  kCut,          // the connection broke before the answer was whole: may pass
  kProxy,        // the proxy cannot be found or does not let the request through
  kOther,        // a transfer cut short, a malformed answer
};

struct HttpAnswer {
  long status = 0;                      // 200, 404, 429...; 0 when no answer came
  std::optional<int> retryAfterSeconds;  // the Retry-After header, in seconds
  HttpFault fault = HttpFault::kNone;
  std::string faultText;  // the fault in our words (Spanish)
  std::string errorBody;  // the start of the body of an answer other than 200 (the service's reason)
};

// Takes the body's bytes as they come; false stops the transfer.
using HttpSink = std::function<bool(std::string_view bytes)>;

class HttpClient {
 public:
  // `userAgent` names the program and its version; `endRequest` ends a
  // transfer, and must outlive the client.
  HttpClient(std::string userAgent, HttpTimeouts timeouts, const EndRequest& endRequest);
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // GET `url` with `Accept: accept`. Only a 200 answer's body reaches the
  // sink; the body of any other status is read and dropped.
  HttpAnswer Get(const std::string& url, std::string_view accept, const HttpSink& sink);

 private:
  struct Handle;
  std::unique_ptr<Handle> handle_;
  std::string userAgent_;
  HttpTimeouts timeouts_;
  const EndRequest& endRequest_;
};

// Several GETs in flight at once on one thread.
class HttpPool {
 public:
  using Done = std::function<void(const HttpAnswer& answer)>;

  HttpPool(std::string userAgent, HttpTimeouts timeouts, const EndRequest& endRequest);
  ~HttpPool();
  HttpPool(const HttpPool&) = delete;
  HttpPool& operator=(const HttpPool&) = delete;

  // Begins GET `url`; `done` is called from Step when it has ended, however.
  void Start(const std::string& url, std::string_view accept, HttpSink sink, Done done);
  std::size_t Running() const;
  // Moves the transfers on, waiting at most `wait` for one of them; calls
  // `done` for each that ended.
  void Step(std::chrono::milliseconds wait);

 private:
  void* multi_;
  std::vector<std::unique_ptr<HttpRequest>> running_;
  std::string userAgent_;
  HttpTimeouts timeouts_;
  const EndRequest& endRequest_;
};

// Retry-After's value (" 120", "Wed, 21 Oct 2037 07:28:00 GMT") as seconds
// from now; none for what is neither a number of seconds nor a date.
std::optional<int> RetryAfterSeconds(std::string_view value);

// "%7B%22query%22..." : every byte but the unreserved ones percent-encoded.
std::string UrlEncoded(std::string_view text);

}  // namespace lexorva
