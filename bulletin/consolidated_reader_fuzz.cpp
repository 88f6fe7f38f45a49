// libFuzzer: random bytes as a consolidated-text document, fed in blocks of
// the sizes its first byte picks, and as a plain text. Neither may crash, and
// every line laid out keeps to 78 columns, even one of a word longer than that.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "bulletin/consolidated_reader.h"
#include "bulletin/plain_text.h"
#include "bulletin/text_layout.h"

namespace {

using lexorva::TextLayout;

void CheckLines(std::string_view bytes) {
  while (!bytes.empty()) {
    const std::size_t end = bytes.find("\r\n");
    if (end == std::string_view::npos) break;
    if (end > lexorva::kTextWidth) std::abort();
    bytes.remove_prefix(end + 2);
  }
}

class Layer final : public lexorva::TextReceiver {
 public:
  Layer() : layout_([this](std::string_view block) { bytes_ += block; }) {}
  lexorva::Fault BeginText(const lexorva::ProvisionMetadata&) override { return std::nullopt; }
  void BeginBody(bool) override {}
  void AddPiece(const lexorva::TextPiece& piece) override { layout_.Add(piece); }
  TextLayout& layout() { return layout_; }
  const std::string& bytes() const { return bytes_; }

 private:
  std::string bytes_;
  TextLayout layout_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t block = size == 0 ? 1 : 1 + data[0] % 64;
  Layer xml;
  {
    lexorva::ConsolidatedReader reader({}, xml);
    bool going = true;
    for (std::size_t at = 0; going && at < input.size(); at += block) going = reader.Feed(input.substr(at, block), false);
    if (going) reader.Feed({}, true);
  }
  xml.layout().Finish();
  CheckLines(xml.bytes());

  Layer plain;
  const lexorva::Encoding encoding = lexorva::DetectEncoding(input);
  if (encoding.encoding) lexorva::LayOutPlainText(lexorva::TextAsUtf8(input, *encoding.encoding), plain.layout());
  plain.layout().Finish();
  CheckLines(plain.bytes());
  return 0;
}
