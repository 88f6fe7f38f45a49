// For the importer's download tests: a small HTTP server on the loopback
// address that answers as the bulletin's consolidated-legislation service
// does, from a folder of invented documents.
//
//   lexorva-test-bulletin-server FOLDER LOG
//
// prints its port on one line and serves until a signal ends it:
//   BASE/id/ID          FOLDER/ID.xml (Accept: application/xml, else 400)
//   BASE?query=Q&...    the documents whose identificador, numero_oficial or
//                       fecha_disposicion is the one Q asks (Accept:
//                       application/json, else 400). Q's rango is not looked
//                       at, so an answer may hold more than Q meant, as the
//                       service's may.
// A request without a User-Agent of lexorva-import gets 403. Each request is
// appended to LOG as "GET TARGET". FOLDER/faults, read on every request,
// holds lines "TEXT KIND COUNT": the next COUNT requests whose target holds
// TEXT get KIND instead: 429 (with Retry-After: 1), 500 (Retry-After: 0),
// cut (half the body, then the connection closed), slow (the body 1 KB
// every 100 ms) or silent (no answer ever).

#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "loopback_listener.h"
#include "tests/support/read_file.h"

namespace {

namespace fs = std::filesystem;

struct Request {
  std::string target;
  std::string accept;
  std::string userAgent;
};

// The metadata stand at a document's start: a search reads no further, so
// that a benchmark's hundreds of large documents are searched quickly.
std::string ReadHead(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::string head(8192, '\0');
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  head.resize(static_cast<std::size_t>(in.gcount()));
  return head;
}

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return text;
}

// The head of one request: its target and the two headers that matter.
bool ReadRequest(int connection, Request& request) {
  std::string head;
  char buffer[4096];
  while (head.find("\r\n\r\n") == std::string::npos && head.size() < 65536) {
    const ssize_t n = ::read(connection, buffer, sizeof buffer);
    if (n <= 0) return false;
    head.append(buffer, static_cast<std::size_t>(n));
  }
  std::istringstream lines(head);
  std::string method, line;
  lines >> method >> request.target;
  std::getline(lines, line);
  while (std::getline(lines, line) && line != "\r") {
    const std::size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    const std::string name = Lower(line.substr(0, colon));
    std::string value = line.substr(colon + 1);
    value = value.substr(value.find_first_not_of(' ') == std::string::npos ? 0 : value.find_first_not_of(' '));
    if (!value.empty() && value.back() == '\r') value.pop_back();
    if (name == "accept") request.accept = value;
    if (name == "user-agent") request.userAgent = value;
  }
  return method == "GET";
}

std::string UrlDecoded(const std::string& text) {
  std::string decoded;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size()) {
      decoded += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      decoded += text[i] == '+' ? ' ' : text[i];
    }
  }
  return decoded;
}

// The text of the first <name>...</name> in the document.
std::string Element(const std::string& document, const std::string& name) {
  const std::size_t open = document.find("<" + name);
  if (open == std::string::npos) return {};
  const std::size_t start = document.find('>', open);
  const std::size_t end = document.find("</" + name + ">", start);
  if (start == std::string::npos || end == std::string::npos) return {};
  return document.substr(start + 1, end - start - 1);
}

// What the query Q asks of `field`: the text between field:" and the next ".
std::string Asked(const std::string& query, const std::string& field) {
  const std::string opening = field + ":\"";
  const std::size_t at = query.find(opening);
  if (at == std::string::npos) return {};
  const std::size_t start = at + opening.size();
  return query.substr(start, query.find('"', start) - start);
}

