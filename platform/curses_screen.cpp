#include "platform/curses_screen.h"

#include <term.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace lexorva {

namespace {

constexpr int kEscapeDelayMilliseconds = 25;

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

// Asked apart from newterm, which keeps the screen it prepared when it fails.
bool TerminfoKnows(const std::string& terminalType, int outputFd) {
  TERMINAL* const previous = cur_term;
  int status = 0;
  if (setupterm(terminalType.c_str(), outputFd, &status) != OK) return false;
  del_curterm(set_curterm(previous));
  return true;
}

}  // namespace

CursesScreen::Opening CursesScreen::Open(const std::string& terminalType, std::FILE* output, std::FILE* input) {
  const std::string unknown = "el tipo de terminal \"" + terminalType + "\" no figura en terminfo";
  if (!TerminfoKnows(terminalType, fileno(output))) return {nullptr, unknown};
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
  intrflush(stdscr, FALSE);
  leaveok(stdscr, TRUE);
  set_escdelay(kEscapeDelayMilliseconds);
  // A frame is always drawn to its end, even with keys waiting.
  typeahead(-1);
  curs_set(0);
  input_ = newpad(1, 1);
  keypad(input_, TRUE);
  DefineCommonHomeAndEnd();
  colourMode_ = StartColours();
  pairLimit_ = colourMode_ == ColourMode::Monochrome ? 0 : COLOR_PAIRS;
  setCursorStyle_ = TerminfoString("Ss");
  resetCursorStyle_ = TerminfoString("Se");
}

// Home and End as terminals and tmux really send them; some terminfo entries
// lack them, and the keys would arrive as ESC followed by their letters.
void CursesScreen::DefineCommonHomeAndEnd() {
  const std::pair<const char*, int> kSequences[] = {
      {"\033[1~", KEY_HOME}, {"\033[7~", KEY_HOME}, {"\033[H", KEY_HOME}, {"\033OH", KEY_HOME},
      {"\033[4~", KEY_END},  {"\033[8~", KEY_END},  {"\033[F", KEY_END},  {"\033OF", KEY_END},
  };
  for (const auto& [sequence, key] : kSequences) {
    if (key_defined(sequence) == 0) define_key(sequence, key);
  }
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

void CursesScreen::End() {
  if (ended_) return;
  ended_ = true;
  set_term(screen_);
  endwin();
}

CursesScreen::~CursesScreen() {
  End();
  if (input_ != nullptr) delwin(input_);
  delscreen(screen_);
}

}  // namespace lexorva
