#pragma once
// One HTTP GET at a time over libcurl: certificates always verified, the
// usual proxy variables honoured, a time-out on the connection and on the
// whole request, and a Ctrl-C (a stop request) ending a transfer within a
// second. The body goes to a sink as it arrives, so a document is never held
// whole in memory.

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace lexorva::tools {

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
  kOther,        // a transfer cut short, a malformed answer
};

struct HttpAnswer {
  long status = 0;                      // 200, 404, 429...; 0 when no answer came
  std::optional<int> retryAfterSeconds;  // the Retry-After header, in seconds
  HttpFault fault = HttpFault::kNone;
  std::string faultText;  // libcurl's words for the fault
};

// Takes the body's bytes as they come; false stops the transfer.
using HttpSink = std::function<bool(std::string_view bytes)>;

class HttpClient {
 public:
  // `userAgent` names the program and its version.
  HttpClient(std::string userAgent, HttpTimeouts timeouts);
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
};

// "%7B%22query%22..." : every byte but the unreserved ones percent-encoded.
std::string UrlEncoded(std::string_view text);

}  // namespace lexorva::tools
