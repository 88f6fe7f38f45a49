// The print-service printer against a real cupsd of the test's own: a
// loopback port, its configuration, spool and queues in a temporary
// directory, and a backend that writes every job into a file of its own.

#include "platform/printer/cups_printer.h"
#include "platform/signals/testing/fake_end_request.h"
#include "platform/system/testing/folder_users.h"

#include <cups/cups.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <grp.h>
#include <netinet/in.h>
#include <pwd.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>

#include "tests/support/poll.h"
#include "tests/support/read_file.h"
#include "tests/support/temp_folder.h"

namespace lexorva {
namespace {

namespace fs = std::filesystem;
using testing::NoEndRequest;

constexpr char kBackend[] = R"(#!/bin/sh
[ $# -eq 0 ] && { echo 'direct lexorvatest "Unknown" "test"'; exit 0; }
out="${DEVICE_URI#lexorvatest:}/job-$1"
if [ -n "$6" ]; then cat "$6" > "$out.part"; else cat > "$out.part"; fi
mv "$out.part" "$out"
)";

// A socket bound to a free port of the loopback address; the port in `port`.
int LoopbackSocket(int& port) {
  const int s = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  ::bind(s, reinterpret_cast<sockaddr*>(&address), size);
  ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &size);
  port = ntohs(address.sin_port);
  return s;
}

int FreeLoopbackPort() {
  int port = 0;
  ::close(LoopbackSocket(port));
  return port;
}

void Write(const fs::path& file, const std::string& text, fs::perms perms = fs::perms(0644)) {
  std::ofstream(file, std::ios::binary) << text;
  fs::permissions(file, perms);
}

// A queue block of printers.conf.
std::string Queue(const std::string& name, const fs::path& jobs, const std::string& extra) {
  return "<Printer " + name + ">\nDeviceURI lexorvatest:" + jobs.string() + "\n" + extra +
         "Accepting Yes\n</Printer>\n";
}

// A print service that takes the connection and never answers a word: the
// kernel takes the connections, nobody reads them. The client library's
// server is this one for as long as it lives.
struct SilentService {
  SilentService() : listener(LoopbackSocket(port)) {
    listening = ::listen(listener, 16) == 0;
    cupsSetServer(("127.0.0.1:" + std::to_string(port)).c_str());
  }
  ~SilentService() {
    cupsSetServer(before.c_str());
    ::close(listener);
  }
  SilentService(const SilentService&) = delete;
  SilentService& operator=(const SilentService&) = delete;

