/*
 * Runs a curses screen between a pipe and an unlinked temporary file. The constructor saves the
 * locale and signal actions, fixes the size through the environment and only then opens the
 * screen; the destructor undoes this after the screen is gone. Typed bytes enter at the pipe's
 * write end, and output is read back from the file at an offset kept between calls.
 */
#include "platform/terminal/testing/recording_terminal.h"

#include <fcntl.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace lexorva::testing {

namespace {

// A file that goes when it is closed, under $TMPDIR: tmpfile(3) takes /tmp
// whatever TMPDIR says.
std::FILE* UnnamedTemporaryFile() {
  std::string pattern = (std::filesystem::temp_directory_path() / "lexorva-terminal-XXXXXX").string();
  // mkstemp writes the real name over the X's, so unlink below gets the name of the file just
  // made.
  const int fd = mkstemp(pattern.data());
  if (fd < 0) return nullptr;
  unlink(pattern.c_str());
  return fdopen(fd, "w+");
}

}  // namespace

std::string PrintedText(std::string_view output) {
  std::string text;
  for (std::size_t pos = 0; pos < output.size(); ++pos) {
    if (output[pos] != '\x1b') {
      text.push_back(output[pos]);
    } else if (pos + 1 < output.size() && output[pos + 1] == '[') {
      // In "\x1b[4mL" this lands on '4', the loop stops at the final byte 'm', and the for's own
      // step moves on to 'L'.
      pos += 2;
      while (pos < output.size() && (output[pos] < 0x40 || output[pos] > 0x7E)) ++pos;
    } else {
      pos += 2;  // ESC ( B and the other two-byte sequences curses sends
    }
  }
  return text;
}

void UseTestTerminfo() { setenv("TERMINFO", LEXORVA_TEST_TERMINFO, 1); }

RecordingTerminal::RecordingTerminal(const std::string& type, int lines, int columns, const char* locale)
    : savedLocale_(std::setlocale(LC_CTYPE, nullptr)) {
  // With no new action given, sigaction only reads the current one; this has to come before curses
  // starts.
  sigaction(SIGINT, nullptr, &savedInterrupt_);
  sigaction(SIGTERM, nullptr, &savedTerminate_);
  UseTestTerminfo();
  if (std::setlocale(LC_CTYPE, locale) == nullptr) throw std::runtime_error("no locale " + std::string(locale));
  // The output is a file, so the size comes from these.
  use_tioctl(FALSE);
  setenv("LINES", std::to_string(lines).c_str(), 1);
  setenv("COLUMNS", std::to_string(columns).c_str(), 1);
  output_ = UnnamedTemporaryFile();
  int pipeEnds[2];
  if (output_ == nullptr || pipe(pipeEnds) != 0) throw std::runtime_error("no temporary file or pipe");
  input_ = fdopen(pipeEnds[0], "r");
  inputWriter_ = pipeEnds[1];
  auto opening = CursesScreen::Open(type, output_, input_);
  if (!opening.screen) throw std::runtime_error(opening.error);
  screen_ = std::move(opening.screen);
  // Curses passes typed bytes on whole where the terminal's modes say it has
  // eight bits (CS8, as every terminal now); a pipe has no modes to say so.
  meta(screen_->inputWindow(), TRUE);
}

RecordingTerminal::~RecordingTerminal() {
  // The screen goes first, while the streams it was opened on are still open.
  screen_.reset();
  if (inputWriter_ >= 0) close(inputWriter_);
  std::fclose(input_);
  std::fclose(output_);
  unsetenv("LINES");
  unsetenv("COLUMNS");
  std::setlocale(LC_CTYPE, savedLocale_.c_str());
  sigaction(SIGINT, &savedInterrupt_, nullptr);
  sigaction(SIGTERM, &savedTerminate_, nullptr);
}

std::string RecordingTerminal::TakeOutput() {
  std::fflush(output_);
  std::string bytes;
  char chunk[4096];
  for (;;) {
    // pread leaves the file position alone, so curses goes on writing at the end while readOffset_
    // marks what was already taken.
    const ssize_t got = pread(fileno(output_), chunk, sizeof chunk, readOffset_);
    if (got <= 0) break;
    bytes.append(chunk, static_cast<std::size_t>(got));
    readOffset_ += got;
  }
  return bytes;
}

void RecordingTerminal::Type(std::string_view bytes) const {
  if (write(inputWriter_, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
    throw std::runtime_error("typing into the pipe failed");
  }
}

void RecordingTerminal::HangUp() {
  close(inputWriter_);
  // Tells the destructor that the descriptor is already closed.
  inputWriter_ = -1;
}

void RecordingTerminal::Resize(int lines, int columns) const {
  // resize_term changes curses' sizes but queues no key, hence the ungetch.
  resize_term(lines, columns);
  ungetch(KEY_RESIZE);
}

RecordingTerminal::ShownCell RecordingTerminal::CellAt(int line, int column) {
  cchar_t cell;
  mvwin_wch(curscr, line, column, &cell);
  wchar_t text[CCHARW_MAX + 1] = {};
  ShownCell shown;
  short unusedPair = 0;
  int pair = 0;
  // The pair comes back through the int, an ncurses extension, as a short cannot hold high pair
  // numbers.
  getcchar(&cell, text, &shown.attributes, &unusedPair, &pair);
  shown.glyph = static_cast<char32_t>(text[0]);
  extended_pair_content(pair, &shown.foreground, &shown.background);
  // The colour pair is reported separately, so its bits are taken out of the attributes.
  shown.attributes &= ~A_COLOR;
  return shown;
}

}  // namespace lexorva::testing
