#include "platform/printer/cups_printer.h"

#include <cups/cups.h>

#include <cstring>

#include "platform/vga/cp850.h"

namespace lexorva {

namespace {

// The queue is asked at most once a second while a job runs: often enough to
// stop within a line or two, rarely enough to cost nothing.
constexpr auto kLookInterval = std::chrono::seconds(1);
constexpr int kConnectMilliseconds = 5000;

using Connection = std::unique_ptr<http_t, void (*)(http_t*)>;

Connection Connect() {
  return {httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, kConnectMilliseconds, nullptr),
          httpClose};
}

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

}  // namespace

// One job with its document open; the connection carries the document's data.
struct CupsPrinter::Job {
  Connection http{nullptr, httpClose};
  std::string queue;
  int id = 0;
  bool documentOpen = false;
  bool written = false;

  ~Job() {
    if (documentOpen) cupsFinishDocument(http.get(), queue.c_str());
    // A job that never got its document would wait in the queue for ever.
    if (id != 0 && !documentOpen && !written) cupsCancelJob2(Connect().get(), queue.c_str(), id, 0);
  }
};

CupsPrinter::CupsPrinter(std::string queue) : queue_(std::move(queue)), followsDefault_(queue_.empty()) {}

CupsPrinter::~CupsPrinter() = default;

std::string CupsPrinter::DefaultQueue() {
  const Connection http = Connect();
  if (!http) return {};
  cups_dest_t* dest = cupsGetNamedDest(http.get(), nullptr, nullptr);
  std::string name = dest ? dest->name : "";
  cupsFreeDests(dest ? 1 : 0, dest);
  return name;
}

PrinterStatus CupsPrinter::QueueState() {
  const Connection http = Connect();
  if (!http) return PrinterStatus::IoError;
  char uri[HTTP_MAX_URI];
  httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(), "/printers/%s",
                   queue_.c_str());
  ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
  static const char* const kWanted[] = {"printer-state", "printer-state-reasons", "printer-is-accepting-jobs"};
  ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 3, nullptr, kWanted);
  ipp_t* answer = cupsDoRequest(http.get(), request, "/");
  const PrinterStatus status =
      answer && ippGetStatusCode(answer) <= IPP_STATUS_OK_CONFLICTING ? StateOfPrinter(answer) : PrinterStatus::IoError;
  ippDelete(answer);
  lastLook_ = std::chrono::steady_clock::now();
  return status;
}

bool CupsPrinter::StartJob() {
  job_ = std::make_unique<Job>();
  job_->http = Connect();
  job_->queue = queue_;
  if (!job_->http) return false;
  job_->id = cupsCreateJob(job_->http.get(), queue_.c_str(), "LEXORVA 98", 0, nullptr);
  job_->documentOpen = job_->id != 0 && cupsStartDocument(job_->http.get(), queue_.c_str(), job_->id, "texto",
                                                          CUPS_FORMAT_TEXT, 1) == HTTP_STATUS_CONTINUE;
  return job_->documentOpen;
}

SendResult CupsPrinter::Failed(PrinterStatus status) {
  troubled_ = true;
  return {status, 0};
}

// The queue is looked at before a job starts, after every failure and then
// once a second; a job whose data could not be written is gone.
SendResult CupsPrinter::Send(std::string_view bytes) {
  if (queue_.empty()) queue_ = DefaultQueue();
  if (queue_.empty()) return Failed(PrinterStatus::IoError);
  const bool jobOpen = job_ && job_->documentOpen;
  if (!jobOpen || troubled_ || std::chrono::steady_clock::now() - lastLook_ >= kLookInterval) {
    if (const PrinterStatus state = QueueState(); state != PrinterStatus::Sent) return Failed(state);
  }
  if (!jobOpen && !StartJob()) return Failed(PrinterStatus::IoError);
  const std::string utf8 = Cp850TextToUtf8(bytes);
  if (cupsWriteRequestData(job_->http.get(), utf8.data(), utf8.size()) != HTTP_STATUS_CONTINUE) {
    job_->documentOpen = false;
    return Failed(PrinterStatus::IoError);
  }
  job_->written = true;
  troubled_ = false;
  return {PrinterStatus::Sent, bytes.size()};
}

// The default destination is looked up again for the next printout.
void CupsPrinter::EndPrintout() {
  job_.reset();
  troubled_ = false;
  if (followsDefault_) queue_.clear();
}

}  // namespace lexorva
