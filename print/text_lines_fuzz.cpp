// libFuzzer target: printing's reader of text lines on any bytes, read in
// blocks of any size. The lines it gives are the lines the text holds (a line
// ends at CR, CR LF or LF; a byte 26 ends the text), ShortLength agrees with
// them, and a line read again after Rewind is the same. Input: a byte for the
// block size, a byte for the short-line limit, then the text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/system/files.h"
#include "print/text_lines.h"

namespace {

std::vector<std::string> PlainLines(const std::string& text) {
  const std::string content = text.substr(0, text.find('\x1A'));
  std::vector<std::string> lines;
  for (std::size_t start = 0; start < content.size();) {
    std::size_t end = content.find_first_of("\r\n", start);
    if (end == std::string::npos) end = content.size();
    lines.push_back(content.substr(start, end - start));
    start = end + 1;
    if (end < content.size() && content[end] == '\r' && start < content.size() && content[start] == '\n') ++start;
  }
  return lines;
}

std::string ReadLine(lexorva::TextLines& text) {
  std::string line;
  for (std::string_view piece = text.NextPiece(); !piece.empty(); piece = text.NextPiece()) line += piece;
  return line;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::string bytes(reinterpret_cast<const char*>(data) + 2, size - 2);
  lexorva::MemoryFiles files;
  files.files["t"] = bytes;
  files.readBlock = 1 + data[0];
  const std::size_t limit = data[1] % 100;
  const auto file = files.OpenForReading("t");
  lexorva::TextLines text(*file);
  std::size_t count = 0;
  for (const std::string& expected : PlainLines(bytes)) {
    if (text.AtEnd()) std::abort();
    const std::uint64_t start = text.LineStart();
    const auto shortLength = text.ShortLength(limit);
    if (shortLength != (expected.size() <= limit ? std::optional<std::size_t>(expected.size()) : std::nullopt)) {
      std::abort();
    }
    if (count++ % 3 == 1) {  // read it once, go back, read it again
      if (ReadLine(text) != expected) std::abort();
      text.Rewind(start);
    }
    if (ReadLine(text) != expected) std::abort();
  }
  if (!text.AtEnd()) std::abort();
  return 0;
}
