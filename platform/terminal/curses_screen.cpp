#include "platform/terminal/curses_screen.h"

#include <term.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string_view>
#include <utility>

#include "platform/terminal/key_decoding.h"

namespace lexorva {

namespace {

bool HasDirectColour() {
  // terminfo spells RGB as a flag, a number or a string.
  if (tigetflag("RGB") > 0 || tigetnum("RGB") > 0) return true;
  return !TerminfoString("RGB").empty();
}

// Starts colour where the terminal has it and says how colours are shown.
ColourMode StartColours() {
  if (!has_colors() || start_color() == ERR || COLOR_PAIRS < 2) return ColourMode::Monochrome;
  // Pair 0, for the notice and the margins of a large terminal, keeps the
  // terminal's own colours.
  use_default_colors();
  if (COLORS > 256 && HasDirectColour()) return ColourMode::DirectRgb;
  if (COLORS >= 256) return ColourMode::Indexed256;
  if (COLORS >= 16) return ColourMode::Ansi16;
  if (COLORS >= 8) return ColourMode::Ansi8;
  return ColourMode::Monochrome;
}

}  // namespace

std::string TerminfoString(const char* name) {
  const char* value = tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return {};
  return value;
}

namespace {

enum class TypeCheck { Unknown, NoCursorAddressing, Usable };

// Asked apart from newterm, which keeps the screen it prepared when it fails.
// A type without cursor addressing (dumb, a printing terminal) is known but
// of no use: the screen would come out as one line at the bottom.
TypeCheck CheckTerminalType(const std::string& terminalType, int outputFd) {
  TERMINAL* const previous = cur_term;
  int status = 0;
  if (setupterm(terminalType.c_str(), outputFd, &status) != OK) return TypeCheck::Unknown;
  const bool addressable = !TerminfoString("cup").empty();
  del_curterm(set_curterm(previous));
  return addressable ? TypeCheck::Usable : TypeCheck::NoCursorAddressing;
}

// The type as the message shows it: TERM goes to the user's terminal on
// stderr, so its control bytes must not, nor a name of any length.
std::string ShownType(const std::string& terminalType) {
  constexpr std::size_t kLongest = 40;
  std::string shown;
  for (const char c : terminalType.substr(0, kLongest)) shown += c >= ' ' && c <= '~' ? c : '?';
  return terminalType.size() > kLongest ? shown + "..." : shown;
}

}  // namespace

CursesScreen::Opening CursesScreen::Open(const std::string& terminalType, std::FILE* output, std::FILE* input) {
  const std::string type = "el tipo de terminal \"" + ShownType(terminalType) + "\"";
  const std::string unknown = type + " no figura en terminfo";
  switch (CheckTerminalType(terminalType, fileno(output))) {
    case TypeCheck::Unknown: return {nullptr, unknown};
    case TypeCheck::NoCursorAddressing: return {nullptr, type + " no puede situar el cursor en la pantalla"};
    case TypeCheck::Usable: break;
  }
  SCREEN* screen = newterm(terminalType.c_str(), output, input);
  if (screen == nullptr) return {nullptr, unknown};
  std::unique_ptr<CursesScreen> opened(new CursesScreen(screen, output, input));
  opened->SetModes();
  return {std::move(opened), {}};
}

CursesScreen::CursesScreen(SCREEN* screen, std::FILE* output, std::FILE* input)
    : screen_(screen), outputFd_(fileno(output)), inputFd_(fileno(input)) {
  set_term(screen_);
}

void CursesScreen::SetModes() {
  cbreak();  // keeps ISIG: Ctrl-C stays SIGINT, which restores the terminal
  noecho();
  nonl();
  KeepFlowControlKeys();
  intrflush(stdscr, FALSE);
  leaveok(stdscr, TRUE);
  set_escdelay(EscapeDelayMilliseconds(std::getenv("ESCDELAY")));
  // A frame is always drawn to its end, even with keys waiting.
  typeahead(-1);
  curs_set(0);
  input_ = newpad(1, 1);
  keypad(input_, TRUE);
  DefineCommonKeySequences();
  LeaveSequencesToTheKeyboard();
  colourMode_ = StartColours();
  pairLimit_ = colourMode_ == ColourMode::Monochrome ? 0 : COLOR_PAIRS;
  setCursorStyle_ = TerminfoString("Ss");
  resetCursorStyle_ = TerminfoString("Se");
}

// Ctrl-S and Ctrl-Q are keys here, not XOFF and XON: a Ctrl-S typed by
// chance (or in a burst of keys) would otherwise freeze the screen, and then
// the program, until a Ctrl-Q that nobody knows to type. Curses is told the
// new modes are its program modes, so it keeps them across a suspend.
void CursesScreen::KeepFlowControlKeys() const {
  termios modes{};
  if (tcgetattr(outputFd_, &modes) != 0) return;
  modes.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF);
  if (tcsetattr(outputFd_, TCSANOW, &modes) == 0) def_prog_mode();
}

