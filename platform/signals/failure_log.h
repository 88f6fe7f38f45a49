#pragma once
// The record of the causes the screen keeps silent about: every run-time
// failure, every printer failure and every signal that ends the program is
// one line of the failure log, with the local time. Writing it is never a
// reason to stop: a log that cannot be written loses the line, nothing else.
// Not for signal handlers: record once the signal has become an event.

#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace lexorva {

inline constexpr std::size_t kFailureLogLimit = 1 << 20;

class FailureLog {
 public:
  virtual ~FailureLog() = default;
  // One failure, without the time; a control byte in it is shown as '?'.
  virtual void Append(std::string_view failure) noexcept = 0;
};

// $XDG_STATE_HOME/lexorva/lexorva.log when that is an absolute path, else
// HOME/.local/state/lexorva/lexorva.log.
std::string FailureLogPath(const char* stateHome, std::string_view home);
// The folder below which the log's missing folders may be made: the home
// folder (never made itself) when the log is under it, else the root, so that
// a $XDG_STATE_HOME whose folders are not there yet gets them as the home's
// .local/state does.
std::string FailureLogBase(const char* stateHome, std::string_view home);

// The log on disk: lines of "YYYY-MM-DD hh:mm:ss failure", appended, the file
// mode 0600 and its folders below `base` made 0700 where missing (`base`
// itself never is; empty: any). At `limit` bytes the log
// becomes PATH.1, replacing the older one, and a new log is begun. A log that
// is not the user's own ordinary file alone (a symbolic link, a second name
// of a file elsewhere, another user's file) is never written through: its
// name is let go of and a new log made.
class FileFailureLog final : public FailureLog {
 public:
  explicit FileFailureLog(std::string path, std::size_t limit = kFailureLogLimit, std::string base = "")
      : path_(std::move(path)), base_(std::move(base)), limit_(limit) {}
  void Append(std::string_view failure) noexcept override;

 private:
  std::string path_;
  std::string base_;
  std::size_t limit_;
  std::mutex mutex_;
};

// Test double: keeps the lines.
class MemoryFailureLog final : public FailureLog {
 public:
  void Append(std::string_view failure) noexcept override;
  std::vector<std::string> lines;
};

// The program's log; until one is set (and in tests that set none) failures
// are recorded nowhere. The log must outlive its use.
void SetFailureLog(FailureLog* log) noexcept;
void RecordFailure(std::string_view failure) noexcept;

// For a signal that ends the program at once, from its handler: one line in
// the log at `path`, written with async-signal-safe calls only (no rotation).
// Prepare before the handler can run; the local time's offset from UTC is
// taken then.
void PrepareSignalRecord(const std::string& path, const std::string& base = "") noexcept;
void RecordEndingSignal(int signalNumber) noexcept;

// Sets a log for as long as it lives, then gives back the one before.
class FailureLogInUse {
 public:
  explicit FailureLogInUse(FailureLog& log);
  FailureLogInUse(const FailureLogInUse&) = delete;
  FailureLogInUse& operator=(const FailureLogInUse&) = delete;
  ~FailureLogInUse();

 private:
  FailureLog* previous_;
};

}  // namespace lexorva
