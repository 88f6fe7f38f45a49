/*
 * Formats and writes the progress of a download. Begin builds a line from the index, the label and
 * the time since construction, and writes it over the previous one; it does so only on a terminal.
 * Outcome writes only when the output is not a terminal, so a caller can make the same calls for
 * both. End erases the line if Begin has drawn one since the last End.
 */
#include "download/download_progress.h"

#include <ostream>

namespace lexorva {

namespace {

constexpr std::size_t kBarCells = 20;

std::size_t Characters(const std::string& utf8) {
  std::size_t count = 0;
  // Continuation bytes in UTF-8 have the form 10xxxxxx, so counting the others counts code points:
  // "ó" is two bytes and adds one.
  for (const char c : utf8) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
  return count;
}

// The first `characters` characters of `utf8`, never half of one.
std::string Cut(const std::string& utf8, std::size_t characters) {
  std::size_t at = 0, count = 0;
  for (; at < utf8.size(); ++at) {
    if ((static_cast<unsigned char>(utf8[at]) & 0xC0) != 0x80 && count++ == characters) break;
  }
  return utf8.substr(0, at);
}

// Built by appending: GCC 12 at -O3 takes "0" + std::to_string(n) for an
// overlapping copy and, with warnings as errors, fails the build.
std::string TwoDigits(long long n) {
  std::string digits = std::to_string(n);
  if (n < 10) digits.insert(digits.begin(), '0');
  return digits;
}

}  // namespace

std::string TimeLeft(std::size_t done, std::size_t total, std::chrono::steady_clock::duration elapsed) {
  // Also keeps the division by `done` and the unsigned `total - done` below valid.
  if (done == 0 || done >= total) return {};
  const auto left = std::chrono::duration_cast<std::chrono::seconds>(elapsed * (total - done) / done).count();
  if (left < 60) return "quedan " + std::to_string(left) + " s";
  if (left < 3600) return "quedan " + std::to_string(left / 60) + " min " + TwoDigits(left % 60) + " s";
  return "quedan " + std::to_string(left / 3600) + " h " + TwoDigits(left / 60 % 60) + " min";
}

std::string ProgressLine(std::size_t index, std::size_t total, const std::string& label,
                         std::chrono::steady_clock::duration elapsed, int columns) {
  // Rounds down: index 2 of 4 fills 10 of 20 cells. A total of zero gives a full bar instead of a
  // division by zero.
  const std::size_t filled = total == 0 ? kBarCells : index * kBarCells / total;
  std::string bar = " [";
  for (std::size_t cell = 0; cell < kBarCells; ++cell) bar += cell < filled ? "█" : "░";
  bar += "]";
  const std::string left = TimeLeft(index, total, elapsed);
  if (!left.empty()) bar += " " + left;
  const std::string start = "Descargando " + std::to_string(index + 1) + "/" + std::to_string(total) + " · ";
  const std::size_t width = columns > 1 ? static_cast<std::size_t>(columns - 1) : 0;
  const std::size_t fixed = Characters(start) + Characters(bar) + 1;  // the ellipsis
  // With 59 columns, width is 58; a start of 18, a bar of 35 and the ellipsis leave 4 for the
  // label, so "Código" becomes "Códi".
  const std::size_t room = width > fixed ? width - fixed : 0;
  std::string line = start + Cut(label, room) + "…" + bar;
  // Still too long when the fixed parts alone exceed the width; then the end of the bar goes.
  return Characters(line) > width ? Cut(line, width) : line;
}

DownloadProgress::DownloadProgress(std::ostream& out, bool terminal, int columns, std::size_t total)
    : out_(out), terminal_(terminal), columns_(columns), total_(total) {}

void DownloadProgress::Begin(std::size_t index, const std::string& label) {
  if (!terminal_) return;
  // CR, the line, then erase what a longer line before it left.
  out_ << "\r" << ProgressLine(index, total_, label, std::chrono::steady_clock::now() - start_, columns_) << "\x1b[K"
       << std::flush;
  shown_ = true;
}

void DownloadProgress::Outcome(const std::string& line) {
  if (!terminal_) out_ << line << "\n" << std::flush;
}

void DownloadProgress::End() {
  if (shown_) out_ << "\r\x1b[K" << std::flush;
  shown_ = false;
}

}  // namespace lexorva
