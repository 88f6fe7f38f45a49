// libFuzzer target: any input decodes to nothing or to one whole key; any
// bytes after an ESC make whole keys and a sequence that always ends; and any
// bytes typed come out as characters with none lost: never more characters
// than bytes, each a Unicode code point, every byte below 128 as itself.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "platform/terminal/key_decoding.h"

namespace {

void CheckWhole(const std::optional<lexorva::KeyCode>& key) {
  if (key && *key == 0) std::abort();
  if (key && lexorva::IsExtendedKey(*key) && (*key >> 8) == 0) std::abort();
}

// The bytes as the keyboard reads them after an ESC curses did not know.
void ReadEscapes(const std::uint8_t* data, std::size_t size, bool utf8) {
  // A key's sequence is short; a terminal's answer (a control string) is
  // passed over up to 512 bytes, then ended.
  constexpr int kLongestSequence = 520;
  lexorva::EscapeSequence escape;
  int open = 0;
  for (std::size_t i = 0; i < size; ++i) {
    if (escape.IsOpen()) {
      std::optional<lexorva::KeyCode> key;
      const auto step = escape.Push(data[i], key);
      CheckWhole(key);
      if (step == lexorva::EscapeSequence::Step::Open && ++open > kLongestSequence) std::abort();
      if (step != lexorva::EscapeSequence::Step::Rejected) continue;
      CheckWhole(escape.End());
      if (escape.IsOpen()) std::abort();
    }
    open = 0;
    if (data[i] == 27) escape.Begin(utf8);
  }
  CheckWhole(escape.End());
}

void DecodeKeys(const std::uint8_t* data, std::size_t size) {
  while (size >= 5) {
    const auto kind = (data[0] & 1) != 0 ? lexorva::CursesInput::KeySequence : lexorva::CursesInput::Character;
    std::uint32_t value = 0;
    std::memcpy(&value, data + 1, sizeof value);
    CheckWhole(lexorva::DecodeCursesInput(kind, value));
    data += 5;
    size -= 5;
  }
}

void AssembleText(const std::uint8_t* data, std::size_t size) {
  lexorva::Utf8Assembler assembler;
  std::u32string characters;
  std::size_t ascii = 0;
  for (std::size_t i = 0; i < size; ++i) {
    assembler.Push(data[i], characters);
    ascii += data[i] < 0x80;
  }
  assembler.Flush(characters);
  if (characters.size() > size || assembler.SequenceOpen()) std::abort();
  std::size_t asciiOut = 0;
  for (const char32_t c : characters) {
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) std::abort();
    asciiOut += c < 0x80;
  }
  if (asciiOut != ascii) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  DecodeKeys(data, size);
  ReadEscapes(data, size, size > 0 && (data[0] & 2) != 0);
  AssembleText(data, size);
  return 0;
}
