#pragma once
// The framed report of a full-text search, "c:\resulta.log": a 16-line
// header, one line per provision found, and the total, the cancel line or
// the line of a search that failed. Code page 850, every line ended by CR LF.
// What is written is on disk at once, so a search that fails keeps it.

#include <memory>
#include <string>
#include <string_view>

#include "data/report_file.h"
#include "data/start_date.h"
#include "platform/system/files.h"
#include "search/search_state.h"

namespace lexorva {

// Held while a search writes the report; it stays on disk, empty.
inline constexpr char kReportLock[] = "c:\\resulta.lck";

struct ReportHeading {
  const StartDate& date;
  long millisecondsSinceMidnight;  // when the report is written
  int pack;
  const SearchStrings& words;
};

// hh:mm:ss on the 24-hour clock, rounded to the nearest second.
std::string TimeOfDayText(long millisecondsSinceMidnight);

class ResultReport {
 public:
  // Takes the report's lock, so that one search at a time writes it; the last
  // report stays as it is until WriteHeader. Throws RuntimeFailure when
  // another search holds the lock.
  explicit ResultReport(Files& files);

  // Deletes the last report, creates it anew and writes its header. Each
  // throws RuntimeFailure when the report cannot be created or written.
  void WriteHeader(const ReportHeading& heading);
  void WriteFound(std::string_view catalogueLine);
  void WriteTotal(int found);
  void WriteCancelled();
  // Mark the report of a search that did not finish: one the program was
  // asked to leave during (a signal, the terminal gone) as cancelled, one
  // that failed part way as interrupted by an error. A report that cannot
  // take even that line (a full disk) is deleted, so that nobody takes it
  // for a whole one. Before WriteHeader they leave the last report as it
  // was. Never throw.
  void WriteStopped() noexcept;
  void WriteInterrupted() noexcept;

 private:
  void WriteLine(std::string_view line);
  void WriteLastLines(std::string_view line) noexcept;

  Files& files_;
  std::unique_ptr<HeldLock> lock_;  // let go after the file is closed
  std::unique_ptr<OutputFile> file_;
};

}  // namespace lexorva
