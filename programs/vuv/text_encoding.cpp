#include "programs/vuv/text_encoding.h"

#include "platform/vga/cp850.h"

namespace lexorva {

namespace {

// The fewest bytes that encode `c`: a longer form is no UTF-8.
std::size_t ShortestLength(char32_t c) { return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4; }

bool IsCharacter(char32_t c) { return c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF); }

// Where the next byte above 127 is, from `pos` on (the size when none is):
// a text of many megabytes is mostly ASCII, passed over here in one scan.
std::size_t NextBeyondAscii(std::string_view bytes, std::size_t pos) {
  const char* at = bytes.data() + pos;
  const char* const end = bytes.data() + bytes.size();
  while (at < end && static_cast<unsigned char>(*at) < 0x80) ++at;
  return static_cast<std::size_t>(at - bytes.data());
}

}  // namespace

bool IsUtf8BeyondAscii(std::string_view bytes) {
  bool beyondAscii = false;
  for (std::size_t pos = NextBeyondAscii(bytes, 0); pos < bytes.size(); pos = NextBeyondAscii(bytes, pos)) {
    const std::size_t start = pos;
    const char32_t c = DecodeUtf8(bytes, pos);
    if (c == kInvalidUtf8 || !IsCharacter(c) || pos - start != ShortestLength(c)) return false;
    beyondAscii = true;
  }
  return beyondAscii;
}

}  // namespace lexorva
