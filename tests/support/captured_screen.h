#pragma once
// The end-to-end tests' screens in the golden files' readable form: what
// `tmux capture-pane -p -e` gives (each row's characters with the escape
// sequences of their colours) becomes "|"-fenced rows of characters, then the
// rows of attributes, two hex digits a cell, as golden_screen.h writes the
// video buffer. The terminal colours are read back as the VGA colours they
// show (xterm's 256 colours or direct colour, as the program sends them);
// only colour register 1 is the program's to change, so any other colour is
// that register, whose colour a line after the attributes names, with what
// bit 7 of the attributes shows (blinking, or a bright background).
//
// Cells written ".." are not compared: tmux leaves out the blanks at a row's
// end whatever their colour, and a mask hides what changes from run to run.
// "??" is a look the VGA has not: the terminal's default colours, a second
// colour of register 1, a style the program never sends.

#include <string>
#include <string_view>
#include <vector>

namespace lexorva::testing {

// Cells of a row that change from run to run (the day's date): each match of
// `pattern` (ECMAScript, on the row's UTF-8 text) is shown as "[name]" filled
// with "·" to its width, its attributes "..".
struct CaptureMask {
  std::string name;
  std::string pattern;
};

struct CaptureShape {
  int rows = 25;
  int columns = 80;
};

// The golden form of `capture`; rows and columns past the capture are
// blanks not compared, those beyond the shape are dropped.
std::string GoldenFormOfCapture(std::string_view capture, const std::vector<CaptureMask>& masks = {},
                                CaptureShape shape = {});

}  // namespace lexorva::testing
