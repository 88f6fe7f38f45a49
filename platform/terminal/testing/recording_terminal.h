#pragma once
// For tests: a curses screen of a known terminal type whose output goes into
// a temporary file, read back with TakeOutput, and whose keys come from a
// pipe. No real terminal is involved.

#include <csignal>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include <curses.h>

#include "platform/terminal/curses_screen.h"

namespace lexorva::testing {

// The text in terminal output once its escape sequences are taken out.
std::string PrintedText(std::string_view output);

// Where the build compiled the terminal types of testdata/test_terminals.ti.
void UseTestTerminfo();

class RecordingTerminal {
 public:
  // `locale` is set for LC_CTYPE while the terminal lives ("C" is not UTF-8).
  explicit RecordingTerminal(const std::string& type, int lines = 25, int columns = 80,
                             const char* locale = "C.UTF-8");
  RecordingTerminal(const RecordingTerminal&) = delete;
  RecordingTerminal& operator=(const RecordingTerminal&) = delete;
  ~RecordingTerminal();

  CursesScreen& screen() { return *screen_; }

  // The bytes written to the terminal since the last call.
  std::string TakeOutput();
  // Makes the bytes arrive as typed input.
  void Type(std::string_view bytes) const;
  // Closes the input, as a terminal that went away.
  void HangUp();
  // Changes the size as a window manager would and queues KEY_RESIZE.
  void Resize(int lines, int columns) const;

  // What curses holds as shown in a cell of the terminal (0-based).
  struct ShownCell {
    char32_t glyph = 0;
    attr_t attributes = 0;
    int foreground = -1;  // the colour numbers of its pair
    int background = -1;
  };
  static ShownCell CellAt(int line, int column);

 private:
  std::string savedLocale_;
  // ncurses takes the signals it finds at their defaults; later tests expect
  // to find them so again.
  struct sigaction savedInterrupt_ {};
  struct sigaction savedTerminate_ {};
  std::FILE* output_ = nullptr;
  std::FILE* input_ = nullptr;
  int inputWriter_ = -1;
  long readOffset_ = 0;
  std::unique_ptr<CursesScreen> screen_;
};

}  // namespace lexorva::testing
