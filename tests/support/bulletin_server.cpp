// For the importer's download tests: a small HTTP server on the loopback
// address that answers as the bulletin's consolidated-legislation service is
// publicly described to answer, from a folder of invented documents, and
// refuses what that service refuses. The descriptions followed (facts only):
// docs/api-notes.md and the captured answers in tests/fixtures/boe/ of the
// repository davidbejar/boe-insights-mcp (paging, the query language, the
// error bodies), and research/es-v2/03-descubrimiento.md of
// legalize-dev/legalize-pipeline (the search's parameters).
//
//   lexorva-test-bulletin-server FOLDER LOG [--delay MS]
//
// prints its port on one line and serves until a signal ends it, each
// connection on a thread of its own:
//   BASE/id/ID          FOLDER/ID.xml (Accept: application/xml, else 400)
//   BASE?query=Q&...    a search (Accept: application/json, else 400); see
//                       bulletin_search.h and bulletin_query.h
// Errors are XML, whatever the Accept. A request without a User-Agent of
// lexorva-import gets 403. Each request is appended to LOG as "GET TARGET"
// when it has been read; --delay makes every answer wait MS ms after that.
// FOLDER/faults, read on every request, holds lines "TEXT KIND COUNT": the
// next COUNT requests whose target holds TEXT get KIND instead: a status
// (429 with Retry-After: 1, 500 and 503 with Retry-After: 0), cut (half the body, then the
// connection closed), slow (the body 1 KB every 100 ms) or silent (no answer
// ever).

#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "loopback_listener.h"
#include "tests/support/bulletin_search.h"
#include "tests/support/read_file.h"

namespace {

namespace fs = std::filesystem;
using lexorva::testing::bulletin::ErrorReply;
using lexorva::testing::bulletin::Reply;

// An Apache front end's default LimitRequestLine: a longer request line is
// refused with 414 before the service sees it.
constexpr std::size_t kLongestRequestLine = 8190;
constexpr std::size_t kLongestHead = 1 << 20;
const char* const kAcceptUnsupported = "No soportado ningún mime type de la cabecera Accept.";
const char* const kAcceptMissing = "No reconocido el formato de la cabecera Accept.";

struct Request {
  std::string line;
  std::string target;
  std::string accept;
  bool hasAccept = false;
  std::string userAgent;
};

// What the threads share: the log and the faults' counts.
struct Shared {
  fs::path folder;
  std::ofstream log;
  std::chrono::milliseconds delay{0};
  std::mutex mutex;
  std::map<std::string, int> used;
  std::vector<int> held;  // the connections of "silent", never answered
};

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return text;
}

std::string Trimmed(const std::string& text) {
  const std::size_t start = text.find_first_not_of(" \t");
  const std::size_t end = text.find_last_not_of(" \t\r");
  return start == std::string::npos ? std::string() : text.substr(start, end - start + 1);
}

// The head of one request: its line, its target and the headers that matter.
bool ReadRequest(int connection, Request& request) {
  std::string head;
  char buffer[4096];
  while (head.find("\r\n\r\n") == std::string::npos && head.size() < kLongestHead) {
    const ssize_t n = ::read(connection, buffer, sizeof buffer);
    if (n <= 0) return false;
    head.append(buffer, static_cast<std::size_t>(n));
  }
  std::istringstream lines(head);
  std::getline(lines, request.line);
  if (!request.line.empty() && request.line.back() == '\r') request.line.pop_back();
  std::string method;
  std::istringstream(request.line) >> method >> request.target;
  std::string line;
  while (std::getline(lines, line) && line != "\r") {
    const std::size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    const std::string name = Lower(line.substr(0, colon));
    const std::string value = Trimmed(line.substr(colon + 1));
    if (name == "accept") {
      request.accept = value;
      request.hasAccept = true;
    }
    if (name == "user-agent") request.userAgent = value;
  }
  return method == "GET";
}

void Send(int connection, const std::string& bytes) {
  for (std::size_t sent = 0; sent < bytes.size();) {
    const ssize_t n = ::write(connection, bytes.data() + sent, bytes.size() - sent);
    if (n <= 0) return;
    sent += static_cast<std::size_t>(n);
  }
}

const char* Reason(int status) {
  switch (status) {
    case 200: return "OK";
    case 400: return "Bad Request";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 414: return "Request-URI Too Long";
    case 429: return "Too Many Requests";
    case 503: return "Service Unavailable";
    default: return "Internal Server Error";
  }
}

