// The progress line of a download.

#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <string>

#include "download/download_progress.h"

namespace lexorva {
namespace {

using std::chrono::seconds;

TEST(DownloadProgress, ShowsWhereItIsWithABarAndTheTimeLeft) {
  EXPECT_EQ(ProgressLine(0, 4, "LO 13/1985 Código Penal Militar", seconds(0), 80),
            "Descargando 1/4 · LO 13/1985 Código Penal Militar… [░░░░░░░░░░░░░░░░░░░░]");
  // Width 79 less 54 fixed characters leaves 25 for the label, which ends at the "M" of "Militar".
  EXPECT_EQ(ProgressLine(2, 4, "LO 13/1985 Código Penal Militar", seconds(30), 80),
            "Descargando 3/4 · LO 13/1985 Código Penal M… [██████████░░░░░░░░░░] quedan 30 s")
      << "79 columns: the label is cut, never a character in two";
  EXPECT_EQ(ProgressLine(2, 4, "Código", seconds(30), 59), "Descargando 3/4 · Códi… [██████████░░░░░░░░░░] quedan 30 s");
}

TEST(DownloadProgress, TellsTheTimeLeftInSecondsMinutesOrHours) {
  EXPECT_EQ(TimeLeft(0, 10, seconds(5)), "");
  EXPECT_EQ(TimeLeft(10, 10, seconds(5)), "");
  // One took 5 s, so the nine that remain take 45 s.
  EXPECT_EQ(TimeLeft(1, 10, seconds(5)), "quedan 45 s");
  EXPECT_EQ(TimeLeft(1, 571, seconds(1)), "quedan 9 min 30 s");
  // 570 left at 10 s each are 5700 s: one hour and 95 % 60 = 35 minutes, the seconds dropped.
  EXPECT_EQ(TimeLeft(1, 571, seconds(10)), "quedan 1 h 35 min");
}

// The same calls go to both outputs: the pipe keeps only what Outcome wrote, the terminal only
// what Begin and End wrote. The last "\r\x1b[K" expected is End's.
TEST(DownloadProgress, OnAPipeWritesOneLineAProvision) {
  std::ostringstream pipe, terminal;
  DownloadProgress onPipe(pipe, false, 80, 2);
  onPipe.Begin(0, "LO 13/1985");
  onPipe.Outcome("10.1: escrito");
  onPipe.End();
  EXPECT_EQ(pipe.str(), "10.1: escrito\n");
  DownloadProgress onTerminal(terminal, true, 80, 2);
  onTerminal.Begin(0, "LO 13/1985");
  onTerminal.Outcome("10.1: escrito");
  onTerminal.End();
  EXPECT_EQ(terminal.str(), "\rDescargando 1/2 · LO 13/1985… [░░░░░░░░░░░░░░░░░░░░]\x1b[K\r\x1b[K");
}

}  // namespace
}  // namespace lexorva
