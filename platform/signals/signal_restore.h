#pragma once
// Restoring the terminal when a signal ends the program. Who owns which signal:
//   every signal whose default action   this guard: restore, then die of the
//   ends the process (SIGINT, SIGTERM,  signal with its default action (an
//   SIGHUP, SIGQUIT, SIGUSR1, SIGALRM,  uncaught exception ends in SIGABRT);
//   SIGSEGV, SIGABRT, ..., and the
//   real-time signals)
//   SIGPIPE                             this guard: ignored, so that a write
//                                       to a closed pipe fails instead;
//   SIGTSTP, SIGWINCH                   ncurses: it suspends and resumes the
//                                       screen, and turns a resize into KEY_RESIZE;
//                                       but while a child holds the terminal
//                                       SIGTSTP has its default action (we stop
//                                       with the child and go on with it), as
//                                       ncurses would repaint our screen over
//                                       the child's when the job goes on;
//   SIGCHLD, SIGCONT, SIGURG, ...       nobody (defaults).
// Once the terminal is set up, SIGINT, SIGTERM and SIGHUP ask the program to
// end instead: the first is kept for the keyboard, which throws EndRequested
// at its next look, so that the program leaves through its exit sequence; a
// second one while it leaves ends it at once, as above.
//
// A signal whose disposition is not the default when the guard starts (ignored
// by nohup, caught by a sanitizer) is left as it is.
//
// A child program that is running when a signal other than a fault of our
// own (SIGSEGV, SIGABRT, ...) ends us gets the same signal first, and we wait (a little while at most)
// for it to end: left running, it would share the terminal with the shell,
// both reading the keys. (While we wait for a child SIGINT and SIGQUIT are
// ignored here, as system(3) does, so these come only from kill; a second
// SIGTERM or SIGHUP during the wait ends us at once.)
//
// In the handler only async-signal-safe calls run: bytes prepared beforehand
// (leave the alternate screen, reset colours, cursor and keypad) go out with
// write(2), as many as the terminal takes within a short wait, and the
// terminal modes saved before curses started are put back at once with
// tcsetattr. A terminal whose output is stalled when a request to end comes
// gets its modes back then, and the program's own output goes nowhere from
// then on, so that it can leave through its exit sequence instead of waiting
// in a frame for ever.

#include <sys/types.h>
#include <termios.h>

#include <string>

namespace lexorva {

class SignalRestore {
 public:
  // Installs the handlers; before newterm, so that ncurses leaves these
  // signals to us. Only one guard exists at a time.
  SignalRestore();
  SignalRestore(const SignalRestore&) = delete;
  SignalRestore& operator=(const SignalRestore&) = delete;
  // Puts the previous handlers back.
  ~SignalRestore();

  static bool Exists();

  // From now on a signal restores the terminal on `fd`.
  void Arm(int fd, const termios& shellModes, const std::string& restoreBytes);
  // While a child program holds the terminal a signal leaves it alone; once
  // a child that was lent the alternate screen (`screenKept`) has ended, a
  // signal still leaves that screen.
  void SetHandedOver(bool handedOver, bool screenKept = false);
  // From now on SIGINT, SIGTERM and SIGHUP ask the program to end.
  void TurnEndSignalsIntoRequests();
  // The signal that asked the program to end, or 0. What waits reads this
  // and the two below through a SignalEndRequest (end_request.h).
  static int EndRequest();
  // Readable once a signal asked the program to end; -1 without a guard.
  static int EndRequestFd();

  // Takes the one restore for the normal way out; false when a signal has
  // already done it.
  bool ClaimRestore();

  // The child program now running, or 0 for none. Kept whether or not a
  // guard exists; only a guard's handlers use it.
  static void SetRunningChild(pid_t child);

 private:
  static void CloseRestoreDescriptors();
};

}  // namespace lexorva
