// libFuzzer target: any input decodes to nothing or to one whole key.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/key_decoding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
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
  return 0;
}
