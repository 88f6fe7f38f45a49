// libFuzzer target: any input decodes to nothing or to one whole key, and any
// bytes typed come out as characters with none lost: never more characters
// than bytes, each a Unicode code point, every byte below 128 as itself.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/terminal/key_decoding.h"

namespace {

void DecodeKeys(const std::uint8_t* data, std::size_t size) {
  while (size >= 5) {
    const auto kind = (data[0] & 1) != 0 ? lexorva::CursesInput::KeyCode : lexorva::CursesInput::Character;
    std::uint32_t value = 0;
    std::memcpy(&value, data + 1, sizeof value);
    const auto key = lexorva::DecodeCursesInput(kind, value);
    if (key && *key == 0) std::abort();
    if (key && lexorva::IsExtendedKey(*key) && (*key >> 8) == 0) std::abort();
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
  AssembleText(data, size);
  return 0;
}