  const std::string before = cupsServer();
  int port = 0;
  int listener;
  bool listening = false;
};

TEST(CupsPrinterSilentService, EveryRequestEndsInThePrinterTimeOut) {
  const SilentService service;
  ASSERT_TRUE(service.listening);
  for (const char* queue : {"lexorva", ""}) {
    CupsPrinter printer(queue, NoEndRequest(), std::chrono::milliseconds(300));
    printer.BeginPrintout();
    EXPECT_EQ(printer.Send("uno\r\n"), (SendResult{PrinterStatus::TimeOut, 0})) << "queue '" << queue << "'";
    // The log says what happened, not the library's last words of another request.
    EXPECT_TRUE(printer.Describe().ends_with(": el servicio de impresión no responde")) << printer.Describe();
    printer.CancelPrintout();
  }
}

// ESC while the silent service keeps a send waiting: the send is given up
// as cancelled long before the time-out (the library's first second of
// waiting for an answer asks nothing, so it may take that long).
TEST(CupsPrinterSilentService, ACancelDuringTheWaitEndsItAtOnce) {
  const SilentService service;
  ASSERT_TRUE(service.listening);
  for (const char* queue : {"lexorva", ""}) {
    CupsPrinter printer(queue, NoEndRequest(), std::chrono::seconds(5));
    const auto start = std::chrono::steady_clock::now();
    printer.WatchForCancel([start] { return std::chrono::steady_clock::now() - start > std::chrono::milliseconds(200); });
    printer.BeginPrintout();
    EXPECT_EQ(printer.Send("uno\r\n").status, PrinterStatus::Cancelled) << "queue '" << queue << "'";
    printer.CancelPrintout();
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_LT(took, std::chrono::milliseconds(2000)) << "queue '" << queue << "'";
  }
}

// A request to end the program while the silent service keeps a send
// waiting: given up at once, as a time-out, long before the printer's own.
TEST(CupsPrinterSilentService, ARequestToEndEndsTheWaitAtOnce) {
  const SilentService service;
  ASSERT_TRUE(service.listening);
  for (const char* queue : {"lexorva", ""}) {
    testing::FakeEndRequest ends;
    CupsPrinter printer(queue, ends, std::chrono::seconds(30));
    const auto start = std::chrono::steady_clock::now();
    ends.Request(SIGTERM);
    printer.BeginPrintout();
    EXPECT_EQ(printer.Send("uno\r\n").status, PrinterStatus::TimeOut) << "queue '" << queue << "'";
    printer.CancelPrintout();
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_LT(took, std::chrono::seconds(10)) << "queue '" << queue << "'";
  }
}

class PrintService {
 public:
  // An empty string when cupsd runs; else why it does not.
  std::string Start() {
    const fs::path cupsd = "/usr/sbin/cupsd";
    if (!fs::exists(cupsd)) return "cupsd is not installed (tools/install-packages installs cups-daemon)";
    folder_.emplace("lexorva-cupsd");
    root_ = folder_->path();
    fs::permissions(root_, fs::perms(0755));
    port_ = FreeLoopbackPort();
    WriteConfiguration();
    pid_ = ::fork();
    if (pid_ == 0) {
      ::prctl(PR_SET_PDEATHSIG, SIGTERM);  // a test that is killed takes its cupsd along
      const int log = ::open((root_ / "cupsd.out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      ::dup2(log, STDOUT_FILENO);
      ::dup2(log, STDERR_FILENO);
      ::execl(cupsd.c_str(), "cupsd", "-f", "-c", (root_ / "cupsd.conf").c_str(), "-s",
              (root_ / "cups-files.conf").c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    cupsSetServer(("127.0.0.1:" + std::to_string(port_)).c_str());
    return WaitUntilAnswering();
  }

  void Stop() {
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      ::waitpid(pid_, nullptr, 0);
    }
    // Its backends may still be writing a job as the service goes.
    if (folder_) {
      EXPECT_EQ(folder_->RemoveOnceUnused(), "");
    }
  }

  // What cupsd said, for a failure's message.
  std::string Log() const { return testing::ReadWholeFile(root_ / "log/error_log"); }

  fs::path Jobs(const std::string& queue) const { return root_ / ("jobs-" + queue); }

  // The jobs the queue's backend has written, waited for up to ten seconds.
  std::vector<std::string> JobsOf(const std::string& queue, std::size_t expected) const {
    std::vector<std::string> jobs;
    testing::PollUntil(
        [&] {
          jobs.clear();
          for (const auto& entry : fs::directory_iterator(Jobs(queue))) {
            if (entry.path().extension() != ".part") jobs.push_back(testing::ReadWholeFile(entry.path()));
          }
          return jobs.size() >= expected;
        },
        std::chrono::seconds(10), std::chrono::milliseconds(100));
    return jobs;
  }

  bool Pause(const std::string& queue) const { return Ask(IPP_OP_PAUSE_PRINTER, queue); }
  bool Resume(const std::string& queue) const { return Ask(IPP_OP_RESUME_PRINTER, queue); }

 private:
  bool Ask(ipp_op_t operation, const std::string& queue) const {
    http_t* http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, HTTP_ENCRYPTION_NEVER, 1, 5000, nullptr);
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(), "/printers/%s",
                     queue.c_str());
    ipp_t* request = ippNewRequest(operation);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    ippDelete(cupsDoRequest(http, request, "/admin/"));
    httpClose(http);
    return cupsLastError() <= IPP_STATUS_OK_CONFLICTING;
  }

  void WriteConfiguration() {
    const bool root = ::geteuid() == 0;
    const std::string user = root ? "lp" : ::getpwuid(::geteuid())->pw_name;
    const std::string group = root ? "lp" : ::getgrgid(::getegid())->gr_name;
    for (const char* dir : {"spool", "tmp", "cache", "state", "log", "serverbin/backend", "serverbin/filter"}) {
      fs::create_directories(root_ / dir);
    }
    for (const char* queue : {"lexorva", "parada", "pausada", "sinpapel"}) fs::create_directories(Jobs(queue));
    Write(root_ / "cups-files.conf",
          "ServerRoot " + root_.string() + "\nRequestRoot " + (root_ / "spool").string() + "\nTempDir " +
              (root_ / "tmp").string() + "\nCacheDir " + (root_ / "cache").string() + "\nStateDir " +
              (root_ / "state").string() + "\nServerBin " + (root_ / "serverbin").string() +
              "\nDataDir /usr/share/cups\nErrorLog " + (root_ / "log/error_log").string() + "\nAccessLog " +
              (root_ / "log/access_log").string() + "\nPageLog " + (root_ / "log/page_log").string() +
              "\nPrintcap " + (root_ / "printcap").string() + "\nUser " + user + "\nGroup " + group +
              "\nSystemGroup root\n");
    Write(root_ / "cupsd.conf", "Listen 127.0.0.1:" + std::to_string(port_) +
                                    "\nLogLevel info\nBrowsing No\nWebInterface No\nDefaultAuthType None\n"
                                    "<Location />\nOrder allow,deny\nAllow all\n</Location>\n"
                                    "<Policy default>\n<Limit All>\nOrder deny,allow\nAllow all\n</Limit>\n</Policy>\n");
    Write(root_ / "printers.conf", "<DefaultPrinter lexorva>\nDeviceURI lexorvatest:" + Jobs("lexorva").string() +
                                       "\nState Idle\nAccepting Yes\n</DefaultPrinter>\n" +
                                       Queue("parada", Jobs("parada"), "State Stopped\n") +
                                       Queue("pausada", Jobs("pausada"), "State Idle\n") +
                                       Queue("sinpapel", Jobs("sinpapel"), "State Idle\nReason media-empty-error\n"),
          fs::perms(0600));
    // cupsd starts its backends through its own helper there.
    fs::create_directory_symlink("/usr/lib/cups/daemon", root_ / "serverbin/daemon");
    // Mode 0700: cupsd runs it as root, so it may write into our directory.
    Write(root_ / "serverbin/backend/lexorvatest", kBackend, fs::perms(0700));
  }

  std::string WaitUntilAnswering() {
    std::string problem = "cupsd did not answer on its port within ten seconds";
    testing::PollUntil(
        [&] {
          int status = 0;
          if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            problem = "cupsd could not be started: " + testing::ReadWholeFile(root_ / "cupsd.out") +
                      testing::ReadWholeFile(root_ / "log/error_log");
            return true;
          }
          http_t* http = httpConnect2("127.0.0.1", port_, nullptr, AF_INET, HTTP_ENCRYPTION_NEVER, 1, 200, nullptr);
          if (http == nullptr) return false;
          httpClose(http);
          problem.clear();
          return true;
        },
        std::chrono::seconds(10), std::chrono::milliseconds(100));
    return problem;
  }


