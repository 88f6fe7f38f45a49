#pragma once
// What a download shows while it runs: on a terminal one line that is
// rewritten in place ("Descargando 123/571 · LO 10/1995 Código Penal…", a bar
// and the time left); on a pipe or a file one line for each provision.

#include <chrono>
#include <cstddef>
#include <iosfwd>
#include <string>

namespace lexorva {

// The terminal's line for provision `index` (from 0) of `total`, `elapsed`
// after the first began, at most `columns` - 1 characters wide (UTF-8).
std::string ProgressLine(std::size_t index, std::size_t total, const std::string& label,
                         std::chrono::steady_clock::duration elapsed, int columns);

// "quedan 3 min 05 s": the time left once `done` of `total` took `elapsed`;
// empty before the first is done.
std::string TimeLeft(std::size_t done, std::size_t total, std::chrono::steady_clock::duration elapsed);

class DownloadProgress {
 public:
  DownloadProgress(std::ostream& out, bool terminal, int columns, std::size_t total);
  // Provision `index` begins: the terminal's line shows it.
  void Begin(std::size_t index, const std::string& label);
  // What became of it: a line of its own on a pipe; nothing on a terminal,
  // where the summary says it.
  void Outcome(const std::string& line);
  // The terminal's line is cleared for the summary.
  void End();

 private:
  std::ostream& out_;
  bool terminal_;
  int columns_;
  std::size_t total_;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  bool shown_ = false;
};

}  // namespace lexorva
