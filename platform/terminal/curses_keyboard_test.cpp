#include "platform/terminal/curses_keyboard.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "platform/signals/testing/fake_end_request.h"
#include "platform/terminal/curses_display.h"
#include "platform/terminal/testing/recording_terminal.h"
#include "tests/support/poll.h"

namespace lexorva {
namespace {

using testing::FakeEndRequest;
using testing::NoEndRequest;
using testing::RecordingTerminal;

std::vector<KeyCode> PollAll(Keyboard& keyboard) {
  std::vector<KeyCode> keys;
  while (const auto key = keyboard.Poll()) keys.push_back(*key);
  return keys;
}

TEST(TerminalKeyboardTest, TypedBytesBecomeKeysInTheOrderTyped) {
  RecordingTerminal terminal("xterm-256color");
  TerminalKeyboard keyboard(terminal.screen(), NoEndRequest(), nullptr);
  // The sequences this terminal type sends for its keys, as terminfo says.
  const std::string up = TerminfoString("kcuu1");
  const std::string pageDown = TerminfoString("knp");
  const std::string del = TerminfoString("kdch1");
  ASSERT_FALSE(up.empty() || pageDown.empty() || del.empty());
  terminal.Type("a" + up + "\xC3\xA9" + pageDown + "\r\x7f" + "\xE2\x82\xAC" + del + "Z");

  const std::vector<KeyCode> expected = {'a', kKeyUp, 0x82, kKeyPageDown, kKeyEnter, kKeyBackspace, kKeyDelete, 'Z'};
  EXPECT_EQ(PollAll(keyboard), expected);
}

// A byte that is no UTF-8 used to take every byte after it that ncurses had
// read with it; now it is its Latin-1 letter and the rest are keys as typed.
TEST(TerminalKeyboardTest, BytesThatAreNoUtf8LoseNoKeysAfterThem) {
  RecordingTerminal terminal("xterm-256color");
  TerminalKeyboard keyboard(terminal.screen(), NoEndRequest(), nullptr);
  terminal.Type("a\xFF" "b\xC3" "c\xE9" "d\x80\x80" "e\xC3\xB1" "f" + TerminfoString("kcuu1") + "\xE9");
  keyboard.AwaitInput(1000);
  const std::vector<KeyCode> expected = {'a', 0x98, 'b', 0xC7, 'c', 0x82, 'd', 'e', 0xA4, 'f', kKeyUp, 0x82};
  EXPECT_EQ(PollAll(keyboard), expected);
}

TEST(TerminalKeyboardTest, ACharacterWhoseLastBytesNeverComeIsItsBytes) {
  RecordingTerminal terminal("xterm-256color");
  TerminalKeyboard keyboard(terminal.screen(), NoEndRequest(), nullptr);
  terminal.Type("g\xC3");
  EXPECT_EQ(PollAll(keyboard), (std::vector<KeyCode>{'g', 0xC7}));
  terminal.Type("\xC3");
  keyboard.AwaitInput(1000);
  terminal.Type("\xA9");  // the rest of a character split between two reads
  EXPECT_EQ(PollAll(keyboard), std::vector<KeyCode>{0x82});
}

// Outside a UTF-8 locale every byte is a character of the locale's own code;
// the C locale has none above 127, and those bytes are taken as Latin-1.
TEST(TerminalKeyboardTest, EachByteIsACharacterOutsideUtf8) {
  RecordingTerminal terminal("xterm-256color", 25, 80, "C");
  TerminalKeyboard keyboard(terminal.screen(), NoEndRequest(), nullptr);
  terminal.Type("\xE9\xF1z\xC3\xA9");
  EXPECT_EQ(PollAll(keyboard), (std::vector<KeyCode>{0x82, 0xA4, 'z', 0xC7, 0xB8}));
}

// Cursor and page keys as terminals send them in either cursor mode, also
// where terminfo names only one of the two forms: otherwise their ESC would
// reach the program alone and leave the screen.
TEST(TerminalKeyboardTest, CursorKeysInEitherFormAreKeys) {
  for (const char* type : {"xterm-256color", "vt100", "linux", "screen"}) {
    RecordingTerminal terminal(type);
    TerminalKeyboard keyboard(terminal.screen(), NoEndRequest(), nullptr);
    terminal.Type("\x1b[A\x1bOA\x1b[B\x1bOB\x1b[C\x1bOC\x1b[D\x1bOD\x1b[5~\x1b[6~\x1b[2~\x1b[3~\x1b[1~\x1b[4~");
    keyboard.AwaitInput(1000);
    const std::vector<KeyCode> expected = {kKeyUp,     kKeyUp,       kKeyDown,     kKeyDown,   kKeyRight,
                                           kKeyRight,  kKeyLeft,     kKeyLeft,     kKeyPageUp, kKeyPageDown,
                                           kKeyInsert, kKeyDelete,   kKeyHome,     kKeyEnd};
    EXPECT_EQ(PollAll(keyboard), expected) << type;
  }
}

// The keypad in application mode, Alt and a letter, and sequences no key
// table names, as terminals send them: any of them read as ESC would leave
// the screen it was typed on.
TEST(TerminalKeyboardTest, OnlyALoneEscapeIsEscapeOnEveryTerminalType) {
  for (const char* type : {"xterm-256color", "vt100", "linux", "screen", "tmux-256color"}) {
    RecordingTerminal terminal(type);
    TerminalKeyboard keyboard(terminal.screen(), NoEndRequest(), nullptr);
    terminal.Type("\x1bOM\x1bOq\x1bOp\x1bOy\x1bOk\x1bOn\x1bOs\x1bOw\x1bOu" "\x1bx" "\x1b[I\x1b[O"
                  "\x1b[200~a\x1b[201~" "\x1b[<0;3;4M" "\x1b[M !!" "\x1b[1;5A" "\x1b[E\x1b[G" "z");
    keyboard.AwaitInput(1000);
    const std::vector<KeyCode> expected = {kKeyEnter, '1', '0', '9', '+', '.', '3', '7', '5', 0x2D00, 'a', 'z'};
    EXPECT_EQ(PollAll(keyboard), expected) << type;
  }
}

// Over a slow link the bytes of one key arrive apart; they are still one key.
// The gaps (30 ms) stay well inside the wait for the rest of a key however
// late a loaded machine runs the typist: the wait here is a second.
TEST(TerminalKeyboardTest, AKeyWhoseBytesArriveApartIsStillOneKey) {
  setenv("ESCDELAY", "1000", 1);
  RecordingTerminal terminal("xterm-256color");
  unsetenv("ESCDELAY");
  TerminalKeyboard keyboard(terminal.screen(), NoEndRequest(), nullptr);
  std::thread typist([&terminal] {
    for (const char* part : {"\x1b", "[", "B", "\x1b", "O", "p", "\x1b[2", "00~", "\x1b", "[A"}) {
      terminal.Type(part);
      std::this_thread::sleep_for(std::chrono::milliseconds(30));
    }
  });
  std::vector<KeyCode> keys;
  testing::PollUntil(
      [&] {
        if (keys.size() >= 3) return true;
        keyboard.AwaitInput(50);
        for (const KeyCode key : PollAll(keyboard)) keys.push_back(key);
        return false;
      },
      std::chrono::seconds(20), std::chrono::milliseconds(0));
  typist.join();
  EXPECT_EQ(keys, (std::vector<KeyCode>{kKeyDown, '0', kKeyUp}));
}

TEST(TerminalKeyboardTest, TheWaitForTheRestOfAKeyIsTheUsersEscdelay) {
  setenv("ESCDELAY", "40", 1);
  {
    RecordingTerminal terminal("xterm-256color");
    EXPECT_EQ(get_escdelay(), 40);
  }
  unsetenv("ESCDELAY");
  RecordingTerminal terminal("xterm-256color");
  EXPECT_EQ(get_escdelay(), 100);
}

TEST(TerminalKeyboardTest, LoneEscapeIsTheEscapeKey) {
  RecordingTerminal terminal("xterm-256color");
  TerminalKeyboard keyboard(terminal.screen(), NoEndRequest(), nullptr);
  terminal.Type("\x1b");
  keyboard.AwaitInput(1000);
  EXPECT_EQ(keyboard.Poll(), kKeyEscape);
  EXPECT_EQ(keyboard.Poll(), std::nullopt);
}

TEST(TerminalKeyboardTest, AwaitInputKeepsTheKeyItReadForPoll) {
  RecordingTerminal terminal("xterm-256color");
  TerminalKeyboard keyboard(terminal.screen(), NoEndRequest(), nullptr);
  keyboard.AwaitInput(1);  // nothing typed: returns when the time is up
  EXPECT_EQ(keyboard.Poll(), std::nullopt);

  terminal.Type("xy");
  keyboard.AwaitInput(1000);
  keyboard.AwaitInput(1000);
  EXPECT_EQ(PollAll(keyboard), (std::vector<KeyCode>{'x', 'y'}));
}

TEST(TerminalKeyboardTest, KeysTypedDuringFramesWaitInOrder) {
  RecordingTerminal terminal("xterm-256color");
  TerminalDisplay display(terminal.screen(), GlyphSet::Unicode);
  TerminalKeyboard keyboard(terminal.screen(), NoEndRequest(), nullptr);
  VideoBuffer buffer;
  terminal.Type("12");
  for (int frame = 0; frame < 5; ++frame) {
    buffer.SetCharacter(10, 10 + frame, '#');
    display.Present(buffer);
    if (frame == 2) terminal.Type("3");
  }
  EXPECT_EQ(PollAll(keyboard), (std::vector<KeyCode>{'1', '2', '3'}));
}

TEST(TerminalKeyboardTest, ResizeRepaintsAndIsNoKey) {
  RecordingTerminal terminal("xterm-256color");
  int repaints = 0;
  TerminalKeyboard keyboard(terminal.screen(), NoEndRequest(), [&repaints] { ++repaints; });
  terminal.Resize(30, 90);
  terminal.Type("q");
  EXPECT_EQ(PollAll(keyboard), std::vector<KeyCode>{'q'});
  EXPECT_EQ(repaints, 1);
}

// The viewer lays its page out for the window itself: a resize reaches it as
// a key and nothing is repainted meanwhile; while the notice of a window too
// small shows, the resize still comes.
TEST(TerminalKeyboardTest, ResizesComeAsKeysWhereAskedFor) {
  RecordingTerminal terminal("xterm-256color");
  int repaints = 0;
  bool noticeShown = false;
  TerminalKeyboard keyboard(
      terminal.screen(), NoEndRequest(), [&repaints] { ++repaints; }, [&noticeShown] { return noticeShown; });
  keyboard.ReportResizes(true);
  terminal.Resize(30, 90);
  terminal.Resize(40, 120);
  EXPECT_EQ(PollAll(keyboard), (std::vector<KeyCode>{kKeyResized, kKeyResized}));
  terminal.Type("q");
  EXPECT_EQ(PollAll(keyboard), std::vector<KeyCode>{'q'});

  noticeShown = true;
  terminal.Type("");
  terminal.Resize(50, 130);
  keyboard.AwaitInput(100);
  EXPECT_EQ(PollAll(keyboard), std::vector<KeyCode>{kKeyResized}) << "the ESC typed at the notice is dropped";
  EXPECT_EQ(repaints, 0);

  keyboard.ReportResizes(false);
  terminal.Resize(25, 80);
  EXPECT_EQ(PollAll(keyboard), std::vector<KeyCode>{});
  EXPECT_EQ(repaints, 1);
}

// A request to end wakes a wait for keys at once, and every look after it
// throws, keys waiting or not.
TEST(TerminalKeyboardTest, ARequestToEndEndsTheWaitAndEveryLookAfterIt) {
  RecordingTerminal terminal("xterm-256color");
  FakeEndRequest ends;
  TerminalKeyboard keyboard(terminal.screen(), ends, nullptr);
  terminal.Type("k");
  EXPECT_EQ(keyboard.Poll(), 'k');
  const auto start = std::chrono::steady_clock::now();
  std::thread request([&ends] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ends.Request(SIGTERM);
  });
  try {
    keyboard.AwaitInput(60'000);
    ADD_FAILURE() << "the wait ended without the request";
  } catch (const EndRequested& end) {
    EXPECT_EQ(end.signalNumber(), SIGTERM);
    EXPECT_EQ(end.exitStatus(), 128 + SIGTERM);
  }
  request.join();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10)) << "woken, not timed out";
  terminal.Type("q");
  EXPECT_THROW(keyboard.Poll(), EndRequested);
  EXPECT_THROW(keyboard.DropTypedKeys(), EndRequested);
  EXPECT_THROW(keyboard.ThrowIfProgramEnding(), EndRequested);
}

