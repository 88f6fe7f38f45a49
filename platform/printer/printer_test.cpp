#include <cups/cups.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/lp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/printer/fault_printer.h"
#include "platform/printer/file_printer.h"
#include "platform/printer/line_printer.h"
#include "platform/printer/port_file.h"
#include "platform/printer/printer_choice.h"
#include "platform/signals/testing/fake_end_request.h"
#include "tests/support/read_file.h"
#include "tests/support/temp_folder.h"

namespace lexorva {
namespace {

namespace fs = std::filesystem;
using testing::NoEndRequest;

TEST(PrinterChoice, EachKindOfSettingAndTheOnesThatNameNone) {
  struct Case {
    std::optional<std::string_view> setting;
    bool chosen;
  };
  const Case cases[] = {
      {std::nullopt, true}, {"file:/tmp/x", true}, {"lp", true},     {"lp:/dev/usb/lp0", true}, {"cups", true},
      {"cups:oficina", true}, {"file:", false},    {"file", false},  {"lp:", false},          {"cups:", false},
      {"", false},          {"laser", false},      {"FILE:/x", false}, {"/dev/lp0", true},
  };
  for (const Case& c : cases) {
    const PrinterChoice choice = ChoosePrinter(c.setting, NoEndRequest());
    const std::string shown(c.setting.value_or("(unset)"));
    EXPECT_EQ(choice.printer != nullptr, c.chosen) << shown;
    EXPECT_EQ(choice.error.empty(), c.chosen) << shown;
  }
}

TEST(PrinterChoice, TheMessageIsOneLineWithoutTheSettingsControlBytes) {
  const PrinterChoice choice = ChoosePrinter("ab\x1B[2J\ncd" + std::string(100, 'x'), NoEndRequest());
  EXPECT_EQ(choice.error.find_first_of("\x1B\n"), std::string::npos) << choice.error;
  EXPECT_NE(choice.error.find("LEXORVA_PRINTER=\"ab?[2J?cd"), std::string::npos) << choice.error;
  EXPECT_LT(choice.error.size(), 160u);
  EXPECT_NE(choice.error.find("file:"), std::string::npos) << "it says what may be written";
}

TEST(FilePrinter, AppendsTheRawBytesOfEveryPrintout) {
  testing::TempFolder dir{"lexorva-printer"};
  const fs::path file = dir.path() / "impresora";
  std::ofstream(file, std::ios::binary) << "antes\r\n";
  PrinterChoice choice = ChoosePrinter("file:" + file.string(), NoEndRequest());
  Printer& printer = *choice.printer;
  const std::string bytes("Espa\xA4" "a\t\f\x1A\0\xFF\r\n", 12);
  for (int printout = 0; printout < 2; ++printout) {
    printer.BeginPrintout();
    EXPECT_EQ(printer.Send(bytes), (SendResult{PrinterStatus::Sent, bytes.size()}));
    EXPECT_EQ(printer.SendByte('!').status, PrinterStatus::Sent);
    printer.EndPrintout();
  }
  EXPECT_EQ(testing::ReadWholeFile(file), "antes\r\n" + bytes + "!" + bytes + "!");
}

TEST(FilePrinter, AFileThatCannotBeWrittenIsTheInputOutputErrorUntilItCan) {
  testing::TempFolder dir{"lexorva-printer"};
  const fs::path missingDirectory = dir.path() / "no" / "impresora";
  const fs::path fifo = dir.path() / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // The failure log names the file and our words for the failure.
  const std::pair<fs::path, const char*> cases[] = {
      {dir.path(), "es una carpeta"},
      {missingDirectory, "no existe"},
      {fifo, "no hay ningún dispositivo detrás"},
      {"/dev/full", "no queda espacio en el disco"},
  };
  for (const auto& [path, words] : cases) {
    FilePrinter printer(path.string(), NoEndRequest());
    EXPECT_EQ(printer.Describe(), "file:" + path.string());
    printer.BeginPrintout();
    EXPECT_EQ(printer.Send("uno\r\n").status, PrinterStatus::IoError) << path;
    EXPECT_EQ(printer.Describe(), "file:" + path.string() + ": " + words);
    printer.EndPrintout();
  }
  FilePrinter printer(missingDirectory.string(), NoEndRequest());
  printer.BeginPrintout();
  EXPECT_EQ(printer.Send("uno").status, PrinterStatus::IoError);
  fs::create_directory(dir.path() / "no");
  EXPECT_EQ(printer.Send("dos").status, PrinterStatus::Sent) << "the user mended it; ENTER sends again";
  printer.EndPrintout();
  EXPECT_EQ(testing::ReadWholeFile(missingDirectory), "dos");
}

// A FIFO whose reader has stopped reading, as a printer that stopped taking
// bytes: its buffer is full once the first write has been waited out.
struct StalledFifo {
  StalledFifo() {
    EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0);
    reader = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
  }
  ~StalledFifo() { ::close(reader); }
  testing::TempFolder dir{"lexorva-printer"};
  fs::path path = dir.path() / "fifo";
  int reader = -1;
};

TEST(PortFile, AWriteThatWouldBlockWaitsAtMostTheTimeOutAndNotAtAllOnceAnEndIsRequested) {
  StalledFifo fifo;
  PortFile file(fifo.path.string(), 0, std::chrono::milliseconds(100), NoEndRequest());
  ASSERT_TRUE(file.Open());
  const std::string bytes(1 << 20, 'x');
  const Written first = file.Write(bytes);
  EXPECT_EQ(first.error, ETIMEDOUT);
  EXPECT_GT(first.bytes, 0u) << "what fitted went";
  EXPECT_LT(first.bytes, bytes.size());

  testing::FakeEndRequest ends;
  ends.Request(SIGTERM);
  PortFile patient(fifo.path.string(), 0, std::chrono::hours(1), ends);
  ASSERT_TRUE(patient.Open());
  EXPECT_EQ(patient.Write("y").error, EINTR) << "a request to end cuts the wait short";
}

TEST(FilePrinter, AFifoThatStopsTakingBytesIsThePrinterTimeOut) {
  StalledFifo fifo;
  FilePrinter printer(fifo.path.string(), NoEndRequest(), std::chrono::milliseconds(100));
  printer.BeginPrintout();
  const SendResult sent = printer.Send(std::string(1 << 20, 'x'));
  EXPECT_EQ(sent.status, PrinterStatus::TimeOut);
  EXPECT_GT(sent.accepted, 0u);
  printer.EndPrintout();
}

// ESC while the FIFO keeps the send waiting: given up within a moment as
// cancelled, long before the time-out; what fitted went.
TEST(FilePrinter, ACancelWhileAFifoStallsEndsTheSendAtOnce) {
  StalledFifo fifo;
  FilePrinter printer(fifo.path.string(), NoEndRequest(), std::chrono::seconds(5));
  const auto start = std::chrono::steady_clock::now();
  printer.WatchForCancel([start] { return std::chrono::steady_clock::now() - start > std::chrono::milliseconds(200); });
  printer.BeginPrintout();
  const SendResult sent = printer.Send(std::string(1 << 20, 'x'));
  const auto took = std::chrono::steady_clock::now() - start;
  EXPECT_EQ(sent.status, PrinterStatus::Cancelled);
  EXPECT_GT(sent.accepted, 0u);
  EXPECT_LT(took, std::chrono::milliseconds(1000));
  printer.CancelPrintout();
}

TEST(LinePrinter, TheStatusLinesTellTheFailuresApart) {
  struct Case {
    int status;
    PrinterStatus outcome;
  };
  const Case cases[] = {
      {LP_POUTPA | LP_PSELECD | LP_PERRORP, PrinterStatus::OutOfPaper},
      {LP_POUTPA, PrinterStatus::OutOfPaper},
      {LP_PSELECD, PrinterStatus::IoError},
      {0, PrinterStatus::IoError},
      {LP_PERRORP, PrinterStatus::TimeOut},
      {LP_PERRORP | LP_PSELECD, PrinterStatus::IoError},
  };
  for (const Case& c : cases) EXPECT_EQ(LinePrinterFailure(c.status), c.outcome) << std::hex << c.status;
}

TEST(LinePrinter, ADeviceThatIsMissingOrRefusesBytesIsTheInputOutputError) {
  for (const char* device : {"/dev/full", "/nonexistent/lp0"}) {
    LinePrinter printer(device, NoEndRequest());
    printer.BeginPrintout();
    EXPECT_EQ(printer.Send("uno\r\n"), (SendResult{PrinterStatus::IoError, 0})) << device;
    EXPECT_EQ(printer.Describe().rfind(std::string(device) + ": ", 0), 0u) << printer.Describe();
    printer.EndPrintout();
  }
  LinePrinter sink("/dev/null", NoEndRequest());
  EXPECT_EQ(sink.Send("uno\r\n"), (SendResult{PrinterStatus::Sent, 5}));
}

TEST(NoPrinter, EveryByteIsTheInputOutputError) {
  AbsentPrinter printer;
  EXPECT_EQ(printer.Send("x"), (SendResult{PrinterStatus::IoError, 0}));
}

TEST(NoPrinter, UnsetWithoutAPrintServiceNorADevicePrintingMeetsTheInputOutputError) {
  if (::access("/dev/lp0", W_OK) == 0) GTEST_SKIP() << "this machine has a line printer at /dev/lp0";
  cupsSetServer("127.0.0.1:1");  // nothing listens there
  PrinterChoice choice = ChoosePrinter(std::nullopt, NoEndRequest());
  choice.printer->BeginPrintout();
  EXPECT_EQ(choice.printer->Send("uno\r\n"), (SendResult{PrinterStatus::IoError, 0}));
  EXPECT_TRUE(choice.printer->Describe().starts_with("no hay impresora configurada")) << choice.printer->Describe();
  choice.printer->EndPrintout();
  cupsSetServer(nullptr);
}

TEST(FaultInjectingPrinter, FailsOnceAtItsByteThenRecovers) {
  FaultInjectingPrinter printer;
  printer.faults = {{3, PrinterStatus::OutOfPaper}, {3, PrinterStatus::IoError}, {5, PrinterStatus::TimeOut}};
  EXPECT_EQ(printer.Send("ab"), (SendResult{PrinterStatus::Sent, 2}));
  EXPECT_EQ(printer.Send("cdef"), (SendResult{PrinterStatus::OutOfPaper, 1}));
  EXPECT_EQ(printer.Send("def"), (SendResult{PrinterStatus::IoError, 0}));
  EXPECT_EQ(printer.Send("def"), (SendResult{PrinterStatus::TimeOut, 2}));
  EXPECT_EQ(printer.Send("f"), (SendResult{PrinterStatus::Sent, 1}));
  EXPECT_EQ(printer.received, "abcdef");
}

}  // namespace
}  // namespace lexorva
