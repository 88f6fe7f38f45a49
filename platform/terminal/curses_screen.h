#pragma once
// One ncurses screen on a pair of streams, in the modes the program works in:
// keys unbuffered and unechoed, Enter as CR, keypad sequences decoded (the
// rest of one waited for ESCDELAY, 100 ms unless the user sets it), colours
// started, cursor hidden. Tests open it on files.

#include <cstdio>
#include <memory>
#include <string>

#include <curses.h>

#include "platform/terminal/colours.h"

namespace lexorva {

class CursesScreen {
 public:
  struct Opening {
    std::unique_ptr<CursesScreen> screen;
    std::string error;  // one line, when screen is empty
  };

  // Nothing is written to `output` when the type is unknown. The streams must
  // outlive the screen.
  static Opening Open(const std::string& terminalType, std::FILE* output, std::FILE* input);

  CursesScreen(const CursesScreen&) = delete;
  CursesScreen& operator=(const CursesScreen&) = delete;
  // Leaves curses mode, unless End already did, and frees the screen.
  ~CursesScreen();

  // Leaves curses mode for good (endwin), once.
  void End(bool leaveAlternateScreen = true);

  ColourMode colourMode() const { return colourMode_; }
  int pairLimit() const { return pairLimit_; }
  // A 1 x 1 pad that keys are read through: a pad, so reading a key never
  // refreshes anything on the screen.
  WINDOW* inputWindow() const { return input_; }
  int inputFd() const { return inputFd_; }
  // Writes a terminfo string (one without padding) straight to the terminal.
  // Curses has sent all its output by the end of each update, so this stays
  // in order with the frames.
  void Send(const std::string& sequence) const;
  // The terminal's cursor-style strings (DECSCUSR), or empty.
  const std::string& cursorStyleCapability() const { return setCursorStyle_; }
  const std::string& cursorResetCapability() const { return resetCursorStyle_; }

 private:
  CursesScreen(SCREEN* screen, std::FILE* output, std::FILE* input);
  void SetModes();
  void KeepFlowControlKeys() const;
  static void DefineCommonKeySequences();
  static void LeaveSequencesToTheKeyboard();

  SCREEN* screen_;
  int outputFd_;
  int inputFd_;
  WINDOW* input_ = nullptr;
  ColourMode colourMode_ = ColourMode::Monochrome;
  int pairLimit_ = 0;
  std::string setCursorStyle_;
  std::string resetCursorStyle_;
  bool ended_ = false;
};

// endwin on the current screen; without leaving the alternate screen where
// another of our screens follows at once.
void EndCursesMode(bool leaveAlternateScreen);

// A terminfo string capability, or empty where the terminal lacks it.
std::string TerminfoString(const char* name);

}  // namespace lexorva
