// libFuzzer target: the program's screens, headless, from the main screen
// through the list, the consult dialogs and their fields, the catalogue
// search, the strings dialog and a full-text search on a small library of
// texts, and the print box with a printer that runs out of paper, fails and
// times out, driven by any stream of keys. Nothing may crash or hang; when the
// keys run out ESC follows until the program has left.
#include <cstddef>
#include <cstdint>
#include <string>

#include "programs/lexorva/main_flow.h"
#include "programs/lexorva/session.h"
#include "platform/system/clock.h"
#include "platform/system/files.h"
#include "platform/printer/fault_printer.h"
#include "platform/system/program_runner.h"
#include "platform/terminal/display.h"
#include "platform/terminal/keyboard.h"
#include "screen/primitives.h"

namespace {

using lexorva::KeyCode;

// ESCs enough to leave from any dialog; a screen that needs more hangs.
constexpr int kEscapesToLeave = 200;

struct KeysRanOut {};

// Bytes below 32 are the keys that move and choose; the others are typed as
// they are, 255 and the next byte an extended key of any scan code.
class FuzzKeyboard final : public lexorva::Keyboard {
 public:
  FuzzKeyboard(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  std::optional<KeyCode> Poll() override {
    if (at_ < size_) return Next();
    if (++escapes_ > kEscapesToLeave) throw KeysRanOut();
    return lexorva::kKeyEscape;
  }
  void AwaitInput(unsigned) override {}

 private:
  KeyCode Next() {
    static constexpr KeyCode kMoves[] = {
        lexorva::kKeyUp,       lexorva::kKeyDown,   lexorva::kKeyPageUp, lexorva::kKeyPageDown,
        lexorva::kKeyHome,     lexorva::kKeyEnd,    lexorva::kKeyLeft,   lexorva::kKeyRight,
        lexorva::kKeyInsert,   lexorva::kKeyDelete, lexorva::kKeyEnter,  lexorva::kKeyBackspace,
        lexorva::kKeySpace,    'C',                 'R',                 'I'};
    const std::uint8_t byte = data_[at_++];
    if (byte < 32) return byte == 27 ? lexorva::kKeyEscape : kMoves[byte % std::size(kMoves)];
    if (byte == 255 && at_ < size_) {
      const std::uint8_t scanCode = data_[at_++];
      return scanCode == 0 ? lexorva::kKeyUp : static_cast<KeyCode>(scanCode << 8);
    }
    return byte;
  }

  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
  int escapes_ = 0;
};

void AddLibrary(lexorva::MemoryFiles& files) {
  files.files["0"] = "Constituci\xA2n Espa\xA4ola\r\nLos espa\xA4oles son iguales ante la ley.\r\n\x1A";
  files.files["1.1"] = "Ley de la carrera MILITAR\r\nr\x82gimen penal militar\r\n";
  files.files["2.1"] = std::string(5000, 'x') + "penal\rmilitar\n";
  files.files["3.1"] = std::string("\0\xFF\x01mil\x80\r\ntar", 12);
  files.files["4.1"] = "";
  files.files["5.1"] = "c\xA2" "digo penal militar\r\n";
  files.failingReads.insert("5.1");
  files.refused.insert("6.1");
  files.files["6.1"] = "militar";
  files.files["1.2"] = "penal\r\n";
  files.readBlock = 64;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const lexorva::Catalogue catalogue = lexorva::LoadCatalogue(lexorva::EmbeddedCatalogueResource());
  lexorva::Session session{catalogue, lexorva::MakeStartDate({1998, 3, 5})};
  lexorva::VideoBuffer buffer;
  lexorva::RecordingClock clock;
  lexorva::NullDisplay display;
  lexorva::Screen screen(buffer, clock, display);
  lexorva::RecordingRunner runner;
  lexorva::MemoryFiles files;
  AddLibrary(files);
  lexorva::FaultInjectingPrinter printer;
  printer.faults = {{40, lexorva::PrinterStatus::OutOfPaper},
                    {40, lexorva::PrinterStatus::IoError},
                    {300, lexorva::PrinterStatus::TimeOut},
                    {700, lexorva::PrinterStatus::OutOfPaper}};
  FuzzKeyboard keyboard(data, size);
  lexorva::Devices devices{screen, keyboard, runner, files, clock, printer};
  try {
    lexorva::RunMainFlow(session, devices);
  } catch (const KeysRanOut&) {
    __builtin_trap();  // ESC after ESC never left the program
  }
  return 0;
}
