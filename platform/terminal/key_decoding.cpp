#include "platform/terminal/key_decoding.h"

#include <curses.h>

#include <array>
#include <charconv>
#include <string_view>
#include <utility>

#include "platform/vga/cp850.h"

namespace lexorva {

namespace {

// Scan codes of the PC's extended keys; a key code holds them in its high byte.
constexpr KeyCode Extended(std::uint8_t scanCode) { return static_cast<KeyCode>(scanCode << 8); }

constexpr std::pair<int, KeyCode> kExtendedKeys[] = {
    {KEY_UP, kKeyUp},
    {KEY_DOWN, kKeyDown},
    {KEY_LEFT, kKeyLeft},
    {KEY_RIGHT, kKeyRight},
    {KEY_PPAGE, kKeyPageUp},
    {KEY_NPAGE, kKeyPageDown},
    {KEY_HOME, kKeyHome},
    {KEY_END, kKeyEnd},
    {KEY_IC, kKeyInsert},
    {KEY_DC, kKeyDelete},
    // The keypad's corners, and the vt220 Find/Select keys that some
    // terminals send for Home and End.
    {KEY_A1, kKeyHome},
    {KEY_A3, kKeyPageUp},
    {KEY_C1, kKeyEnd},
    {KEY_C3, kKeyPageDown},
    {KEY_FIND, kKeyHome},
    {KEY_SELECT, kKeyEnd},
    {KEY_BTAB, Extended(0x0F)},
    {KEY_F(1), Extended(0x3B)},
    {KEY_F(2), Extended(0x3C)},
    {KEY_F(3), Extended(0x3D)},
    {KEY_F(4), Extended(0x3E)},
    {KEY_F(5), Extended(0x3F)},
    {KEY_F(6), Extended(0x40)},
    {KEY_F(7), Extended(0x41)},
    {KEY_F(8), Extended(0x42)},
    {KEY_F(9), Extended(0x43)},
    {KEY_F(10), Extended(0x44)},
    {KEY_F(11), Extended(0x85)},
    {KEY_F(12), Extended(0x86)},
    {KEY_BACKSPACE, kKeyBackspace},
    {KEY_ENTER, kKeyEnter},
};

std::optional<KeyCode> DecodeKeySequence(std::uint32_t code) {
  for (const auto& [curses, key] : kExtendedKeys) {
    if (static_cast<std::uint32_t>(curses) == code) return key;
  }
  return std::nullopt;
}

std::optional<KeyCode> DecodeCharacter(std::uint32_t c) {
  switch (c) {
    case 0:
      return std::nullopt;
    case '\n':  // Enter, where the terminal still turns CR into LF
    case '\r':
      return kKeyEnter;
    case 0x7F:  // the Backspace key of most terminals
    case 0x08:
      return kKeyBackspace;
    default:
      break;
  }
  const auto byte = UnicodeToCp850(static_cast<char32_t>(c));
  if (!byte) return std::nullopt;
  return *byte;
}

struct LeadByte {
  int length;  // 0: the byte cannot start a sequence
  std::uint8_t lowest;
  std::uint8_t highest;
};

constexpr LeadByte LeadOf(std::uint8_t byte) {
  if (byte >= 0xC2 && byte <= 0xDF) return {2, 0x80, 0xBF};
  if (byte == 0xE0) return {3, 0xA0, 0xBF};
  if (byte == 0xED) return {3, 0x80, 0x9F};
  if (byte >= 0xE1 && byte <= 0xEF) return {3, 0x80, 0xBF};
  if (byte == 0xF0) return {4, 0x90, 0xBF};
  if (byte >= 0xF1 && byte <= 0xF3) return {4, 0x80, 0xBF};
  if (byte == 0xF4) return {4, 0x80, 0x8F};
  return {0, 0, 0};
}

}  // namespace

std::optional<KeyCode> DecodeCursesInput(CursesInput kind, std::uint32_t value) {
  return kind == CursesInput::KeySequence ? DecodeKeySequence(value) : DecodeCharacter(value);
}

int EscapeDelayMilliseconds(const char* environmentValue) {
  constexpr int kDefault = 100;
  constexpr int kLongest = 10'000;
  if (environmentValue == nullptr) return kDefault;
  const std::string_view text(environmentValue);
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || text.empty() || value < 0) return kDefault;
  return value > kLongest ? kLongest : value;
}

