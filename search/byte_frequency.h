#pragma once
// How often each code page 850 byte occurs in legal text, in parts per
// million and never 0: counted from the demo library when the program is
// built (tools/library/byte_frequency_main.cpp).

#include <array>
#include <cstdint>

namespace lexorva {

extern const std::array<std::uint32_t, 256> kTextByteFrequency;

}  // namespace lexorva
