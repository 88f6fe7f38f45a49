#pragma once
// Key storms for the fields and dialogs: random bytes, extended keys, typed
// UTF-8 (as the keyboard delivers it and as raw bytes) and long pastes. They
// never hold ENTER or ESC, so a test decides where the storm ends.

#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "platform/vga/cp850.h"
#include "platform/terminal/keyboard.h"
#include "platform/vga/video_buffer.h"

namespace lexorva::testing {

// The keys of text typed in UTF-8, one code page 850 byte each.
inline std::vector<KeyCode> TypedKeys(std::string_view utf8) {
  std::vector<KeyCode> keys;
  for (const char byte : Utf8ToCp850(utf8).bytes) keys.push_back(static_cast<std::uint8_t>(byte));
  return keys;
}

// A key script: the keys before, the text typed, the keys after.
inline std::vector<KeyCode> Keys(std::initializer_list<KeyCode> before, std::string_view typed = "",
                                 std::initializer_list<KeyCode> after = {}) {
  std::vector<KeyCode> keys(before);
  for (const KeyCode key : TypedKeys(typed)) keys.push_back(key);
  keys.insert(keys.end(), after);
  return keys;
}

// Two key scripts one after the other.
inline std::vector<KeyCode> operator+(std::vector<KeyCode> first, const std::vector<KeyCode>& then) {
  first.insert(first.end(), then.begin(), then.end());
  return first;
}

inline std::vector<KeyCode> KeyStorm(unsigned seed, int bursts) {
  static const char* const kTyped[] = {"régimen", "cigüeña", "ÑANDÚ", "€uro", "日本", "ä ö ü", "¿qué?"};
  std::mt19937 random(seed);
  const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  std::vector<KeyCode> keys;
  const auto push = [&](int key) {
    if (key != kKeyEnter && key != kKeyEscape) keys.push_back(static_cast<KeyCode>(key));
  };
  for (int burst = 0; burst < bursts; ++burst) {
    switch (pick(5)) {
      case 0: push(1 + pick(255)); break;
      case 1: push((1 + pick(0x85)) << 8); break;
      case 2: {
        // What the keyboard makes of typed text: CP850 bytes, the rest dropped.
        const std::string_view utf8 = kTyped[pick(7)];
        for (std::size_t pos = 0; pos < utf8.size();) {
          if (const auto byte = UnicodeToCp850(DecodeUtf8(utf8, pos))) push(*byte);
        }
        break;
      }
      case 3:
        for (const char byte : std::string(kTyped[pick(7)])) push(static_cast<std::uint8_t>(byte));
        break;
      default:
        for (int i = 0, n = 20 + pick(300); i < n; ++i) push(0x21 + pick(0x5E));
        break;
    }
  }
  return keys;
}

// A screen whose every cell differs from its neighbours, so that any store
// into it shows.
inline VideoBuffer PatternedBuffer() {
  VideoBuffer buffer;
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int column = 1; column <= kScreenColumns; ++column) {
      buffer.SetCharacter(row, column, static_cast<std::uint8_t>('A' + (row * 7 + column) % 26));
      buffer.SetAttribute(row, column, static_cast<std::uint8_t>((row * 13 + column * 5) % 256));
    }
  }
  return buffer;
}

// Cells outside the rectangle that differ between the two screens, as
// "(row,col)" items.
inline std::string CellsChangedOutside(const VideoBuffer& before, const VideoBuffer& after, int top, int left,
                                       int bottom, int right) {
  std::string out;
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int column = 1; column <= kScreenColumns; ++column) {
      if (row >= top && row <= bottom && column >= left && column <= right) continue;
      if (before.Character(row, column) == after.Character(row, column) &&
          before.Attribute(row, column) == after.Attribute(row, column)) {
        continue;
      }
      char item[24];
      std::snprintf(item, sizeof item, "(%d,%d) ", row, column);
      out += item;
    }
  }
  return out;
}

}  // namespace lexorva::testing