std::string SearchAnswer(const fs::path& folder, const std::string& target) {
  const std::size_t at = target.find("query=");
  const std::string encoded = at == std::string::npos ? "" : target.substr(at + 6, target.find('&', at) - at - 6);
  const nlohmann::json body = nlohmann::json::parse(UrlDecoded(encoded), nullptr, false);
  const std::string query =
      body.is_discarded() ? "" : body.value("/query/query_string/query"_json_pointer, std::string());
  nlohmann::json hits = nlohmann::json::array();
  for (const char* field : {"identificador", "numero_oficial", "fecha_disposicion"}) {
    const std::string wanted = Asked(query, field);
    if (wanted.empty()) continue;
    for (const auto& entry : fs::directory_iterator(folder)) {
      if (entry.path().extension() != ".xml") continue;
      const std::string document = ReadHead(entry.path());
      if (Element(document, field) != wanted) continue;
      nlohmann::json hit;
      for (const char* name : {"identificador", "titulo", "numero_oficial", "fecha_disposicion", "fecha_actualizacion"}) {
        hit[name] = Element(document, name);
      }
      hit["rango"] = {{"codigo", "1"}, {"texto", Element(document, "rango")}};
      hit["vigencia_agotada"] = "N";
      hits.push_back(hit);
    }
    break;
  }
  return nlohmann::json{{"status", {{"code", "200"}, {"text", "ok"}}}, {"data", hits}}.dump();
}

void Send(int connection, const std::string& bytes) {
  for (std::size_t sent = 0; sent < bytes.size();) {
    const ssize_t n = ::write(connection, bytes.data() + sent, bytes.size() - sent);
    if (n <= 0) return;
    sent += static_cast<std::size_t>(n);
  }
}

void Answer(int connection, int status, const std::string& type, const std::string& body, const std::string& kind) {
  std::string head = "HTTP/1.1 " + std::to_string(status) + (status == 200 ? " OK" : " Error") + "\r\n";
  head += "Content-Type: " + type + "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n";
  if (status == 429) head += "Retry-After: 1\r\n";
  if (status == 500) head += "Retry-After: 0\r\n";  // so that a test of three retries does not wait
  head += "Connection: close\r\n\r\n";
  Send(connection, head);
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
std::string FaultFor(const fs::path& folder, const std::string& target, std::map<std::string, int>& used) {
  std::istringstream lines(lexorva::testing::ReadWholeFile(folder / "faults"));
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::string text, kind;
    int count = 0;
    if (!(fields >> text >> kind >> count) || UrlDecoded(target).find(text) == std::string::npos) continue;
    if (used[line] >= count) continue;
    ++used[line];
    return kind;
  }
  return {};
}

void Serve(int connection, const fs::path& folder, std::ofstream& log, std::map<std::string, int>& used,
           std::vector<int>& held) {
  Request request;
  if (!ReadRequest(connection, request)) {
    ::close(connection);
    return;
  }
  log << "GET " << request.target << std::endl;
  const std::string kind = FaultFor(folder, request.target, used);
  if (kind == "silent") {
    held.push_back(connection);
    return;
  }
  const std::size_t id = request.target.find("/id/");
  const bool search = id == std::string::npos;
  if (kind == "429" || kind == "500") {
    Answer(connection, std::stoi(kind), "text/plain", "fallo de prueba\n", "");
  } else if (!request.userAgent.starts_with("lexorva-import/")) {
    Answer(connection, 403, "text/plain", "sin User-Agent\n", "");
  } else if (request.accept != (search ? "application/json" : "application/xml")) {
    Answer(connection, 400, "text/plain", "Accept\n", "");
  } else if (search) {
    Answer(connection, 200, "application/json", SearchAnswer(folder, request.target), kind);
  } else {
    const std::string name = request.target.substr(id + 4);
    const fs::path document = folder / (name + ".xml");
    if (name.find('/') != std::string::npos || !fs::is_regular_file(document)) {
      Answer(connection, 404, "text/plain", "no existe\n", "");
    } else {
      Answer(connection, 200, "application/xml", lexorva::testing::ReadWholeFile(document), kind);
    }
  }
  ::close(connection);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: lexorva-test-bulletin-server FOLDER LOG\n");
    return 2;
  }
  std::signal(SIGPIPE, SIG_IGN);
  const int listener = lexorva::testing::ListenOnLoopback("bulletin-server");
  if (listener < 0) return 1;
  std::ofstream log(argv[2], std::ios::app);
  std::map<std::string, int> used;
  std::vector<int> held;
  for (;;) {
    const int connection = ::accept(listener, nullptr, nullptr);
    if (connection >= 0) Serve(connection, argv[1], log, used, held);
  }
}