// A terminal that went away (closed with SIGHUP ignored, as under nohup)
// answers every read at once with nothing: a key loop would wait for ever.
TEST(TerminalKeyboardTest, KeysTypedBeforeTheTerminalWentAreReadThenItIsGone) {
  RecordingTerminal terminal("xterm-256color");
  TerminalKeyboard keyboard(terminal.screen(), NoEndRequest(), nullptr);
  terminal.Type("k\x1b");
  terminal.HangUp();
  EXPECT_EQ(keyboard.Poll(), 'k');
  EXPECT_EQ(keyboard.Poll(), kKeyEscape);
  EXPECT_THROW(keyboard.Poll(), TerminalGone);
  EXPECT_THROW(keyboard.AwaitInput(1000), TerminalGone);
}

// While the terminal is too small the user sees only the notice: an ESC or
// ENTER typed then must not drive the screen behind it.
TEST(TerminalKeyboardTest, KeysTypedWhileTheTooSmallNoticeShowsAreDropped) {
  RecordingTerminal terminal("xterm-256color");
  TerminalDisplay display(terminal.screen(), GlyphSet::Unicode);
  TerminalKeyboard keyboard(
      terminal.screen(), NoEndRequest(), [&display] { display.Repaint(); }, [&display] { return display.showsNotice(); });
  display.Present(VideoBuffer());
  terminal.Resize(20, 70);
  terminal.Type("\x1b\r");
  keyboard.AwaitInput(100);
  EXPECT_EQ(PollAll(keyboard), std::vector<KeyCode>{});
  ASSERT_TRUE(display.showsNotice());
  terminal.Resize(25, 80);
  terminal.Type("q");
  EXPECT_EQ(PollAll(keyboard), std::vector<KeyCode>{'q'});
}

}  // namespace
}  // namespace lexorva