namespace {

// The Alt scan codes of the PC keyboard, by row: Q..P, A..L, Z..M, 1..0.
constexpr std::string_view kAltRows[] = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM", "1234567890-="};
constexpr std::uint8_t kAltRowStarts[] = {0x10, 0x1E, 0x2C, 0x78};

// The keypad in application mode, as a PC keyboard with NumLock on gives it.
std::optional<KeyCode> KeypadKey(std::uint8_t final) {
  if (final >= 'p' && final <= 'y') return static_cast<KeyCode>('0' + (final - 'p'));
  constexpr std::pair<std::uint8_t, KeyCode> kKeys[] = {
      {'M', kKeyEnter}, {'j', '*'}, {'k', '+'}, {'l', ','}, {'m', '-'}, {'n', '.'}, {'o', '/'}, {'X', '='},
      // F1..F4 in their SS3 form, where terminfo names another
      {'P', Extended(0x3B)}, {'Q', Extended(0x3C)}, {'R', Extended(0x3D)}, {'S', Extended(0x3E)}};
  for (const auto& [byte, key] : kKeys) {
    if (byte == final) return key;
  }
  return std::nullopt;
}

constexpr bool IsFinalByte(std::uint8_t byte) { return byte >= 0x40 && byte <= 0x7E; }
constexpr bool IsParameterByte(std::uint8_t byte) { return byte >= 0x20 && byte <= 0x3F; }
constexpr bool IsContinuationByte(std::uint8_t byte) { return byte >= 0x80 && byte <= 0xBF; }

// Longer runs of parameters are a storm of digits, not a sequence: they end it.
constexpr int kLongestParameters = 32;
// A control string longer than this is no terminal's answer: it ends there,
// and what follows counts as typed.
constexpr int kLongestControlString = 512;
constexpr std::uint8_t kBell = 0x07;
constexpr std::uint8_t kStringTerminator = 0x9C;  // ST as one byte, outside UTF-8

// ESC ] (OSC), ESC P (DCS), ESC _ (APC), ESC ^ (PM) and ESC X (SOS).
constexpr bool IntroducesControlString(std::uint8_t byte) {
  return byte == ']' || byte == 'P' || byte == '_' || byte == '^' || byte == 'X';
}
// An X10 mouse report: ESC [ M and three bytes of any value.
constexpr int kMouseReportBytes = 3;

}  // namespace

std::optional<KeyCode> AltKey(std::uint8_t character) {
  const char upper = static_cast<char>(character >= 'a' && character <= 'z' ? character - 'a' + 'A' : character);
  for (std::size_t row = 0; row < std::size(kAltRows); ++row) {
    const std::size_t at = kAltRows[row].find(upper);
    if (at != std::string_view::npos) return Extended(static_cast<std::uint8_t>(kAltRowStarts[row] + at));
  }
  return std::nullopt;
}

void EscapeSequence::Begin(bool utf8) {
  state_ = State::AfterEscape;
  utf8_ = utf8;
  count_ = 0;
}

EscapeSequence::Step EscapeSequence::Push(std::uint8_t byte, std::optional<KeyCode>& key) {
  key.reset();
  switch (state_) {
    case State::Idle: return Step::Rejected;
    case State::AfterEscape: return AfterEscape(byte, key);
    case State::Csi: return InCsi(byte);
    case State::Ss3: return InSs3(byte, key);
    case State::RawBytes: return Finish(--count_ == 0 ? Step::Done : Step::Open);
    case State::AltCharacterRest:
      if (!IsContinuationByte(byte)) return Finish(Step::Rejected);
      return Finish(--count_ == 0 ? Step::Done : Step::Open);
    case State::ControlString: return InControlString(byte);
    case State::ControlStringEscape: return Finish(byte == '\\' ? Step::Done : Step::Rejected);
  }
  return Step::Rejected;
}