// The PC keys as terminals really send them, in both cursor modes: many
// terminfo entries name only one form (for Home and End often none, tmux's
// among them), and the key would arrive as ESC followed by its letters.
void CursesScreen::DefineCommonKeySequences() {
  const std::pair<const char*, int> kSequences[] = {
      {"\033[A", KEY_UP},    {"\033OA", KEY_UP},    {"\033[B", KEY_DOWN},  {"\033OB", KEY_DOWN},
      {"\033[C", KEY_RIGHT}, {"\033OC", KEY_RIGHT}, {"\033[D", KEY_LEFT},  {"\033OD", KEY_LEFT},
      {"\033[5~", KEY_PPAGE}, {"\033[6~", KEY_NPAGE}, {"\033[2~", KEY_IC},   {"\033[3~", KEY_DC},
      {"\033[1~", KEY_HOME}, {"\033[7~", KEY_HOME}, {"\033[H", KEY_HOME},  {"\033OH", KEY_HOME},
      {"\033[4~", KEY_END},  {"\033[8~", KEY_END},  {"\033[F", KEY_END},   {"\033OF", KEY_END},
  };
  for (const auto& [sequence, key] : kSequences) {
    if (key_defined(sequence) == 0) define_key(sequence, key);
  }
}

// The keypad's SS3 keys and the mouse reports are read by the keyboard
// itself: terminfo names the keypad's keys after their places, not after what
// a PC keypad gives, and a mouse report goes on after the part it names.
void CursesScreen::LeaveSequencesToTheKeyboard() {
  for (const char final : std::string_view("pqrstuvwxyMjklmnoX")) {
    const char sequence[] = {'\033', 'O', final, '\0'};
    define_key(sequence, 0);
  }
  const std::string mouse = TerminfoString("kmous");
  if (!mouse.empty()) define_key(mouse.c_str(), 0);
}

void CursesScreen::Send(const std::string& sequence) const {
  std::size_t sent = 0;
  while (sent < sequence.size()) {
    const ssize_t written = write(outputFd_, sequence.data() + sent, sequence.size() - sent);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    sent += static_cast<std::size_t>(written);
  }
}

void CursesScreen::End(bool leaveAlternateScreen) {
  if (ended_) return;
  ended_ = true;
  set_term(screen_);
  EndCursesMode(leaveAlternateScreen);
}

// endwin leaves the alternate screen with terminfo's rmcup, which curses
// reads from its own copy of the entry: the string itself is emptied for the
// while (it lies in the entry's writable string table).
void EndCursesMode(bool leaveAlternateScreen) {
  char* const leaveAlternate = tigetstr("rmcup");
  const bool emptied = !leaveAlternateScreen && leaveAlternate != nullptr &&
                       leaveAlternate != reinterpret_cast<char*>(-1) && *leaveAlternate != '\0';
  const char first = emptied ? *leaveAlternate : '\0';
  if (emptied) *leaveAlternate = '\0';
  endwin();
  if (emptied) *leaveAlternate = first;
}

CursesScreen::~CursesScreen() {
  End();
  if (input_ != nullptr) delwin(input_);
  delscreen(screen_);
}

}  // namespace lexorva
