/*
 * Owns the terminal, the printer and the program runner, and passes the one EndRequest to the
 * runner, the terminal and the printer choice.
 */
#include "programs/lexorva/terminal_host.h"

#include <iostream>

#include "data/catalogue.h"
#include "platform/printer/printer_choice.h"

namespace lexorva {

TerminalHost::TerminalHost(std::string home, EndRequest& endRequest)
    : endRequest_(endRequest), runner_(endRequest), files_(std::move(home)) {}

std::optional<TerminalDevices> TerminalHost::OpenTerminal(std::string& error) {
  Terminal::Opening opening = Terminal::Open(endRequest_);
  if (!opening.terminal) {
    error = opening.error;
    return std::nullopt;
  }
  terminal_ = std::move(opening.terminal);
  runner_.SetTerminal(terminal_.get());
  return TerminalDevices{terminal_->display(), terminal_->keyboard(), terminal_->hasColour()};
}

// `error` is overwritten whether or not a printer comes back. The host keeps the printer, so a
// second call destroys the one returned before.
Printer* TerminalHost::OpenPrinter(std::string& error) {
  PrinterChoice choice = ChoosePrinterFromEnvironment(endRequest_);
  error = choice.error;
  printer_ = std::move(choice.printer);
  return printer_.get();
}

void TerminalHost::CloseTerminal() {
  // The runner drops its pointer before the terminal is destroyed; in the other order it would
  // hold a dangling one.
  runner_.SetTerminal(nullptr);
  terminal_.reset();
}

std::string_view TerminalHost::CatalogueResource() { return EmbeddedCatalogueResource(); }

void TerminalHost::ReportStartupFailure(std::string_view message) { std::cerr << "lexorva: " << message << "\n"; }

}  // namespace lexorva
