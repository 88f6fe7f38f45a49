/*
 * Converts whole strings between UTF-8 and code page 850 at run time, using the table and the
 * decoder in the header. Going to UTF-8, the two functions differ only in bytes below 80h.
 */
#include "platform/vga/cp850.h"

namespace lexorva {

Utf8Conversion Utf8ToCp850(std::string_view utf8) {
  Utf8Conversion result;
  result.bytes.reserve(utf8.size());
  std::size_t pos = 0;
  for (std::size_t index = 0; pos < utf8.size(); ++index) {
    const char32_t c = DecodeUtf8(utf8, pos);
    const auto byte = c == kInvalidUtf8 ? std::nullopt : UnicodeToCp850(c);
    if (!byte) {
      // Counted in characters, not bytes: "aé€" gives 2, though the euro sign starts at byte 3.
      // The bytes converted before it stay in the result.
      result.badCharacter = index;
      return result;
    }
    result.bytes.push_back(static_cast<char>(*byte));
  }
  return result;
}

namespace {

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    // Three bytes are enough, as the table has nothing above FFFFh; 2551h becomes E2 95 91.
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

}  // namespace

std::string Cp850ToUtf8(std::string_view cp850Bytes) {
  std::string out;
  out.reserve(cp850Bytes.size() * 2);
  for (const char byte : cp850Bytes) AppendUtf8(out, Cp850ToUnicode(static_cast<std::uint8_t>(byte)));
  return out;
}

std::string Cp850TextToUtf8(std::string_view cp850Bytes) {
  std::string out;
  out.reserve(cp850Bytes.size() * 2);
  for (const char byte : cp850Bytes) {
    const auto code = static_cast<std::uint8_t>(byte);
    // Byte 0Ah stays a line feed here, where Cp850ToUtf8 gives the glyph U+25D9.
    AppendUtf8(out, code < 0x80 ? code : Cp850ToUnicode(code));
  }
  return out;
}

}  // namespace lexorva
