#include "platform/vga/nearest_cp850.h"

#include <unicode/bytestream.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <array>
#include <optional>
#include <utility>

#include "platform/vga/cp850.h"

namespace lexorva {

namespace {

// The plain forms of the characters that need one, by code point.
constexpr std::array<std::pair<char32_t, std::string_view>, 60> kPlainForms = {{
    {0x00A0, " "},   {0x00AD, ""},    {0x2000, " "},   {0x2001, " "},   {0x2002, " "},   {0x2003, " "},
    {0x2004, " "},   {0x2005, " "},   {0x2006, " "},   {0x2007, " "},   {0x2008, " "},   {0x2009, " "},
    {0x200A, " "},   {0x200B, ""},    {0x202F, " "},   {0x205F, " "},   {0x3000, " "},   {0xFEFF, ""},
    {0x2010, "-"},   {0x2011, "-"},   {0x2012, "-"},   {0x2013, "-"},   {0x2014, "-"},   {0x2015, "-"},
    {0x2212, "-"},   {0x2018, "'"},   {0x2019, "'"},   {0x201A, "'"},   {0x201B, "'"},   {0x2032, "'"},
    {0x201C, "\""},  {0x201D, "\""},  {0x201E, "\""},  {0x201F, "\""},  {0x2033, "\""},  {0x2026, "..."},
    {0x20AC, "EUR"}, {0x2022, "-"},   {0xFB00, "ff"},  {0xFB01, "fi"},  {0xFB02, "fl"},  {0xFB03, "ffi"},
    {0xFB04, "ffl"}, {0xFB06, "st"},  {0x2039, "<"},   {0x203A, ">"},   {0x2122, "(TM)"}, {0x2030, "o/oo"},
    {0x2264, "<="},  {0x2265, ">="},  {0x1E9E, "SS"},  {0x2260, "<>"},  {0x2248, "~="},  {0x2261, "=="},
    {0x221E, "infinito"}, {0x2192, "->"}, {0x2190, "<-"}, {0x2A7D, "<="}, {0x2A7E, ">="},
}};

// The slashes laid over a sign to deny it (≠, ≮, ∉): without them a sign
// would say its opposite.
constexpr char32_t kLongSolidusOverlay = 0x0338;
constexpr char32_t kShortSolidusOverlay = 0x0337;

// A blank or an invisible character: its form means the same.
bool IsBlankForm(std::string_view form) { return form.empty() || form == " "; }

// Latin Extended-A (U+0100..U+017F) without its marks, one blank-separated
// form per code point; U+0131 is in code page 850 and never looked up here.
constexpr std::string_view kLatinExtendedA =
    "A a A a A a C c C c C c C c D d D d E e E e E e E e E e G g G g G g G g H h H h "
    "I i I i I i I i I i IJ ij J j K k k L l L l L l L l L l N n N n N n n N n "
    "O o O o O o OE oe R r R r R r S s S s S s S s T t T t T t U u U u U u U u U u U u "
    "W w Y y Y Z z Z z Z z s";

std::string_view LatinExtendedA(char32_t c) {
  std::size_t start = 0;
  for (char32_t at = 0x100; at < c; ++at) start = kLatinExtendedA.find(' ', start) + 1;
  return kLatinExtendedA.substr(start, kLatinExtendedA.find(' ', start) - start);
}

std::optional<std::string> PlainForm(char32_t c) {
  for (const auto& [code, form] : kPlainForms) {
    if (code == c) return std::string(form);
  }
  if (const auto byte = UnicodeToCp850(c)) return std::string(1, static_cast<char>(*byte));
  return std::nullopt;
}

bool IsMark(char32_t c) { return u_charType(static_cast<UChar32>(c)) == U_NON_SPACING_MARK; }

// A letter with a mark code page 850 lacks (ș, ạ, ǎ), or a compatibility
// form (①, ㎞): its decomposition without the marks, when that has a form.
std::optional<std::string> WithoutMarks(char32_t c) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* decompose = icu::Normalizer2::getNFKDInstance(status);
  icu::UnicodeString decomposition;
  if (U_FAILURE(status) || !decompose->getDecomposition(static_cast<UChar32>(c), decomposition)) return std::nullopt;
  std::string bytes;
  for (int32_t at = 0; at < decomposition.length(); at = decomposition.moveIndex32(at, 1)) {
    const auto part = static_cast<char32_t>(decomposition.char32At(at));
    if (part == kLongSolidusOverlay || part == kShortSolidusOverlay) return std::nullopt;
    if (IsMark(part)) continue;
    const auto form = PlainForm(part);
    if (!form) return std::nullopt;
    bytes += *form;
  }
  if (bytes.empty()) return std::nullopt;
  return bytes;
}

// Combining accents joined to their letters (a + U+0301 as á), so that each
// letter is looked up whole.
std::string Composed(std::string_view utf8) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* compose = icu::Normalizer2::getNFCInstance(status);
  if (U_FAILURE(status) || compose->isNormalizedUTF8(utf8, status) || U_FAILURE(status)) return std::string(utf8);
  std::string composed;
  icu::StringByteSink<std::string> sink(&composed, static_cast<int32_t>(utf8.size()));
  compose->normalizeUTF8(0, utf8, sink, nullptr, status);  // a malformed sequence is copied as it is
  return U_SUCCESS(status) ? composed : std::string(utf8);
}

