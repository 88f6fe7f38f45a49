/*
 * Brings a plain text from its own encoding to pieces of code page 850 for the layout.
 * DetectEncoding judges the raw bytes, TextAsUtf8 converts them by that answer, and
 * LayOutPlainText splits the UTF-8 into lines and adds each one that is not blank. DetectEncoding
 * has no answer for UTF-16, so a text with that mark has to go through Utf16AsUtf8 instead.
 */
#include "bulletin/plain_text.h"

#include <unicode/ucnv.h>

#include <array>

#include "platform/vga/cp850.h"
#include "platform/vga/nearest_cp850.h"

namespace lexorva {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Bytes that write Spanish letters and signs (á é í ó ú ñ ü, capitals, ¿ ¡ « »
// ª º) in each single-byte encoding.
constexpr std::string_view kWindows1252Spanish =
    "\xE1\xE9\xED\xF3\xFA\xF1\xFC\xC1\xC9\xCD\xD3\xDA\xD1\xDC\xBF\xA1\xAB\xBB\xAA\xBA\x93\x94\x96\x97";
constexpr std::string_view kCp850Spanish =
    "\xA0\x82\xA1\xA2\xA3\xA4\x81\xB5\x90\xD6\xE0\xE9\xA5\x9A\xA8\xAD\xAE\xAF\xA6\xA7";

// Windows-1252's characters for 80h..9Fh; 0 where it has none.
constexpr std::array<char32_t, 32> kWindows1252High = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Writes at most three bytes, enough up to U+FFFF; the highest character Windows-1252 gives is
// U+2122. The euro sign, 20ACh, becomes E2 82 AC.
void AppendUtf8(char32_t c, std::string& out) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::string_view WithoutByteOrderMark(std::string_view bytes) {
  return bytes.starts_with(kByteOrderMark) ? bytes.substr(kByteOrderMark.size()) : bytes;
}

}  // namespace

std::optional<std::string> Utf16AsUtf8(std::string_view bytes) {
  if (!bytes.starts_with("\xFF\xFE") && !bytes.starts_with("\xFE\xFF")) return std::nullopt;
  // "UTF-16" reads the byte order from the mark and drops it.
  std::string utf8(bytes.size() / 2 * 3 + 1, '\0');
  UErrorCode status = U_ZERO_ERROR;
  // The buffer suffices: a two-byte unit gives at most three bytes of UTF-8, and a surrogate pair,
  // four bytes, gives four.
  const int32_t length = ucnv_convert("UTF-8", "UTF-16", utf8.data(), static_cast<int32_t>(utf8.size()), bytes.data(),
                                      static_cast<int32_t>(bytes.size()), &status);
  if (U_FAILURE(status)) return std::nullopt;
  utf8.resize(static_cast<std::size_t>(length));
  return utf8;
}

char32_t Windows1252Character(unsigned char byte) {
  return byte >= 0x80 && byte < 0xA0 ? kWindows1252High[byte - 0x80] : byte;
}

Encoding DetectEncoding(std::string_view bytes) {
  bytes = WithoutByteOrderMark(bytes);
  int multiByte = 0, malformed = 0, firstBadLine = 0, line = 1;
  std::size_t windows = 0, dos = 0;
  for (std::size_t pos = 0; pos < bytes.size();) {
    const auto byte = static_cast<unsigned char>(bytes[pos]);
    if (byte == '\n') ++line;
    if (byte < 0x80) {
      ++pos;
      continue;
    }
    // The votes matter only if the text proves not to be UTF-8. A1h and E9h stand in both lists,
    // so they count for both sides and settle nothing; F1h counts for Windows-1252 alone and A4h
    // for code page 850 alone.
    windows += kWindows1252Spanish.find(static_cast<char>(byte)) != std::string_view::npos ? 1 : 0;
    dos += kCp850Spanish.find(static_cast<char>(byte)) != std::string_view::npos ? 1 : 0;
    if (DecodeUtf8(bytes, pos) == kInvalidUtf8) {
      if (malformed++ == 0) firstBadLine = line;
    } else {
      ++multiByte;
    }
  }
  // Pure ASCII and an empty text end here too, since nothing in them is malformed.
  if (malformed == 0) return {TextEncoding::kUtf8};
  // Valid multi-byte sequences beside a malformed one mean damaged UTF-8, not a single-byte
  // encoding, so the line is reported instead of a guess.
  if (multiByte > 0) return {std::nullopt, firstBadLine};
  // A tie, even at no votes each, goes to Windows-1252.
  return {dos > windows ? TextEncoding::kCp850 : TextEncoding::kWindows1252};
}

std::string TextAsUtf8(std::string_view bytes, TextEncoding encoding) {
  bytes = WithoutByteOrderMark(bytes);
  if (encoding == TextEncoding::kUtf8) return std::string(bytes);
  if (encoding == TextEncoding::kCp850) return Cp850TextToUtf8(bytes);
  std::string utf8;
  utf8.reserve(bytes.size() + bytes.size() / 8);
  for (char byte : bytes) {
    const char32_t c = Windows1252Character(static_cast<unsigned char>(byte));
    // The bytes without a character (81h, 8Dh, 8Fh, 90h, 9Dh) become a question mark.
    AppendUtf8(c == 0 ? U'?' : c, utf8);
  }
  return utf8;
}

std::size_t LayOutPlainText(std::string_view utf8, TextLayout& layout) {
  std::size_t lost = 0;
  // Starts as if after a blank line, so the first piece does not follow on from whatever the
  // layout already holds.
  bool afterBlank = true;
  while (!utf8.empty()) {
    const std::size_t end = utf8.find('\n');
    const std::string_view line = utf8.substr(0, end);
    utf8.remove_prefix(end == std::string_view::npos ? utf8.size() : end + 1);
    std::string cp850;
    lost += AppendAsCp850(line, cp850);
    TextPiece piece{NormalisedBlanks(cp850)};
    if (piece.text.empty()) {
      // A blank line adds no piece, it only sets the flag; five in a row therefore part the text
      // just as one does.
      afterBlank = true;
      continue;
    }
    piece.followsOnPrevious = !afterBlank;
    layout.Add(piece);
    afterBlank = false;
  }
  return lost;
}

}  // namespace lexorva