  std::optional<testing::TempFolder> folder_;
  fs::path root_;
  int port_ = 0;
  pid_t pid_ = -1;
};

class CupsPrinterTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    service_ = new PrintService;
    notStarted_ = new std::string(service_->Start());
  }
  static void TearDownTestSuite() {
    service_->Stop();
    delete service_;
    delete notStarted_;
  }
  void SetUp() override {
    if (!notStarted_->empty()) GTEST_SKIP() << *notStarted_;
  }

  static PrintService* service_;
  static std::string* notStarted_;
};

PrintService* CupsPrinterTest::service_ = nullptr;
std::string* CupsPrinterTest::notStarted_ = nullptr;

TEST_F(CupsPrinterTest, EachPrintoutIsOneJobOfUtf8TextWithItsControlBytes) {
  CupsPrinter printer("lexorva", NoEndRequest());
  printer.BeginPrintout();
  EXPECT_EQ(printer.Send("Espa\xA4" "a, Arag\xA2n\tfin\r\n"), (SendResult{PrinterStatus::Sent, 20}));
  EXPECT_EQ(printer.Send("\fsegunda p\xA0gina\r\n").status, PrinterStatus::Sent);
  printer.EndPrintout();
  printer.BeginPrintout();
  EXPECT_EQ(printer.Send("otra\r\n").status, PrinterStatus::Sent);
  printer.EndPrintout();
  std::vector<std::string> jobs = service_->JobsOf("lexorva", 2);
  std::sort(jobs.begin(), jobs.end());
  EXPECT_EQ(jobs, (std::vector<std::string>{"España, Aragón\tfin\r\n\fsegunda página\r\n", "otra\r\n"}))
      << service_->Log();
}