EscapeSequence::Step EscapeSequence::AfterEscape(std::uint8_t byte, std::optional<KeyCode>& key) {
  if (byte == '[') {
    state_ = State::Csi;
    return Step::Open;
  }
  if (byte == 'O') {
    state_ = State::Ss3;
    return Step::Open;
  }
  if (IntroducesControlString(byte)) {
    state_ = State::ControlString;
    introducer_ = byte;
    return Step::Open;
  }
  if (byte == kKeyEscape) return Step::Rejected;
  const int length = utf8_ ? LeadOf(byte).length : 0;
  if (length > 1) {
    // Alt and a letter the PC has no Alt key for: its other bytes are passed over.
    state_ = State::AltCharacterRest;
    count_ = length - 1;
    return Step::Open;
  }
  key = AltKey(byte);
  return Finish(Step::Done);
}

EscapeSequence::Step EscapeSequence::InCsi(std::uint8_t byte) {
  if (count_ == 0 && byte == 'M') {
    state_ = State::RawBytes;
    count_ = kMouseReportBytes;
    return Step::Open;
  }
  if (IsFinalByte(byte)) return Finish(Step::Done);
  if (!IsParameterByte(byte)) return Step::Rejected;
  return Finish(++count_ > kLongestParameters ? Step::Done : Step::Open);
}

EscapeSequence::Step EscapeSequence::InSs3(std::uint8_t byte, std::optional<KeyCode>& key) {
  if (IsFinalByte(byte)) {
    if (count_ == 0) key = KeypadKey(byte);
    return Finish(Step::Done);
  }
  if (byte < '0' || byte > '?') return Step::Rejected;
  return Finish(++count_ > kLongestParameters ? Step::Done : Step::Open);
}

// Ends at BEL or ST (ESC \\, or its one byte where that is no UTF-8).
EscapeSequence::Step EscapeSequence::InControlString(std::uint8_t byte) {
  if (byte == kBell || (!utf8_ && byte == kStringTerminator)) return Finish(Step::Done);
  if (byte == kKeyEscape) {
    state_ = State::ControlStringEscape;
    return Step::Open;
  }
  return Finish(++count_ > kLongestControlString ? Step::Done : Step::Open);
}

EscapeSequence::Step EscapeSequence::Finish(Step step) {
  if (step != Step::Open) state_ = State::Idle;
  return step;
}

std::optional<KeyCode> EscapeSequence::End() {
  const State state = state_;
  state_ = State::Idle;
  if (state == State::AfterEscape) return kKeyEscape;
  if (state == State::Ss3 && count_ == 0) return AltKey('O');
  if (state == State::ControlString && count_ == 0) return AltKey(introducer_);
  return std::nullopt;
}


void Utf8Assembler::Push(std::uint8_t byte, std::u32string& characters) {
  if (held_ > 0) {
    if (byte >= lowest_ && byte <= highest_) {
      bytes_[static_cast<std::size_t>(held_++)] = byte;
      value_ = (value_ << 6) | (byte & 0x3F);
      lowest_ = 0x80;
      highest_ = 0xBF;
      if (held_ == length_) {
        characters.push_back(value_);
        held_ = 0;
      }
      return;
    }
    Flush(characters);  // the bytes held were no UTF-8; this one starts afresh
  }
  if (byte < 0x80) {
    characters.push_back(byte);
    return;
  }
  const LeadByte lead = LeadOf(byte);
  if (lead.length == 0) {
    characters.push_back(byte);
    return;
  }
  bytes_[0] = byte;
  held_ = 1;
  length_ = lead.length;
  value_ = byte & (0x7F >> lead.length);
  lowest_ = lead.lowest;
  highest_ = lead.highest;
}

void Utf8Assembler::Flush(std::u32string& characters) {
  for (int i = 0; i < held_; ++i) characters.push_back(bytes_[static_cast<std::size_t>(i)]);
  held_ = 0;
}

}  // namespace lexorva