bool AllAscii(std::string_view text) {
  for (const char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

// How many bytes from `pos` on are ASCII that stays as it is (all but the
// controls other than tab and the line ends): a text of many megabytes is
// mostly such runs, copied whole.
std::size_t KeptAsciiRun(std::string_view text, std::size_t pos) {
  const char* const begin = text.data() + pos;
  const char* const end = text.data() + text.size();
  const char* at = begin;
  for (; at < end; ++at) {
    const auto byte = static_cast<unsigned char>(*at);
    if (byte >= 0x80 || (byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r')) break;
  }
  return static_cast<std::size_t>(at - begin);
}

// From U+00C0 (À) to U+00FF (ÿ) every character is in code page 850 and has
// no other form: the accented letters of a text are looked up at once.
constexpr char32_t kFirstLatin1Letter = 0xC0;

}  // namespace

Cp850Form NearestCp850(char32_t c) {
  // Controls other than tab and the line ends would be glyphs on the screen.
  if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') return {" ", true};
  if (auto form = PlainForm(c)) {
    const bool itself = form->size() == 1 && UnicodeToCp850(c).has_value();
    const bool replaced = !itself && !IsBlankForm(*form);
    return {std::move(*form), replaced};
  }
  if (c >= 0x100 && c < 0x180) return {std::string(LatinExtendedA(c)), true};
  if (IsMark(c)) return {"", true};  // an accent no letter takes: the letter stays without it
  if (auto form = WithoutMarks(c)) return {std::move(*form), true};
  return {"?", true};
}

std::size_t AppendAsCp850(std::string_view text, std::string& out) {
  const std::string composed = AllAscii(text) ? std::string() : Composed(text);
  const std::string_view utf8 = composed.empty() ? text : std::string_view(composed);
  std::size_t lost = 0;
  for (std::size_t pos = 0; pos < utf8.size();) {
    if (const std::size_t run = KeptAsciiRun(utf8, pos); run > 0) {  // the common case, kept out of the tables
      out.append(utf8, pos, run);
      pos += run;
      continue;
    }
    const char32_t c = DecodeUtf8(utf8, pos);
    if (c >= kFirstLatin1Letter && c <= 0xFF) {
      out += static_cast<char>(*UnicodeToCp850(c));
      continue;
    }
    const Cp850Form form = c == kInvalidUtf8 ? Cp850Form{"?", true} : NearestCp850(c);
    out += form.bytes;
    lost += form.replaced ? 1 : 0;
  }
  return lost;
}

std::string AsCp850(std::string_view utf8) {
  std::string text;
  text.reserve(utf8.size());
  AppendAsCp850(utf8, text);
  return text;
}

}  // namespace lexorva
