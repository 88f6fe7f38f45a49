/*
 * Checks the failure log against real files in a temporary folder: where it is put, which folders
 * are made for it, how its lines look, how it rotates, and what happens when something else holds
 * its name. The fixture supplies the paths; tests write through FileFailureLog, or through
 * PrepareSignalRecord and then RecordEndingSignal, and read lines and modes back from disk. The
 * signal functions are called directly, so no signal is raised. The prepared path and the log in
 * use outlast the calls that set them, so the tests put them back when done.
 */
#include "platform/signals/failure_log.h"
#include "tests/support/read_file.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>

#include <sys/stat.h>
#include <unistd.h>

namespace lexorva {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives no lines, so a size check covers a missing log as well.
std::vector<std::string> Lines(const fs::path& path) {
  std::ifstream file(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(file, line);) lines.push_back(line);
  return lines;
}

// Follows symbolic links. When stat fails the result is 01000, a bit outside the 0777 mask, so it
// can equal no real mode and the comparison fails visibly.
unsigned Mode(const fs::path& path) {
  struct stat status{};
  return ::stat(path.c_str(), &status) == 0 ? status.st_mode & 0777 : 01000;
}

// The members initialise in the order they are declared, each from the one before, so that order
// must stay. The log sits two folders down, which lets tests see both being made.
class FailureLogFolder : public ::testing::Test {
 protected:
  const testing::TempFolder folder_{"lexorva-log"};
  const fs::path dir_ = folder_.path();
  const fs::path log_ = dir_ / "state" / "lexorva" / "lexorva.log";
};

TEST(FailureLogPath, TheStateFolderOrItsDefaultUnderHome) {
  struct Case {
    const char* stateHome;
    const char* home;
    const char* path;
  };
  const Case cases[] = {
      {"/var/estado", "/home/ana", "/var/estado/lexorva/lexorva.log"},
      {"/var/estado/", "/home/ana", "/var/estado/lexorva/lexorva.log"},
      {nullptr, "/home/ana", "/home/ana/.local/state/lexorva/lexorva.log"},
      {"", "/home/ana/", "/home/ana/.local/state/lexorva/lexorva.log"},
      {"relativo", "/home/ana", "/home/ana/.local/state/lexorva/lexorva.log"},  // only an absolute one counts
  };
  for (const Case& c : cases) EXPECT_EQ(FailureLogPath(c.stateHome, c.home), c.path) << (c.stateHome ? c.stateHome : "(unset)");
}

// The log's folders are made below the home, never the home itself: a home
// that is missing stays missing, from the log and from a signal handler.
TEST_F(FailureLogFolder, AMissingHomeFolderIsNeverMade) {
  const fs::path home = dir_ / "ana";
  const std::string path = FailureLogPath(nullptr, home.string());
  // Only the home is missing now, so a lost line can be put down to the home and not to the folder
  // above it.
  fs::create_directories(dir_);
  FileFailureLog(path, kFailureLogLimit, FailureLogBase(nullptr, home.string())).Append("se pierde");
  PrepareSignalRecord(path, FailureLogBase(nullptr, home.string()));
  RecordEndingSignal(15);
  // Takes the place of the path prepared above, which would otherwise stay set for later tests.
  PrepareSignalRecord("");
  EXPECT_FALSE(fs::exists(home));
  fs::create_directory(home);
  FileFailureLog(path, kFailureLogLimit, FailureLogBase(nullptr, home.string())).Append("se escribe");
  // Exactly one line also shows that the two earlier records were lost, not kept back and written
  // later.
  EXPECT_EQ(Lines(path).size(), 1u) << "below a home that is there, the folders are made";
  // $XDG_STATE_HOME gets the folders it lacks, as .local/state does...
  const std::string state = (dir_ / "falta" / "estado").string();
  FileFailureLog(FailureLogPath(state.c_str(), home.string()), kFailureLogLimit,
                 FailureLogBase(state.c_str(), home.string()))
      .Append("se escribe");
  EXPECT_EQ(Lines(dir_ / "falta" / "estado" / "lexorva" / "lexorva.log").size(), 1u);
  EXPECT_EQ(Mode(dir_ / "falta"), 0700u);
  // ...but one under a missing home does not make the home.
  const fs::path gone = dir_ / "ida";
  // The state folder lies under the missing home, so the base is that home and nothing below it
  // can be made.
  const std::string underGone = (gone / ".estado").string();
  FileFailureLog(FailureLogPath(underGone.c_str(), gone.string()), kFailureLogLimit,
                 FailureLogBase(underGone.c_str(), gone.string()))
      .Append("se pierde");
  EXPECT_FALSE(fs::exists(gone));
  EXPECT_EQ(FailureLogBase("/var/estado/", "/home/ana"), "/");
  EXPECT_EQ(FailureLogBase("/home/ana/.estado", "/home/ana/"), "/home/ana");
  // The names share their first letters, but /home/anabel is not below /home/ana: the match has to
  // end at a folder boundary.
  EXPECT_EQ(FailureLogBase("/home/anabel/.estado", "/home/ana"), "/");
  EXPECT_EQ(FailureLogBase("relativo", "/home/ana"), "/home/ana");
}

TEST_F(FailureLogFolder, OneLineForEachFailureWithTheLocalTime) {
  FileFailureLog log(log_.string());
  log.Append("no se puede crear el informe: /home/ana/resulta.log: no queda espacio en el disco");
  // The carriage return, the line feed and the tab each become one '?', while the bytes of the
  // accented letter pass unchanged.
  log.Append("un nombre\r\ncon saltos\tde línea");
  const std::vector<std::string> lines = Lines(log_);
  ASSERT_EQ(lines.size(), 2u);
  const std::regex stamp(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d )");
  EXPECT_TRUE(std::regex_search(lines[0], stamp, std::regex_constants::match_continuous)) << lines[0];
  // The time takes 19 characters and the space after it one, so the failure's text begins at 20.
  EXPECT_EQ(lines[0].substr(20), "no se puede crear el informe: /home/ana/resulta.log: no queda espacio en el disco");
  EXPECT_EQ(lines[1].substr(20), "un nombre??con saltos?de línea") << "a failure is always one line";
  EXPECT_EQ(Mode(log_), 0600u);
  EXPECT_EQ(Mode(log_.parent_path()), 0700u);
  EXPECT_EQ(Mode(log_.parent_path().parent_path()), 0700u);
}

TEST_F(FailureLogFolder, AtItsLimitTheLogMakesRoomReplacingTheOlderOne) {
  FileFailureLog log(log_.string(), 100);
  const std::string failure(50, 'a');  // 71 bytes a line with its time
  log.Append(failure);
  // 71 bytes are there and this line brings 72; 143 would pass the limit of 100, so the first line
  // moves to PATH.1 before this one is written.
  log.Append(failure + "b");
  EXPECT_EQ(Lines(log_).size(), 1u);
  ASSERT_EQ(Lines(log_.string() + ".1").size(), 1u);
  EXPECT_EQ(Lines(log_.string() + ".1")[0].substr(20), failure);
  log.Append(failure + "c");
  EXPECT_EQ(Lines(log_.string() + ".1")[0].substr(20), failure + "b") << "only one older log is kept";
  EXPECT_EQ(Lines(log_)[0].substr(20), failure + "c");
  EXPECT_FALSE(fs::exists(log_.string() + ".2"));
}

TEST_F(FailureLogFolder, ALogThatCannotBeWrittenIsNoReasonToStop) {
  fs::create_directories(dir_);
  // The temporary stream closes at the end of the statement, leaving an ordinary file that no
  // folder can be made under.
  std::ofstream(dir_ / "state") << "a file where the state folder should be";
  FileFailureLog blocked(log_.string());
  blocked.Append("se pierde");
  EXPECT_FALSE(fs::exists(log_));
  fs::remove(dir_ / "state");
  fs::create_directories(log_.parent_path());
  ASSERT_EQ(::mkfifo(log_.c_str(), 0600), 0);
  FileFailureLog fifo(log_.string());
  // Opening a FIFO for writing normally waits for a reader, so a blocking open would hang the test
  // here.
  fifo.Append("no espera a nadie");  // a FIFO without a reader: the line is lost at once
  EXPECT_TRUE(fs::is_fifo(log_));
}

// A log that is not the program's own alone (a second name elsewhere, a
// symbolic link, another user's file) is never written: its name is let go of
// and a new log begun, also from a signal handler.
TEST_F(FailureLogFolder, ALogWithAnotherNameOrOwnerIsSetAsideAndANewOneBegun) {
  struct Case {
    const char* what;
    void (*plant)(const fs::path& log, const fs::path& elsewhere);
  };
  const Case cases[] = {
      {"a hard link", [](const fs::path& log, const fs::path& elsewhere) { fs::create_hard_link(elsewhere, log); }},
      {"a symbolic link", [](const fs::path& log, const fs::path& elsewhere) { fs::create_symlink(elsewhere, log); }},
      {"another user's file", [](const fs::path& log, const fs::path& elsewhere) {
         fs::copy_file(elsewhere, log);
         ASSERT_EQ(::chown(log.c_str(), 4242, 4242), 0);
       }},
  };
  std::string notTried;  // the rows this user cannot set up: the test then says it skipped them
  for (const Case& c : cases) {
    for (const bool fromSignal : {false, true}) {
      const std::string what = std::string(c.what) + (fromSignal ? ", from a signal handler" : "");
      if (std::string_view(c.what) == "another user's file" && ::geteuid() != 0) {  // only root can chown
        notTried += notTried.empty() ? what : "; " + what;
        continue;
      }
      fs::remove_all(dir_);
      fs::create_directories(log_.parent_path());
      const fs::path elsewhere = dir_ / "elsewhere";
      std::ofstream(elsewhere) << "someone else's\n";
      // Set explicitly so that the umask has no say, and different from the log's 0600, so that a
      // mode change made through the link would show.
      fs::permissions(elsewhere, fs::perms(0644));
      c.plant(log_, elsewhere);
      if (fromSignal) {
        PrepareSignalRecord(log_.string());
        RecordEndingSignal(15);
        PrepareSignalRecord("");
      } else {
        FileFailureLog(log_.string()).Append("se escribe aparte");
      }
      EXPECT_EQ(testing::ReadWholeFile(elsewhere), "someone else's\n") << what;
      EXPECT_EQ(Mode(elsewhere), 0644u) << what;
      struct stat status{};
      // Looks at the name itself, where stat would follow a symbolic link and report the file
      // elsewhere.
      EXPECT_EQ(::lstat(log_.c_str(), &status), 0) << what;
      EXPECT_TRUE(S_ISREG(status.st_mode)) << what;
      EXPECT_EQ(status.st_nlink, 1u) << what;
      EXPECT_EQ(status.st_uid, ::geteuid()) << what;
      EXPECT_EQ(Mode(log_), 0600u) << what;
      const std::vector<std::string> lines = Lines(log_);
      EXPECT_EQ(lines.size(), 1u) << what;
      // Leaves this row only, so the remaining ones still run and lines[0] is never read from an
      // empty list.
      if (lines.size() != 1) continue;
      EXPECT_TRUE(lines[0].ends_with(fromSignal ? " el programa termina por la señal 15" : " se escribe aparte"))
          << what;
    }
  }
  // Comes last, so the link rows have already been checked when the test reports itself skipped.
  if (!notTried.empty()) GTEST_SKIP() << "not root, so not tried: " << notTried;
}

// An empty folder there is removed; one with files in it stays, and the full
// log is let go of instead.
TEST_F(FailureLogFolder, AFolderInTheOlderLogsPlaceNeverStopsTheLog) {
  for (const bool withFiles : {false, true}) {
    fs::remove_all(dir_);
    FileFailureLog log(log_.string(), 100);
    const std::string failure(50, 'a');  // 71 bytes a line with its time
    fs::create_directories(log_.string() + ".1");
    if (withFiles) std::ofstream(log_.string() + ".1/kept") << "kept";
    log.Append(failure);
    // An empty folder gives way and PATH.1 becomes the log holding the first line; a filled one
    // cannot be replaced, so that line is dropped. Either way the log then holds this line alone.
    log.Append(failure + "b");
    log.Append(failure + "c");
    const std::vector<std::string> lines = Lines(log_);
    ASSERT_EQ(lines.size(), 1u) << withFiles;
    EXPECT_EQ(lines[0].substr(20), failure + "c") << "the log goes on past its limit; " << withFiles;
    EXPECT_EQ(fs::is_directory(log_.string() + ".1"), withFiles);
    if (!withFiles) {
      EXPECT_EQ(Lines(log_.string() + ".1")[0].substr(20), failure + "b");
    }
  }
}

std::string LocalTimeText(std::time_t when) {
  std::tm local{};
  ::localtime_r(&when, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  return text;
}

// Three hours and a half east of UTC, so that a time in UTC would show.
class InTimeZone {
 public:
  // The old value is copied because setenv may invalidate what getenv returned, and the optional
  // tells an unset TZ from an empty one. In this notation the sign is reversed: -3:30 lies east of
  // UTC.
  InTimeZone() : saved_(std::getenv("TZ") ? std::optional<std::string>(std::getenv("TZ")) : std::nullopt) {
    ::setenv("TZ", "<+0330>-3:30", 1);
    ::tzset();
  }
  ~InTimeZone() {
    if (saved_) {
      ::setenv("TZ", saved_->c_str(), 1);
    } else {
      ::unsetenv("TZ");
    }
    ::tzset();
  }

 private:
  std::optional<std::string> saved_;
};

TEST_F(FailureLogFolder, ASignalHandlerRecordsTheSignalWithTheLocalTime) {
  // Must come before the preparation, which takes the offset from UTC, and must live until
  // LocalTimeText has been called.
  const InTimeZone zone;
  PrepareSignalRecord(log_.string());
  const std::time_t before = std::time(nullptr);
  RecordEndingSignal(10);
  const std::time_t after = std::time(nullptr);
  const std::vector<std::string> lines = Lines(log_);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].substr(19), " el programa termina por la señal 10");
  // The clock may move to the next second during the call, so the time on either side is accepted.
  EXPECT_TRUE(lines[0].substr(0, 19) == LocalTimeText(before) || lines[0].substr(0, 19) == LocalTimeText(after))
      << lines[0];
  EXPECT_EQ(Mode(log_), 0600u);
  PrepareSignalRecord("");
}

TEST(RecordFailure, GoesToTheLogInUseAndNowhereWithout) {
  MemoryFailureLog outer;
  RecordFailure("antes");  // no log yet: nothing, and no crash
  {
    const FailureLogInUse useOuter(outer);
    MemoryFailureLog inner;
    {
      // Declared after the log it uses, so it is destroyed first and gives back the outer log
      // while the inner one still exists.
      const FailureLogInUse useInner(inner);
      RecordFailure("dentro");
    }
    RecordFailure("fuera");
    EXPECT_EQ(inner.lines, std::vector<std::string>{"dentro"});
  }
  RecordFailure("después");
  EXPECT_EQ(outer.lines, std::vector<std::string>{"fuera"});
}

}  // namespace
}  // namespace lexorva
