// The HTTP side: the bytes of a query, what a server's headers say, and
// what its callbacks do with a request to end and with an exception.

#include "download/http_client.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <functional>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>

#include "platform/signals/testing/fake_end_request.h"
#include "tests/support/loopback_listener.h"

namespace lexorva {
namespace {

TEST(BulletinService, EncodesEveryByteButTheUnreservedOnes) {
  EXPECT_EQ(UrlEncoded("aZ09-_.~ /\"%&=+ñ"), "aZ09-_.~%20%2F%22%25%26%3D%2B%C3%B1");
}

TEST(HostileAnswers, RetryAfterIsSecondsOrADateAndNothingElse) {
  const std::pair<const char*, std::optional<int>> cases[] = {
      {" 120\r\n", 120}, {"0", 0}, {"1e9", std::nullopt}, {"5abc", std::nullopt}, {"2147483648", std::nullopt},
      {"", std::nullopt}, {"-1", std::nullopt}, {"Wed, 21 Oct 2015 07:28:00 GMT", 0},  // a day gone by: at once
  };
  for (const auto& [value, seconds] : cases) EXPECT_EQ(RetryAfterSeconds(value), seconds) << value;
  const auto later = RetryAfterSeconds("Fri, 01 Jan 2100 00:00:00 GMT");
  ASSERT_TRUE(later.has_value());
  EXPECT_GT(*later, 86400);
}

constexpr char kAnswer[] =
    "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 5\r\nConnection: close\r\n\r\nhola\n";

// A service on the loopback that answers every request 200 "hola\n", or,
// told not to, reads the request and keeps the connection silent, until the
// test is done with it.
class OneAnswerService {
 public:
  explicit OneAnswerService(bool answers = true)
      : answers_(answers), listener_(testing::ListenOnLoopback("http_client_test")) {
    sockaddr_in address{};
    socklen_t size = sizeof address;
    if (listener_ >= 0) ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size);
    url_ = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/";
    server_ = std::thread([this] { Serve(); });
  }
  ~OneAnswerService() {
    done_ = true;
    server_.join();
    if (listener_ >= 0) ::close(listener_);
  }
  const std::string& url() const { return url_; }

 private:
  void Serve() {
    while (!done_) {
      pollfd waiting{listener_, POLLIN, 0};
      if (::poll(&waiting, 1, 50) <= 0) continue;
      const int connection = ::accept(listener_, nullptr, nullptr);
      if (connection < 0) continue;
      std::string request;
      char buffer[4096];
      while (request.find("\r\n\r\n") == std::string::npos) {
        const ssize_t n = ::read(connection, buffer, sizeof buffer);
        if (n <= 0) break;
        request.append(buffer, static_cast<std::size_t>(n));
      }
      if (answers_) {
        [[maybe_unused]] const ssize_t written = ::write(connection, kAnswer, sizeof kAnswer - 1);
      } else {
        pollfd closed{connection, POLLIN, 0};
        while (!done_ && ::poll(&closed, 1, 50) == 0) {
        }
      }
      ::close(connection);
    }
  }

  bool answers_;
  int listener_;
  std::string url_;
  std::atomic<bool> done_ = false;
  std::thread server_;
};

class HttpCallbacks : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_GE(::setenv("NO_PROXY", "*", 1), 0);  // the loopback is asked directly, whatever the machine sets
    ASSERT_GE(::setenv("no_proxy", "*", 1), 0);
  }
  OneAnswerService service_;
};

// The request to end the client was given ends a transfer that waits for an
// answer, within about a second, without waiting for the time-out.
TEST_F(HttpCallbacks, TheRequestToEndItWasGivenStopsATransferWaitingForAnAnswer) {
  OneAnswerService silent(false);
  testing::FakeEndRequest request;
  HttpClient client("lexorva-test", {}, request);
  request.Request(SIGTERM);  // as a Ctrl-C that came while the request was being made
  const auto started = std::chrono::steady_clock::now();
  const HttpAnswer answer = client.Get(silent.url(), "text/plain", [](std::string_view) { return true; });
  EXPECT_EQ(answer.fault, HttpFault::kStopped) << answer.faultText;
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10)) << "well before the 60 s time-out";
}

// Runs `ask` and words what came out of it.
std::string Outcome(const std::function<void()>& ask) {
  try {
    ask();
  } catch (const std::bad_alloc&) {
    return "bad_alloc";
  } catch (const std::runtime_error& error) {
    return std::string("runtime_error: ") + error.what();
  }
  return "returned";
}

// A sink throwing inside libcurl's write callback: the exception must come
// out of the call that asked, after libcurl has returned, not unwind
// through its C frames.
TEST_F(HttpCallbacks, WhatTheSinkThrowsComesOutOfTheRequestAndTheClientGoesOn) {
  const struct {
    const char* name;
    std::function<void()> thrower;
    const char* outcome;
  } cases[] = {
      {"no memory left", [] { throw std::bad_alloc(); }, "bad_alloc"},
      {"the sink's own failure", [] { throw std::runtime_error("sin sitio"); }, "runtime_error: sin sitio"},
  };
  HttpClient client("lexorva-test", {}, testing::NoEndRequest());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Outcome([&] { client.Get(service_.url(), "text/plain", [&](std::string_view) -> bool { c.thrower(); return true; }); }),
              c.outcome);
    std::string body;
    const HttpAnswer next = client.Get(service_.url(), "text/plain", [&](std::string_view bytes) {
      body += bytes;
      return true;
    });
    EXPECT_EQ(next.fault, HttpFault::kNone) << next.faultText;
    EXPECT_EQ(body, "hola\n") << "the client's handle serves the next request";

    HttpPool pool("lexorva-test", {}, testing::NoEndRequest());
    bool doneCalled = false;
    pool.Start(service_.url(), "text/plain", [&](std::string_view) -> bool { c.thrower(); return true; },
               [&](const HttpAnswer&) { doneCalled = true; });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    EXPECT_EQ(Outcome([&] {
                while (pool.Running() > 0 && std::chrono::steady_clock::now() < deadline) {
                  pool.Step(std::chrono::milliseconds(100));
                }
              }),
              c.outcome);
    EXPECT_FALSE(doneCalled) << "a transfer whose sink threw is not reported as ended";
  }
}

}  // namespace
}  // namespace lexorva
