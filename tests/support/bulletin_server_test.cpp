// The test bulletin server over real sockets: paging, the XML errors, the
// Apache front end's 414 and two requests served at once.

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <string>
#include <vector>

#include "tests/support/bulletin_fixture.h"
#include "tests/support/read_file.h"
#include "tests/support/temp_folder.h"

namespace lexorva::testing::bulletin {
namespace {

// The server on the fixture's documents, ended by its own id.
class Server {
 public:
  // Starts the real server binary as a child process and blocks until it has printed its port, so
  // a test can send requests as soon as the constructor returns.
  explicit Server(const std::vector<std::string>& options = {}) {
    WriteFixtureDocuments(folder_);
    int out[2];
    if (::pipe(out) != 0) throw std::runtime_error("pipe");
    // These strings own the bytes that the child's argv points into. The log lives in the
    // documents' own folder, so each Server starts with a log of its own.
    std::vector<std::string> args = {LEXORVA_BULLETIN_SERVER, folder_.Path(), folder_.Path("log")};
    args.insert(args.end(), options.begin(), options.end());
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(out[1], STDOUT_FILENO);
      std::vector<char*> argv;
      for (std::string& arg : args) argv.push_back(arg.data());
      argv.push_back(nullptr);
      ::execv(argv[0], argv.data());
      ::_exit(127);
    }
    ::close(out[1]);
    // The write end was closed above in the parent. If the child exits without printing, read
    // therefore returns 0 and the loop ends instead of blocking.
    std::string line;
    char c = 0;
    while (::read(out[0], &c, 1) == 1 && c != '\n') line += c;
    ::close(out[0]);
    // Port 0 means that the child printed nothing, for instance because execv failed.
    port_ = line.empty() ? 0 : std::stoi(line);
  }
  // A copy would signal and reap the same child a second time.
  Server(const Server&) = delete;
  Server& operator=(const Server&) = delete;
  ~Server() {
    // A failed fork leaves -1 here, and kill with -1 would signal every process the user may
    // signal. Waiting for the child means it is gone before folder_ is destroyed.
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      ::waitpid(pid_, nullptr, 0);
    }
  }

  int port() const { return port_; }
  // The server flushes a request's line before it answers, so the line is in the file once Get has
  // its answer.
  std::string Log() const { return ReadWholeFile(folder_.path() / "log"); }

 private:
  TempFolder folder_{"lexorva-bulletin-server"};
  pid_t pid_ = -1;
  int port_ = 0;
};

// A status of 0 means that no complete answer head arrived.
struct Answer {
  int status = 0;
  std::string head;
  std::string body;
};