TEST_F(CupsPrinterTest, TheDefaultDestinationIsTheServicesDefault) {
  EXPECT_EQ(CupsPrinter::DefaultQueue(NoEndRequest()), "lexorva");
}

TEST_F(CupsPrinterTest, AStoppedQueueIsTheInputOutputErrorUntilItGoesOn) {
  CupsPrinter printer("parada", NoEndRequest());
  printer.BeginPrintout();
  EXPECT_EQ(printer.Send("uno\r\n"), (SendResult{PrinterStatus::IoError, 0}));
  ASSERT_TRUE(service_->Resume("parada")) << cupsLastErrorString();
  EXPECT_EQ(printer.Send("uno\r\n").status, PrinterStatus::Sent) << "ENTER in the dialog sends the line again";
  printer.EndPrintout();
  EXPECT_EQ(service_->JobsOf("parada", 1), (std::vector<std::string>{"uno\r\n"})) << service_->Log();
}

TEST_F(CupsPrinterTest, AQueueStoppedDuringAPrintoutIsSeenAndTheJobGoesOnAfterwards) {
  CupsPrinter printer("pausada", NoEndRequest());
  printer.BeginPrintout();
  EXPECT_EQ(printer.Send("uno\r\n").status, PrinterStatus::Sent);
  ASSERT_TRUE(service_->Pause("pausada")) << cupsLastErrorString();
  // The queue is looked at once a second while a job runs.
  std::this_thread::sleep_for(std::chrono::milliseconds(1100));
  EXPECT_EQ(printer.Send("dos\r\n"), (SendResult{PrinterStatus::IoError, 0}));
  EXPECT_EQ(printer.Send("dos\r\n").status, PrinterStatus::IoError) << "looked at again after a failure";
  ASSERT_TRUE(service_->Resume("pausada")) << cupsLastErrorString();
  EXPECT_EQ(printer.Send("dos\r\n").status, PrinterStatus::Sent);
  printer.EndPrintout();
  EXPECT_EQ(service_->JobsOf("pausada", 1), (std::vector<std::string>{"uno\r\ndos\r\n"})) << service_->Log();
}

TEST_F(CupsPrinterTest, APrinterWithoutPaperIsOutOfPaper) {
  CupsPrinter printer("sinpapel", NoEndRequest());
  printer.BeginPrintout();
  EXPECT_EQ(printer.Send("uno\r\n"), (SendResult{PrinterStatus::OutOfPaper, 0}));
  printer.EndPrintout();
}

TEST_F(CupsPrinterTest, AQueueThatDoesNotExistIsTheInputOutputError) {
  CupsPrinter printer("noexiste", NoEndRequest());
  printer.BeginPrintout();
  EXPECT_EQ(printer.Send("uno\r\n").status, PrinterStatus::IoError);
  printer.EndPrintout();
}

}  // namespace
}  // namespace lexorva
