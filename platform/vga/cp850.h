#pragma once
// Code page 850, the one character set of the program: on the screen, in every
// file and on the printer. This is the only table that maps it to Unicode; the
// presenter, the keyboard, the compile-time screen texts and the build tools
// all use it.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace lexorva {

// What a VGA shows for each byte: 1..31 and 127 are the PC's glyphs, 0 is blank.
inline constexpr std::array<char32_t, 256> kCp850ToUnicode = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
    0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026, 0x0027,
    0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037,
    0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F,
    0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047,
    0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F,
    0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057,
    0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067,
    0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F,
    0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077,
    0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302,
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x00D7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x00AE, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x00C1, 0x00C2, 0x00C0,
    0x00A9, 0x2563, 0x2551, 0x2557, 0x255D, 0x00A2, 0x00A5, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x00A4,
    0x00F0, 0x00D0, 0x00CA, 0x00CB, 0x00C8, 0x0131, 0x00CD, 0x00CE,
    0x00CF, 0x2518, 0x250C, 0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580,
    0x00D3, 0x00DF, 0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x00FE,
    0x00DE, 0x00DA, 0x00DB, 0x00D9, 0x00FD, 0x00DD, 0x00AF, 0x00B4,
    0x00AD, 0x00B1, 0x2017, 0x00BE, 0x00B6, 0x00A7, 0x00F7, 0x00B8,
    0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0,};

constexpr char32_t Cp850ToUnicode(std::uint8_t byte) { return kCp850ToUnicode[byte]; }

// The byte for a Unicode character; none when code page 850 lacks it. Code
// points below 80h are their own byte (controls included), so a text's line
// ends and tabs pass through; the glyphs of 1..31 are never produced.
//
// The Latin-1 characters (accented letters, mostly) are found in a table:
// a text may hold millions of them.
inline constexpr std::array<std::uint8_t, 0x80> kLatin1ToCp850 = [] {
  std::array<std::uint8_t, 0x80> bytes{};  // 0: code page 850 lacks it
  for (std::size_t b = 0x80; b < 0x100; ++b) {
    const char32_t c = kCp850ToUnicode[b];
    if (c >= 0x80 && c < 0x100 && bytes[c - 0x80] == 0) bytes[c - 0x80] = static_cast<std::uint8_t>(b);
  }
  return bytes;
}();

constexpr std::optional<std::uint8_t> UnicodeToCp850(char32_t c) {
  if (c < 0x80) return static_cast<std::uint8_t>(c);
  if (c < 0x100) {
    const std::uint8_t byte = kLatin1ToCp850[c - 0x80];
    return byte == 0 ? std::nullopt : std::optional<std::uint8_t>(byte);
  }
  for (std::size_t b = 0x80; b < 0x100; ++b) {
    if (kCp850ToUnicode[b] == c) return static_cast<std::uint8_t>(b);
  }
  return std::nullopt;
}

inline constexpr char32_t kInvalidUtf8 = 0xFFFFFFFF;

// Decodes the UTF-8 character at text[pos] and moves pos past it; a malformed
// or truncated sequence gives kInvalidUtf8 and moves pos by one byte.
constexpr char32_t DecodeUtf8(std::string_view text, std::size_t& pos) {
  const auto lead = static_cast<unsigned char>(text[pos]);
  const int extra = lead < 0x80 ? 0
                    : (lead & 0xE0) == 0xC0 ? 1
                    : (lead & 0xF0) == 0xE0 ? 2
                    : (lead & 0xF8) == 0xF0 ? 3
                                            : -1;
  if (extra < 0 || pos + extra >= text.size()) {
    ++pos;
    return kInvalidUtf8;
  }
  char32_t c = extra == 0 ? lead : lead & (0x3F >> extra);
  for (int i = 1; i <= extra; ++i) {
    const auto next = static_cast<unsigned char>(text[pos + i]);
    if ((next & 0xC0) != 0x80) {
      ++pos;
      return kInvalidUtf8;
    }
    c = (c << 6) | (next & 0x3F);
  }
  pos += extra + 1;
  return c;
}

// A screen text written in UTF-8 in the source and stored as code page 850
// bytes; a character code page 850 lacks does not compile.
template <std::size_t N>
struct Cp850Text {
  std::array<char, N> bytes{};
  std::size_t size = 0;

  constexpr std::string_view view() const { return {bytes.data(), size}; }
  constexpr operator std::string_view() const { return view(); }
  std::string str() const { return std::string(view()); }
};

template <std::size_t Capacity>
consteval Cp850Text<Capacity> ConvertToCp850(std::string_view utf8) {
  Cp850Text<Capacity> result;
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    const char32_t c = DecodeUtf8(utf8, pos);
    const auto byte = c == kInvalidUtf8 ? std::nullopt : UnicodeToCp850(c);
    if (!byte) throw "character not in code page 850";
    if (result.size == Capacity) throw "text longer than its capacity";
    result.bytes[result.size++] = static_cast<char>(*byte);
  }
  return result;
}

template <std::size_t N>
consteval Cp850Text<N> cp850(const char (&utf8)[N]) {
  return ConvertToCp850<N>(std::string_view(utf8, N - 1));
}

// For tables of texts, where every entry needs the same type.
template <std::size_t Capacity, std::size_t N>
consteval Cp850Text<Capacity> cp850Fixed(const char (&utf8)[N]) {
  return ConvertToCp850<Capacity>(std::string_view(utf8, N - 1));
}

// Run-time conversions for tools, tests and typed input.
struct Utf8Conversion {
  std::string bytes;                        // the code page 850 text, when ok
  std::optional<std::size_t> badCharacter;  // index (in characters) of the first unconvertible one
};
Utf8Conversion Utf8ToCp850(std::string_view utf8);
// Each byte as the screen shows it (bytes 1..31 as their glyphs).
std::string Cp850ToUtf8(std::string_view cp850Bytes);
// Each byte as a text file means it: bytes below 80h are themselves (line
// ends, tabs and form feeds stay controls), the others their characters.
std::string Cp850TextToUtf8(std::string_view cp850Bytes);

}  // namespace lexorva