// One request as the importer sends it; within five seconds.
Answer Get(int port, const std::string& target, const std::string& accept = "application/json") {
  const int connection = ::socket(AF_INET, SOCK_STREAM, 0);
  // Makes a read that gets nothing for five seconds fail, which ends the loop below, so a silent
  // server cannot hang the test.
  const timeval timeout{5, 0};
  ::setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  Answer answer;
  if (::connect(connection, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    ::close(connection);
    return answer;
  }
  // The server answers 403 unless the User-Agent begins with "lexorva-import/".
  const std::string request = "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nUser-Agent: lexorva-import/1.0\r\n" +
                              "Accept: " + accept + "\r\nConnection: close\r\n\r\n";
  ::send(connection, request.data(), request.size(), MSG_NOSIGNAL);
  std::string bytes;
  char buffer[4096];
  // Content-Length is not consulted: the body ends where the server closes the connection.
  for (ssize_t n; (n = ::read(connection, buffer, sizeof buffer)) > 0;) bytes.append(buffer, static_cast<std::size_t>(n));
  ::close(connection);
  const std::size_t end = bytes.find("\r\n\r\n");
  if (!bytes.starts_with("HTTP/1.1 ") || end == std::string::npos) return answer;
  // "HTTP/1.1 " is 9 characters long, so the three digits of the status start at index 9.
  answer.status = std::stoi(bytes.substr(9, 3));
  answer.head = bytes.substr(0, end);
  answer.body = bytes.substr(end + 4);
  return answer;
}

// The identifiers an answer's body lists, in order.
std::string Identifiers(const std::string& body) {
  std::string ids;
  for (std::size_t at = body.find("\"identificador\":\""); at != std::string::npos;
       at = body.find("\"identificador\":\"", at + 1)) {
    // 17 is the length of "identificador":" with its three quotes and the colon, so start is the
    // first character of the value.
    const std::size_t start = at + 17;
    ids.append(ids.empty() ? "" : " ").append(body, start, body.find('"', start) - start);
  }
  return ids;
}

TEST(BulletinServer, PagesWalkEveryDocumentNewestFirstThenGiveAnEmptyString) {
  Server server;
  ASSERT_NE(server.port(), 0);
  const std::vector<std::string> pages = {"BOE-A-2018-90001 BOE-A-2019-90003", "BOE-A-1957-90004 BOE-A-2019-90002",
                                          "BOE-A-2015-90005"};
  std::string log;
  // Goes one page beyond the list: offsets 0, 2 and 4 give the five documents, and offset 6 lies
  // past the end.
  for (std::size_t page = 0; page <= pages.size(); ++page) {
    const std::string target = "/api/legislacion-consolidada?limit=2&offset=" + std::to_string(2 * page);
    const Answer answer = Get(server.port(), target);
    log += "GET " + target + "\n";
    ASSERT_EQ(answer.status, 200) << target;
    EXPECT_NE(answer.head.find("Content-Type: application/json"), std::string::npos);
    if (page < pages.size()) {
      EXPECT_EQ(Identifiers(answer.body), pages[page]) << target;
    } else {
      // Past the end, data is an empty string, not an empty array.
      EXPECT_EQ(answer.body, R"({"status":{"code":"200","text":"ok"},"data":""})");
    }
  }
  EXPECT_EQ(server.Log(), log);
}

TEST(BulletinServer, ErrorsAreXmlWhateverTheAccept) {
  Server server;
  struct Case {
    std::string target, accept;
    int status;
    std::string text;
  };
  // The Accept cases swap the two types: a search must ask for JSON and a document for XML. The
  // first query is not JSON at all, while the second is well-formed JSON refused for the query it
  // holds.
  const Case cases[] = {
      {"/api/legislacion-consolidada?query=not%20json", "application/json", 500, "Server error - Code: 109"},
      {"/api/legislacion-consolidada?query=%7B%22query%22%3A%7B%22query_string%22%3A%7B%22query%22%3A%22rango%3A%5C%22"
       "Ley%20Org%C3%A1nica%5C%22%22%7D%7D%7D",
       "application/json", 500, "Server error - Code: 101"},
      {"/api/legislacion-consolidada?limit=1", "application/xml", 400,
       "No soportado ningún mime type de la cabecera Accept."},
      {"/api/legislacion-consolidada/id/BOE-A-2018-90001", "application/json", 400,
       "No soportado ningún mime type de la cabecera Accept."},
      {"/api/legislacion-consolidada/id/BOE-A-1900-99999", "application/xml", 404,
       "La información solicitada no existe"},
  };
  for (const Case& c : cases) {
    const Answer answer = Get(server.port(), c.target, c.accept);
    EXPECT_EQ(answer.status, c.status) << c.target;
    EXPECT_NE(answer.head.find("Content-Type: application/xml"), std::string::npos) << c.target;
    // The code element repeats the HTTP status; the service's own number, such as 109, appears
    // only in the text.
    EXPECT_EQ(answer.body, "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<response>\n  <status>\n    <code>" +
                               std::to_string(c.status) + "</code>\n    <text>" + c.text +
                               "</text>\n  </status>\n  <data/>\n</response>\n")
        << c.target;
  }
  // The same target as the refused document case, now with the right Accept, which shows that the
  // header alone caused that 400.
  const Answer document = Get(server.port(), "/api/legislacion-consolidada/id/BOE-A-2018-90001", "application/xml");
  EXPECT_EQ(document.status, 200);
  EXPECT_EQ(document.body, FixtureXml(kFixtureDocuments[0]));
}

TEST(BulletinServer, ARequestLineLongerThanTheFrontEndsLimitGets414) {
  Server server;
  // "GET " TARGET " HTTP/1.1": 13 bytes around the target; the limit is 8190.
  const std::string base = "/api/legislacion-consolidada?limit=1&x=";
  // For a line of 8190 the padding is 8190 - 13 - 39 = 8138 letters. A line shorter than 52 would
  // make the unsigned subtraction wrap.
  const auto target = [&](std::size_t line) { return base + std::string(line - 13 - base.size(), 'a'); };
  EXPECT_EQ(Get(server.port(), target(8190)).status, 200);
  const Answer refused = Get(server.port(), target(8191));
  EXPECT_EQ(refused.status, 414);
  EXPECT_NE(refused.body.find("Request-URI Too Long"), std::string::npos);
}

TEST(BulletinServer, ServesTwoRequestsAtOnce) {
  Server server({"--delay", "500"});
  const auto start = std::chrono::steady_clock::now();
  // The async policy matters: a deferred call would run only inside get(), one after the other.
  auto first = std::async(std::launch::async, [&] { return Get(server.port(), "/api/x?limit=1").status; });
  auto second = std::async(std::launch::async, [&] { return Get(server.port(), "/api/x?limit=1&offset=1").status; });
  EXPECT_EQ(first.get(), 200);
  EXPECT_EQ(second.get(), 200);
  const auto took = std::chrono::steady_clock::now() - start;
  EXPECT_GE(took, std::chrono::milliseconds(500));
  // Served in turn, two delays of 500 ms would take at least 1000 ms, so 800 tells the cases apart
  // and leaves 300 ms of slack.
  EXPECT_LT(took, std::chrono::milliseconds(800));
}

}  // namespace
}  // namespace lexorva::testing::bulletin
