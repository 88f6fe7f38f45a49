#include "screen/input_line.h"

#include <algorithm>

#include "platform/vga/upper_case.h"
#include "screen/keys.h"

namespace lexorva {

namespace {

constexpr char kBlank = ' ';

bool IsHandled(std::uint8_t byte) {
  return byte == kKeyEnter || byte == kKeyBackspace || byte == kKeyEscape || (byte >= 0x21 && byte <= 0xA8);
}

// The letters 83h..9Fh (â ä à ... Ö Ü) are ignored, except as the first key
// handled: an "ä" is taken only at the start of the field.
bool IsFilteredAfterFirst(std::uint8_t byte) { return byte >= 0x83 && byte <= 0x9F; }

void ShowBlockCursor(Screen& screen) {
  screen.ShowCursor(true);
  screen.SetCursorShape(0, 7);
}

// Takes back the last character when the cursor has moved past the start.
void RubOut(Screen& screen, int row, int column, std::string& text) {
  const int cursorColumn = screen.Buffer().cursor.column;
  if (cursorColumn <= column) return;
  screen.Locate(row, cursorColumn - 1);
  screen.PrintText(std::string_view(&kBlank, 1));
  screen.Locate(row, cursorColumn - 1);
  ShowBlockCursor(screen);
  if (!text.empty()) text.pop_back();
}

}  // namespace

std::string InputLine(Screen& screen, Keyboard& keyboard, int row, int column, int length) {
  screen.Locate(row, column);
  screen.PrintText(std::string(static_cast<std::size_t>(std::max(length, 0)), kBlank));
  screen.Locate(row, column);
  ShowBlockCursor(screen);
  std::string text;
  bool firstKey = true;
  for (;;) {
    const std::uint8_t byte = FirstByte(WaitForKey(screen, keyboard));
    if ((!firstKey && IsFilteredAfterFirst(byte)) || !IsHandled(byte)) continue;
    firstKey = false;
    if (static_cast<int>(text.size()) >= length || byte == kKeyEnter) break;
    if (byte == kKeyEscape) {
      text.clear();
      break;
    }
    if (byte == kKeyBackspace) {
      RubOut(screen, row, column, text);
      continue;
    }
    const char typed = static_cast<char>(byte);
    text = UpperCase(text + typed);
    screen.PrintText(std::string_view(&typed, 1));
  }
  screen.ShowCursor(false);
  return text;
}

}  // namespace lexorva