void Answer(int connection, const Reply& reply, const std::string& kind) {
  std::string head = "HTTP/1.1 " + std::to_string(reply.status) + " " + Reason(reply.status) + "\r\n";
  head += "Content-Type: " + reply.type + "\r\nContent-Length: " + std::to_string(reply.body.size()) + "\r\n";
  if (reply.status == 429) head += "Retry-After: 1\r\n";
  // So that a test of three retries does not wait.
  if (reply.status == 500 || reply.status == 503) head += "Retry-After: 0\r\n";
  head += "Connection: close\r\n\r\n";
  Send(connection, head);
  const std::string& body = reply.body;
  if (kind == "cut") {
    Send(connection, body.substr(0, body.size() / 2));
  } else if (kind == "slow") {
    for (std::size_t at = 0; at < body.size(); at += 1024) {
      Send(connection, body.substr(at, 1024));
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  } else {
    Send(connection, body);
  }
}

// The fault the faults file sets for this target, if any, counted down.
std::string FaultFor(Shared& shared, const std::string& target) {
  std::istringstream lines(lexorva::testing::ReadWholeFile(shared.folder / "faults"));
  const std::string decoded = lexorva::testing::bulletin::UrlDecoded(target);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::string text, kind;
    int count = 0;
    if (!(fields >> text >> kind >> count) || decoded.find(text) == std::string::npos) continue;
    if (shared.used[line] >= count) continue;
    ++shared.used[line];
    return kind;
  }
  return {};
}

Reply TooLong() {
  return {414, "text/html; charset=iso-8859-1",
          "<!DOCTYPE HTML PUBLIC \"-//IETF//DTD HTML 2.0//EN\">\n<html><head>\n<title>414 Request-URI Too Long</title>\n"
          "</head><body>\n<h1>Request-URI Too Long</h1>\n<p>The requested URL's length exceeds the capacity\n"
          "limit for this server.<br />\n</p>\n</body></html>\n"};
}

Reply DocumentReply(const Shared& shared, const std::string& path, std::size_t id) {
  const std::string name = path.substr(id + 4);
  const fs::path document = shared.folder / (name + ".xml");
  if (name.empty() || name.find('/') != std::string::npos || !fs::is_regular_file(document)) {
    return ErrorReply(404, "La información solicitada no existe");
  }
  return {200, "application/xml", lexorva::testing::ReadWholeFile(document)};
}

Reply ReplyTo(const Shared& shared, const Request& request) {
  if (request.line.size() > kLongestRequestLine) return TooLong();
  if (!request.userAgent.starts_with("lexorva-import/")) return {403, "text/plain", "sin User-Agent\n"};
  const std::string path = request.target.substr(0, request.target.find('?'));
  const std::size_t id = path.find("/id/");
  const bool search = id == std::string::npos;
  if (request.accept != (search ? "application/json" : "application/xml")) {
    return ErrorReply(400, request.hasAccept ? kAcceptUnsupported : kAcceptMissing);
  }
  if (!search) return DocumentReply(shared, path, id);
  return lexorva::testing::bulletin::SearchReply(request.target,
                                                 lexorva::testing::bulletin::ReadDocuments(shared.folder));
}

void Serve(int connection, Shared& shared) {
  Request request;
  if (!ReadRequest(connection, request)) {
    ::close(connection);
    return;
  }
  std::string kind;
  {
    const std::lock_guard<std::mutex> lock(shared.mutex);
    shared.log << "GET " << request.target << std::endl;
    kind = FaultFor(shared, request.target);
    if (kind == "silent") {
      shared.held.push_back(connection);
      return;
    }
  }
  std::this_thread::sleep_for(shared.delay);
  if (!kind.empty() && kind.find_first_not_of("0123456789") == std::string::npos) {
    Answer(connection, {std::stoi(kind), "text/plain", "fallo de prueba\n"}, "");
  } else {
    Answer(connection, ReplyTo(shared, request), kind);
  }
  ::close(connection);
}

int Usage() {
  std::fprintf(stderr, "usage: lexorva-test-bulletin-server FOLDER LOG [--delay MS]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && !(argc == 5 && std::string(argv[3]) == "--delay")) return Usage();
  Shared shared;
  shared.folder = argv[1];
  if (argc == 5) {
    char* end = nullptr;
    const long delay = std::strtol(argv[4], &end, 10);
    if (*argv[4] == '\0' || *end != '\0' || delay < 0) return Usage();
    shared.delay = std::chrono::milliseconds(delay);
  }
  std::signal(SIGPIPE, SIG_IGN);
  shared.log.open(argv[2], std::ios::app);
  const int listener = lexorva::testing::ListenOnLoopback("bulletin-server");
  if (listener < 0) return 1;
  for (;;) {
    const int connection = ::accept(listener, nullptr, nullptr);
    if (connection >= 0) std::thread(Serve, connection, std::ref(shared)).detach();
  }
}
