#include "platform/printer/cups_printer.h"

#include <cups/cups.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>

#include "platform/vga/cp850.h"

namespace lexorva {

namespace {

using Clock = std::chrono::steady_clock;

// The queue is asked at most once a second while a job runs: often enough to
// stop within a line or two, rarely enough to cost nothing.
constexpr auto kLookInterval = std::chrono::seconds(1);
// How often a wait for the service looks at the clock and for a signal.
constexpr double kWaitStepSeconds = 0.1;
// A job given up is cancelled even while the program ends, briefly.
constexpr std::chrono::milliseconds kCancelTimeOut{1000};

// The deadline of the request a connection waits for.
struct ServiceWait {
  Clock::time_point deadline;
  const EndRequest* endRequest = nullptr;  // none: the wait goes on while the program ends
  std::function<bool()> cancelRequested;  // the user giving the wait up, when asked
  bool cancelled = false;                 // the user gave up: the deadline is the grace's end
  bool gaveUp = false;  // the time-out passed, or a signal asked the program to end
};

extern "C" int KeepWaiting(http_t*, void* data) {
  ServiceWait& wait = *static_cast<ServiceWait*>(data);
  if (!wait.cancelled && wait.cancelRequested && wait.cancelRequested()) {
    wait.cancelled = true;
    wait.deadline = std::min(wait.deadline, Clock::now() + kCancelGrace);
  }
  const bool ending = wait.endRequest != nullptr && wait.endRequest->Requested() != 0;
  const bool goOn = !ending && Clock::now() < wait.deadline;
  wait.gaveUp = wait.gaveUp || !goOn;
  return goOn ? 1 : 0;
}

// A connection to the print service on which no wait lasts longer than the
// time-out of the request it serves.
class ServiceConnection {
 public:
  ServiceConnection(std::chrono::milliseconds timeOut, const EndRequest* endRequest,
                    std::function<bool()> cancelRequested = {})
      : timeOut_(timeOut), wait_(std::make_unique<ServiceWait>()) {
    wait_->endRequest = endRequest;
    wait_->cancelRequested = std::move(cancelRequested);
    const int milliseconds = static_cast<int>(timeOut.count());
    http_ = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, milliseconds, nullptr);
    connectTimedOut_ = http_ == nullptr && errno == ETIMEDOUT;
    if (http_) httpSetTimeout(http_, kWaitStepSeconds, KeepWaiting, wait_.get());
  }
  ~ServiceConnection() {
    if (http_) httpClose(http_);
  }
  ServiceConnection(const ServiceConnection&) = delete;
  ServiceConnection& operator=(const ServiceConnection&) = delete;

  explicit operator bool() const { return http_ != nullptr; }
  // The connection, its time-out started for the next request.
  http_t* ForRequest() {
    wait_->deadline = Clock::now() + timeOut_;
    wait_->gaveUp = false;
    wait_->cancelled = false;
    return http_;
  }
  // What a failed request (or connection) was.
  PrinterStatus Failure() const {
    if (wait_->gaveUp && wait_->cancelled) return PrinterStatus::Cancelled;
    return wait_->gaveUp || connectTimedOut_ ? PrinterStatus::TimeOut : PrinterStatus::IoError;
  }

 private:
  std::chrono::milliseconds timeOut_;
  std::unique_ptr<ServiceWait> wait_;  // where the callback finds it
  http_t* http_ = nullptr;
  bool connectTimedOut_ = false;
};

bool HasReason(ipp_attribute_t* reasons, const char* prefix) {
  for (int i = 0; i < ippGetCount(reasons); ++i) {
    const char* reason = ippGetString(reasons, i, nullptr);
    if (reason && std::strncmp(reason, prefix, std::strlen(prefix)) == 0) return true;
  }
  return false;
}

PrinterStatus StateOfPrinter(ipp_t* answer) {
  ipp_attribute_t* reasons = ippFindAttribute(answer, "printer-state-reasons", IPP_TAG_KEYWORD);
  if (HasReason(reasons, "media-empty") || HasReason(reasons, "media-needed")) return PrinterStatus::OutOfPaper;
  ipp_attribute_t* state = ippFindAttribute(answer, "printer-state", IPP_TAG_ENUM);
  ipp_attribute_t* accepting = ippFindAttribute(answer, "printer-is-accepting-jobs", IPP_TAG_BOOLEAN);
  if (!state || ippGetInteger(state, 0) == IPP_PSTATE_STOPPED) return PrinterStatus::IoError;
  if (accepting && !ippGetBoolean(accepting, 0)) return PrinterStatus::IoError;
  return PrinterStatus::Sent;
}

struct DefaultLookup {
  std::string name;
  PrinterStatus failure = PrinterStatus::IoError;  // when there is no name
};

DefaultLookup LookUpDefaultQueue(std::chrono::milliseconds timeOut, const EndRequest& endRequest,
                                 std::function<bool()> cancelRequested = {}) {
  ServiceConnection http(timeOut, &endRequest, std::move(cancelRequested));
  if (!http) return {{}, http.Failure()};
  cups_dest_t* dest = cupsGetNamedDest(http.ForRequest(), nullptr, nullptr);
  DefaultLookup lookup{dest ? dest->name : "", http.Failure()};
  cupsFreeDests(dest ? 1 : 0, dest);
  return lookup;
}

}  // namespace

// One job, with its document open while `documentOpen`; the connection
// carries the document's data. A job still known when it goes was given up.
struct CupsPrinter::Job {
  Job(std::chrono::milliseconds timeOut, const EndRequest& endRequest, std::function<bool()> cancelRequested)
      : http(timeOut, &endRequest, std::move(cancelRequested)) {}
  ~Job() { Cancel(); }

