#pragma once
// The terminal session: the curses screen on the program's terminal, the
// presenter and the keyboard on it. It restores the terminal exactly once,
// whichever way the program ends (normal exit, SIGINT, SIGTERM, SIGHUP, a
// fatal error; signal_restore.h says who owns which signal).

#include <memory>
#include <string>

#include "platform/signals/end_request.h"
#include "platform/system/handover.h"
#include "platform/terminal/display.h"
#include "platform/terminal/keyboard.h"

namespace lexorva {

class Terminal final : public TerminalHandover {
 public:
  struct Opening {
    std::unique_ptr<Terminal> terminal;
    std::string error;  // one line for stderr, when terminal is empty
  };

  // The program's terminal: standard input and output, $TERM, and the user's
  // locale for LC_CTYPE. Fails before anything is drawn when either stream is
  // not a terminal or terminfo does not know the terminal type. One at a time.
  // Where the program that started us kept the alternate screen for us
  // (kKeptScreenVariable), it is left on at the end. The keyboard answers
  // `endRequest`, which must outlive the terminal: the program's
  // SignalEndRequest, which this terminal's signal guard feeds.
  static Opening Open(const EndRequest& endRequest);
  // The same on other descriptors and a given type, in the current locale.
  static Opening Open(const EndRequest& endRequest, int inputFd, int outputFd, const std::string& terminalType,
                      HandoverScreen atEnd = HandoverScreen::Shell);

  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;
  // Restores the terminal, unless a signal already did.
  ~Terminal() override;

  // Frames shown here; a frame while the terminal is smaller than 80 x 25
  // shows a notice instead (keys typed meanwhile are dropped), and a resize
  // repaints the last frame.
  Display& display();
  Keyboard& keyboard();
  // False on a terminal without colours: the monochrome display.
  bool hasColour() const;

  void Suspend(HandoverScreen screen) override;
  void Resume() override;

 private:
  struct Session;
  explicit Terminal(std::unique_ptr<Session> session);
  std::unique_ptr<Session> session_;
};

}  // namespace lexorva
