#include "platform/printer/printer_choice.h"

#include <unistd.h>

#include <cstdlib>

#include "platform/printer/cups_printer.h"
#include "platform/printer/file_printer.h"
#include "platform/printer/line_printer.h"

namespace lexorva {

namespace {

constexpr char kFirstLinePrinter[] = "/dev/lp0";

// The printer is looked for again at every printout: one may have been
// set up since the last.
class DefaultPrinter final : public Printer {
 public:
  explicit DefaultPrinter(const EndRequest& endRequest) : endRequest_(endRequest) {}

  void BeginPrintout() override {
    chosen_ = Find();
    chosen_->BeginPrintout();
  }
  SendResult Send(std::string_view bytes) override {
    if (!chosen_) BeginPrintout();
    return chosen_->Send(bytes);
  }
  PrinterStatus EndPrintout() override {
    const PrinterStatus status = chosen_ ? chosen_->EndPrintout() : PrinterStatus::Sent;
    chosen_.reset();
    return status;
  }
  void CancelPrintout() override {
    if (chosen_) chosen_->CancelPrintout();
    chosen_.reset();
  }
  std::string Describe() const override { return chosen_ ? chosen_->Describe() : std::string(); }

 private:
  std::unique_ptr<Printer> Find() const {
    if (std::string queue = CupsPrinter::DefaultQueue(endRequest_); !queue.empty()) {
      return std::make_unique<CupsPrinter>(std::move(queue), endRequest_);
    }
    if (::access(kFirstLinePrinter, W_OK) == 0) return std::make_unique<LinePrinter>(kFirstLinePrinter, endRequest_);
    return std::make_unique<AbsentPrinter>();
  }

  const EndRequest& endRequest_;
  std::unique_ptr<Printer> chosen_;
};

// The setting as the message shows it: it goes to the user's terminal, so
// its control bytes must not, nor a value of any length.
std::string Shown(std::string_view setting) {
  constexpr std::size_t kLongest = 40;
  std::string shown;
  for (const char c : setting.substr(0, kLongest)) shown += c >= ' ' && c <= '~' ? c : '?';
  return setting.size() > kLongest ? shown + "..." : shown;
}

std::unique_ptr<Printer> Named(std::string_view setting, const EndRequest& endRequest) {
  if (setting.starts_with('/')) return std::make_unique<LinePrinter>(std::string(setting), endRequest);
  const std::size_t colon = setting.find(':');
  const std::string_view kind = setting.substr(0, colon);
  const std::string target(colon == std::string_view::npos ? "" : setting.substr(colon + 1));
  const bool hasTarget = colon != std::string_view::npos;
  if (kind == "file" && !target.empty()) return std::make_unique<FilePrinter>(target, endRequest);
  if (kind == "lp" && !hasTarget) return std::make_unique<LinePrinter>(kFirstLinePrinter, endRequest);
  if (kind == "lp" && !target.empty()) return std::make_unique<LinePrinter>(target, endRequest);
  if (kind == "cups" && (!hasTarget || !target.empty())) return std::make_unique<CupsPrinter>(target, endRequest);
  return nullptr;
}

}  // namespace

PrinterChoice ChoosePrinter(std::optional<std::string_view> setting, const EndRequest& endRequest) {
  if (!setting) return {std::make_unique<DefaultPrinter>(endRequest), {}};
  if (std::unique_ptr<Printer> printer = Named(*setting, endRequest)) return {std::move(printer), {}};
  return {nullptr, "LEXORVA_PRINTER=\"" + Shown(*setting) +
                       "\" no indica ninguna impresora (file:RUTA, lp:DISPOSITIVO, /RUTA, cups o cups:COLA)"};
}

PrinterChoice ChoosePrinterFromEnvironment(const EndRequest& endRequest) {
  const char* setting = std::getenv("LEXORVA_PRINTER");
  return ChoosePrinter(setting ? std::optional<std::string_view>(setting) : std::nullopt, endRequest);
}

}  // namespace lexorva