  void Cancel() {
    if (id == 0) return;
    ServiceConnection other(cancelTimeOut, nullptr);
    if (other) cupsCancelJob2(other.ForRequest(), queue.c_str(), id, 0);
    id = 0;
  }

  ServiceConnection http;
  std::string queue;
  int id = 0;
  bool documentOpen = false;
  // Shorter after the user gave up a wait: the service was not answering.
  std::chrono::milliseconds cancelTimeOut = kCancelTimeOut;
};

CupsPrinter::CupsPrinter(std::string queue, const EndRequest& endRequest, std::chrono::milliseconds timeOut)
    : queue_(std::move(queue)), endRequest_(endRequest), timeOut_(timeOut), followsDefault_(queue_.empty()) {}

CupsPrinter::~CupsPrinter() = default;

std::string CupsPrinter::Describe() const {
  std::string text = followsDefault_ ? "el destino predeterminado del servicio de impresión" : "cups:" + queue_;
  if (followsDefault_ && !queue_.empty()) text += " (" + queue_ + ")";
  // A service that did not answer said nothing: the library's last words
  // would be those of another request ("Success").
  if (lastFailure_ == PrinterStatus::TimeOut) return text + ": el servicio de impresión no responde";
  // The print service's own words for its last answer that was no success.
  if (cupsLastError() > IPP_STATUS_OK_CONFLICTING) text.append(": ").append(cupsLastErrorString());
  return text;
}

std::string CupsPrinter::DefaultQueue(const EndRequest& endRequest) {
  return LookUpDefaultQueue(kPrinterTimeOut, endRequest).name;
}

PrinterStatus CupsPrinter::QueueState() {
  ServiceConnection http(timeOut_, &endRequest_, CancelCheck());
  if (!http) return http.Failure();
  char uri[HTTP_MAX_URI];
  httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(), "/printers/%s",
                   queue_.c_str());
  ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
  static const char* const kWanted[] = {"printer-state", "printer-state-reasons", "printer-is-accepting-jobs"};
  ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 3, nullptr, kWanted);
  ipp_t* answer = cupsDoRequest(http.ForRequest(), request, "/");
  const PrinterStatus status =
      answer && ippGetStatusCode(answer) <= IPP_STATUS_OK_CONFLICTING ? StateOfPrinter(answer) : http.Failure();
  ippDelete(answer);
  lastLook_ = Clock::now();
  return status;
}

PrinterStatus CupsPrinter::StartJob() {
  job_ = std::make_unique<Job>(timeOut_, endRequest_, CancelCheck());
  job_->queue = queue_;
  if (!job_->http) return job_->http.Failure();
  job_->id = cupsCreateJob(job_->http.ForRequest(), queue_.c_str(), "LEXORVA 98", 0, nullptr);
  if (job_->id == 0) return job_->http.Failure();
  job_->documentOpen = cupsStartDocument(job_->http.ForRequest(), queue_.c_str(), job_->id, "texto",
                                         CUPS_FORMAT_TEXT, 1) == HTTP_STATUS_CONTINUE;
  return job_->documentOpen ? PrinterStatus::Sent : job_->http.Failure();
}

SendResult CupsPrinter::Failed(PrinterStatus status) {
  lastFailure_ = status;
  if (job_ && status == PrinterStatus::Cancelled) job_->cancelTimeOut = kCancelGrace;
  job_.reset();  // a job that failed is cancelled, and the next bytes start another
  troubled_ = true;
  return {status, 0};
}

// The queue is looked at before a job starts, after every failure and then
// once a second.
SendResult CupsPrinter::Send(std::string_view bytes) {
  if (queue_.empty()) {
    DefaultLookup lookup = LookUpDefaultQueue(timeOut_, endRequest_, CancelCheck());
    if (lookup.name.empty()) return Failed(lookup.failure);
    queue_ = std::move(lookup.name);
  }
  const bool jobOpen = job_ && job_->documentOpen;
  if (!jobOpen || troubled_ || Clock::now() - lastLook_ >= kLookInterval) {
    if (const PrinterStatus state = QueueState(); state != PrinterStatus::Sent) {
      // The job stays open while the queue is stopped, for the bytes to come.
      troubled_ = true;
      lastFailure_ = state;
      return {state, 0};
    }
  }
  if (!jobOpen) {
    if (const PrinterStatus started = StartJob(); started != PrinterStatus::Sent) return Failed(started);
  }
  const std::string utf8 = Cp850TextToUtf8(bytes);
  if (cupsWriteRequestData(job_->http.ForRequest(), utf8.data(), utf8.size()) != HTTP_STATUS_CONTINUE) {
    return Failed(job_->http.Failure());
  }
  troubled_ = false;
  lastFailure_ = PrinterStatus::Sent;
  return {PrinterStatus::Sent, bytes.size()};
}

// A finished document leaves nothing to cancel; one the service refuses is
// cancelled. The default destination is looked up again for the next printout.
PrinterStatus CupsPrinter::EndPrintout() {
  PrinterStatus status = PrinterStatus::Sent;
  if (job_ && job_->documentOpen) {
    job_->documentOpen = false;
    if (cupsFinishDocument(job_->http.ForRequest(), queue_.c_str()) <= IPP_STATUS_OK_CONFLICTING) {
      job_->id = 0;
    } else {
      status = job_->http.Failure();
      lastFailure_ = status;
    }
  }
  Forget();
  return status;
}

void CupsPrinter::CancelPrintout() { Forget(); }

void CupsPrinter::Forget() {
  job_.reset();
  troubled_ = false;
  if (followsDefault_) queue_.clear();
}

}  // namespace lexorva
