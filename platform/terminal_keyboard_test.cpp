/*
 * Types bytes into the pipe of a RecordingTerminal and checks which keys TerminalKeyboard hands
 * out, in which order and after what wait. The bytes pass through curses' own decoding, so escape
 * sequences, UTF-8 and resizes are tested along with the keyboard's queue.
 */
#include "platform/terminal_keyboard.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "platform/terminal_display.h"
#include "platform/testing/recording_terminal.h"

namespace lexorva {
namespace {

using testing::RecordingTerminal;

// The loop ends on an empty optional, not on a key code of 0.
std::vector<KeyCode> PollAll(Keyboard& keyboard) {
  std::vector<KeyCode> keys;
  while (const auto key = keyboard.Poll()) keys.push_back(*key);
  return keys;
}

TEST(TerminalKeyboardTest, TypedBytesBecomeKeysInTheOrderTyped) {
  RecordingTerminal terminal("xterm-256color");
  TerminalKeyboard keyboard(terminal.screen(), nullptr);
  // The sequences this terminal type sends for its keys, as terminfo says.
  const std::string up = TerminfoString("kcuu1");
  const std::string pageDown = TerminfoString("knp");
  const std::string del = TerminfoString("kdch1");
  ASSERT_FALSE(up.empty() || pageDown.empty() || del.empty());
  // C3 A9 is U+00E9, byte 82h in code page 850. E2 82 AC is U+20AC, which the code page lacks, so
  // nine inputs give eight keys.
  terminal.Type("a" + up + "\xC3\xA9" + pageDown + "\r\x7f" + "\xE2\x82\xAC" + del + "Z");

  const std::vector<KeyCode> expected = {'a', kKeyUp, 0x82, kKeyPageDown, kKeyEnter, kKeyBackspace, kKeyDelete, 'Z'};
  EXPECT_EQ(PollAll(keyboard), expected);
}

TEST(TerminalKeyboardTest, LoneEscapeIsTheEscapeKey) {
  RecordingTerminal terminal("xterm-256color");
  TerminalKeyboard keyboard(terminal.screen(), nullptr);
  // Escape also begins the sequences of other keys, so curses must wait a while before it can tell
  // that this one stands alone.
  terminal.Type("\x1b");
  keyboard.AwaitInput(1000);
  EXPECT_EQ(keyboard.Poll(), kKeyEscape);
  EXPECT_EQ(keyboard.Poll(), std::nullopt);
}

TEST(TerminalKeyboardTest, AwaitInputKeepsTheKeyItReadForPoll) {
  RecordingTerminal terminal("xterm-256color");
  TerminalKeyboard keyboard(terminal.screen(), nullptr);
  keyboard.AwaitInput(1);  // nothing typed: returns when the time is up
  EXPECT_EQ(keyboard.Poll(), std::nullopt);

  terminal.Type("xy");
  keyboard.AwaitInput(1000);
  // Returns at once, since 'x' is already queued; 'y' stays in the pipe until Poll has emptied the
  // queue, which keeps the order.
  keyboard.AwaitInput(1000);
  EXPECT_EQ(PollAll(keyboard), (std::vector<KeyCode>{'x', 'y'}));
}

TEST(TerminalKeyboardTest, KeysTypedDuringFramesWaitInOrder) {
  RecordingTerminal terminal("xterm-256color");
  TerminalDisplay display(terminal.screen(), GlyphSet::Unicode);
  TerminalKeyboard keyboard(terminal.screen(), nullptr);
  VideoBuffer buffer;
  terminal.Type("12");
  for (int frame = 0; frame < 5; ++frame) {
    // A changed cell gives each Present something to draw while keys are waiting.
    buffer.SetCharacter(10, 10 + frame, '#');
    display.Present(buffer);
    if (frame == 2) terminal.Type("3");
  }
  EXPECT_EQ(PollAll(keyboard), (std::vector<KeyCode>{'1', '2', '3'}));
}

TEST(TerminalKeyboardTest, ResizeRepaintsAndIsNoKey) {
  RecordingTerminal terminal("xterm-256color");
  int repaints = 0;
  TerminalKeyboard keyboard(terminal.screen(), [&repaints] { ++repaints; });
  // KEY_RESIZE is queued ahead of 'q'. Poll runs the callback for it and reads on, so the first
  // key returned is 'q'.
  terminal.Resize(30, 90);
  terminal.Type("q");
  EXPECT_EQ(PollAll(keyboard), std::vector<KeyCode>{'q'});
  EXPECT_EQ(repaints, 1);
}

// A key loop waits with AwaitInput between polls; if that returned at once,
// a program whose terminal went away would spin.
TEST(TerminalKeyboardTest, WaitStillLastsItsTimeAfterTheTerminalHungUp) {
  RecordingTerminal terminal("xterm-256color");
  TerminalKeyboard keyboard(terminal.screen(), nullptr);
  terminal.Type("k");
  terminal.HangUp();
  // Bytes written before the pipe was closed can still be read; end of file comes after them.
  EXPECT_EQ(keyboard.Poll(), 'k');
  const auto start = std::chrono::steady_clock::now();
  keyboard.AwaitInput(50);
  // Only a lower bound is checked, so a slow machine cannot fail the test.
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(50));
  EXPECT_EQ(keyboard.Poll(), std::nullopt);
}

}  // namespace
}  // namespace lexorva
