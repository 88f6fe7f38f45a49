/*
 * Runs one curses session on private copies of the terminal's descriptors. Open builds a Session
 * in dependency order: signal guard, streams, screen, then the display and keyboard that work on
 * the screen. The guard is armed with the shell's modes and a ready-made byte string, so that a
 * signal can undo the screen without curses. Normal destruction first claims the restore from the
 * guard, and Suspend and Resume tell it when the terminal changes hands.
 */
#include "platform/terminal/terminal.h"

#include <fcntl.h>
#include <term.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/error/error.h"
#include "platform/signals/signal_restore.h"
#include "platform/terminal/curses_screen.h"
#include "platform/terminal/curses_display.h"
#include "platform/terminal/curses_keyboard.h"
#include "platform/terminal/curses_screen.h"

namespace lexorva {

namespace {

// fclose also closes the duplicated descriptor beneath the stream, so nobody closes that
// separately.
struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// Reads errno, so it has to come before another call can overwrite it.
std::string FailedCall(const char* call) { return std::string(call) + ": " + ErrnoWords(errno); }

// Close-on-exec: the programs we start get the terminal on 0, 1 and 2 only.
File OpenDuplicate(int fd, const char* mode) {
  const int copy = fcntl(fd, F_DUPFD_CLOEXEC, 0);
  if (copy < 0) return nullptr;
  std::FILE* file = fdopen(copy, mode);
  // fdopen takes over the descriptor only when it succeeds; after a failure the copy is still ours
  // to close.
  if (file == nullptr) close(copy);
  return File(file);
}

}  // namespace

// Members in the order they are set up; they go in reverse, so the signal
// handlers stay until curses is gone.
struct Terminal::Session {
  std::unique_ptr<SignalRestore> signals = std::make_unique<SignalRestore>();
  File output;
  File input;
  std::unique_ptr<CursesScreen> screen;
  std::unique_ptr<TerminalDisplay> display;
  std::unique_ptr<TerminalKeyboard> keyboard;
  // Both RestoreBytes and the destructor read this, so Open sets it before arming the guard.
  HandoverScreen atEnd = HandoverScreen::Shell;

  std::string RestoreBytes() const;
  void LeaveCursorStyle() const;
};

// What endwin would send, for the signal handler, which cannot call it: plain
// colours and cursor, keypad off, and out of the alternate screen (or, on a
// terminal without one, to the bottom line).
std::string Terminal::Session::RestoreBytes() const {
  std::string bytes = TerminfoString("sgr0") + TerminfoString("op");
  if (!screen->cursorStyleCapability().empty()) bytes += screen->cursorResetCapability();
  bytes += TerminfoString("cnorm") + TerminfoString("rmkx");
  const std::string leaveAlternate = TerminfoString("rmcup");
  const std::string move = TerminfoString("cup");
  if (atEnd == HandoverScreen::Kept) return bytes;
  if (!leaveAlternate.empty()) {
    bytes += leaveAlternate;
  } else if (!move.empty()) {
    // cup counts rows from 0: with LINES at 25 this goes to row 24, column 0.
    bytes += tiparm(move.c_str(), LINES - 1, 0);
  }
  return bytes;
}

void Terminal::Session::LeaveCursorStyle() const {
  // Both callers do this before they leave curses mode.
  if (display->changedCursorStyle()) screen->Send(screen->cursorResetCapability());
}

Terminal::Opening Terminal::Open(const EndRequest& endRequest) {
  std::setlocale(LC_CTYPE, "");
  const char* type = std::getenv("TERM");
  const char* kept = std::getenv(kKeptScreenVariable);
  // Exactly "1" counts; unset, empty or "0" all mean the shell's screen.
  const bool keep = kept != nullptr && std::string_view(kept) == "1";
  // A null pointer cannot become a std::string; the empty type is refused below with its own
  // message.
  return Open(endRequest, STDIN_FILENO, STDOUT_FILENO, type == nullptr ? "" : type,
              keep ? HandoverScreen::Kept : HandoverScreen::Shell);
}

Terminal::Opening Terminal::Open(const EndRequest& endRequest, int inputFd, int outputFd, const std::string& terminalType,
                                 HandoverScreen atEnd) {
  // Comes before the Session, which creates a SignalRestore of its own.
  if (SignalRestore::Exists()) return {nullptr, "el terminal ya está abierto"};
  if (!isatty(inputFd) || !isatty(outputFd)) return {nullptr, "la entrada o la salida estándar no es un terminal"};
  if (terminalType.empty()) return {nullptr, "la variable TERM no indica el tipo de terminal"};
  termios shellModes{};
  // Read before curses changes the modes, so these are the shell's.
  if (tcgetattr(outputFd, &shellModes) != 0) return {nullptr, FailedCall("tcgetattr")};

  // From here on, an early return destroys the Session and whatever it has opened so far.
  auto session = std::make_unique<Session>();
  session->atEnd = atEnd;
  session->output = OpenDuplicate(outputFd, "w");
  session->input = OpenDuplicate(inputFd, "r");
  if (!session->output || !session->input) return {nullptr, FailedCall("dup")};
  // The window's own size counts, not LINES and COLUMNS a shell may export.
  use_tioctl(TRUE);
  auto opening = CursesScreen::Open(terminalType, session->output.get(), session->input.get());
  if (!opening.screen) return {nullptr, opening.error};
  session->screen = std::move(opening.screen);
  // RestoreBytes asks the screen for its capabilities, so arming waits until the screen is open.
  session->signals->Arm(fileno(session->output.get()), shellModes, session->RestoreBytes());
  session->signals->TurnEndSignalsIntoRequests();

  const CursesScreen& screen = *session->screen;
  session->display = std::make_unique<TerminalDisplay>(screen, GlyphSetOfLocale());
  // The display stays at its heap address when the Session moves into the Terminal, and the
  // keyboard is destroyed before it, so the callbacks' pointer holds.
  TerminalDisplay* const display = session->display.get();
  session->keyboard = std::make_unique<TerminalKeyboard>(
      screen, endRequest, [display] { display->Repaint(); }, [display] { return display->showsNotice(); });
  return {std::unique_ptr<Terminal>(new Terminal(std::move(session))), {}};
}

Terminal::Terminal(std::unique_ptr<Session> session) : session_(std::move(session)) {}

Terminal::~Terminal() {
  if (!session_->signals->ClaimRestore()) return;
  session_->LeaveCursorStyle();
  session_->screen->End(session_->atEnd == HandoverScreen::Shell);
}

Display& Terminal::display() { return *session_->display; }
Keyboard& Terminal::keyboard() { return *session_->keyboard; }
bool Terminal::hasColour() const { return session_->screen->colourMode() != ColourMode::Monochrome; }

void Terminal::Suspend(HandoverScreen screen) {
  session_->LeaveCursorStyle();
  // Saves the program's modes for reset_prog_mode in Resume, so it must precede the switch to the
  // shell's modes.
  def_prog_mode();
  EndCursesMode(screen == HandoverScreen::Shell);
  session_->signals->SetHandedOver(true, screen == HandoverScreen::Kept);
}

void Terminal::Resume() {
  // The guard takes the terminal back first, so a signal during the next steps finds it ours to
  // restore.
  session_->signals->SetHandedOver(false);
  reset_prog_mode();
  session_->display->Repaint();
}

}  // namespace lexorva
