#include "platform/signals/failure_log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>

#include "platform/signals/file_descriptor.h"

namespace lexorva {

namespace {

std::atomic<FailureLog*> programLog{nullptr};

std::string OneLine(std::string_view failure) {
  std::string line(failure);
  for (char& c : line) {
    if (static_cast<unsigned char>(c) < 32 || c == 127) c = '?';
  }
  return line;
}

std::string LocalTimeNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  char text[32] = "0000-00-00 00:00:00";
  if (::localtime_r(&now, &local) != nullptr) std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  return text;
}

// Whether the folder `path` (up to `length` bytes) lies below `base`: only
// those are made, so that a home folder that is missing stays missing.
bool BelowBase(const char* path, std::size_t length, const char* base) {
  const std::size_t baseLength = std::strlen(base);
  if (baseLength == 0) return true;
  const std::size_t end = base[baseLength - 1] == '/' ? baseLength - 1 : baseLength;
  return length > end && std::strncmp(path, base, end) == 0 && path[end] == '/';
}

// The folders above the log below `base`, each made 0700 where it is missing.
void MakeFolders(const std::string& path, const std::string& base) {
  for (std::size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
    if (BelowBase(path.c_str(), slash, base.c_str())) ::mkdir(path.substr(0, slash).c_str(), 0700);
  }
}

// The log opened for appending, when it is the program's own alone: an
// ordinary file of this user with no other name. A symbolic link, a file
// with a second name elsewhere or another user's file is set aside (its name
// here let go of, whatever it stands for left as it is) and a new log made;
// anything else (a FIFO, a device) loses the line. -1 when there is no log to
// write; `size` is its size. Async-signal-safe.
int OpenOwnLog(const char* path, off_t& size) {
  for (int attempt = 0; attempt < 2; ++attempt) {
    const int fd = ::open(path, O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0 && errno != ELOOP) return -1;
    if (fd >= 0) {
      struct stat status{};
      if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return -1;
      }
      if (status.st_nlink == 1 && status.st_uid == ::geteuid()) {
        size = status.st_size;
        return fd;
      }
      ::close(fd);
    }
    if (::unlink(path) != 0) return -1;
  }
  return -1;
}

// Makes room: the log becomes PATH.1. A folder standing there, which the
// rename cannot replace, is removed when empty; else the full log is let go
// of, so that the log goes on either way.
void SetAsideFullLog(const std::string& path) {
  const std::string older = path + ".1";
  if (std::rename(path.c_str(), older.c_str()) == 0) return;
  if (::rmdir(older.c_str()) == 0 && std::rename(path.c_str(), older.c_str()) == 0) return;
  ::unlink(path.c_str());
}

// What a signal handler may use: set once before, read only after.
char signalLogPath[4096] = "";
char signalLogBase[4096] = "";
long signalUtcOffset = 0;

// Appends `text` to the buffer at `at`, never past `end`.
char* Put(char* at, const char* end, const char* text) {
  while (*text != '\0' && at < end) *at++ = *text++;
  return at;
}

char* PutNumber(char* at, const char* end, long number, int digits) {
  char text[24];
  int length = 0;
  do {
    text[length++] = static_cast<char>('0' + number % 10);
    number /= 10;
  } while ((number > 0 || length < digits) && length < 20);
  while (length > 0 && at < end) *at++ = text[--length];
  return at;
}

// The civil date of a count of days since 1970-01-01.
void CivilDate(long days, long& year, long& month, long& day) {
  days += 719468;
  const long era = (days >= 0 ? days : days - 146096) / 146097;
  const long dayOfEra = days - era * 146097;
  const long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const long shifted = (5 * dayOfYear + 2) / 153;
  day = dayOfYear - (153 * shifted + 2) / 5 + 1;
  month = shifted < 10 ? shifted + 3 : shifted - 9;
  year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
}

char* PutLocalTime(char* at, const char* end) {
  const long seconds = static_cast<long>(std::time(nullptr)) + signalUtcOffset;
  const long days = (seconds >= 0 ? seconds : seconds - 86399) / 86400;
  const long inDay = seconds - days * 86400;
  long year = 0, month = 0, day = 0;
  CivilDate(days, year, month, day);
  at = PutNumber(at, end, year, 4);
  at = Put(at, end, "-");
  at = PutNumber(at, end, month, 2);
  at = Put(at, end, "-");
  at = PutNumber(at, end, day, 2);
  at = Put(at, end, " ");
  at = PutNumber(at, end, inDay / 3600, 2);
  at = Put(at, end, ":");
  at = PutNumber(at, end, inDay / 60 % 60, 2);
  at = Put(at, end, ":");
  return PutNumber(at, end, inDay % 60, 2);
}

}  // namespace

void PrepareSignalRecord(const std::string& path, const std::string& base) noexcept {
  const std::size_t length = std::min(path.size(), sizeof signalLogPath - 1);
  path.copy(signalLogPath, length);
  signalLogPath[length] = '\0';
  const std::size_t baseLength = std::min(base.size(), sizeof signalLogBase - 1);
  base.copy(signalLogBase, baseLength);
  signalLogBase[baseLength] = '\0';
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  if (::localtime_r(&now, &local) != nullptr) signalUtcOffset = local.tm_gmtoff;
}

void RecordEndingSignal(int signalNumber) noexcept {
  if (signalLogPath[0] != '/') return;
  // The folders above the log, as MakeFolders makes them, without allocating.
  char folder[sizeof signalLogPath];
  for (std::size_t i = 1; signalLogPath[i] != '\0'; ++i) {
    if (signalLogPath[i] != '/' || !BelowBase(signalLogPath, i, signalLogBase)) continue;
    std::memcpy(folder, signalLogPath, i);
    folder[i] = '\0';
    ::mkdir(folder, 0700);
  }
  off_t size = 0;
  const int fd = OpenOwnLog(signalLogPath, size);
  if (fd < 0) return;
  char line[160];
  const char* const end = line + sizeof line - 1;
  char* at = PutLocalTime(line, end);
  at = Put(at, end, " el programa termina por la señal ");
  at = PutNumber(at, end, signalNumber, 1);
  *at++ = '\n';
  ::fchmod(fd, 0600);
  WriteAll(fd, std::string_view(line, static_cast<std::size_t>(at - line)));
  ::close(fd);
}

std::string FailureLogBase(const char* stateHome, std::string_view home) {
  if (stateHome == nullptr || stateHome[0] != '/') return std::string(home);
  // As for the folders under the home: all that is missing is made, but a
  // missing home itself never is.
  std::string homeFolder(home);
  while (homeFolder.size() > 1 && homeFolder.back() == '/') homeFolder.pop_back();
  const std::string_view state(stateHome);
  if (homeFolder.size() > 1 && state.starts_with(homeFolder + "/")) return homeFolder;
  return "/";
}

std::string FailureLogPath(const char* stateHome, std::string_view home) {
  std::string folder;
  if (stateHome != nullptr && stateHome[0] == '/') {
    folder = stateHome;
  } else {
    folder = std::string(home);
    if (folder.empty() || folder.back() != '/') folder += '/';
    folder += ".local/state";
  }
  if (folder.back() != '/') folder += '/';
  return folder + "lexorva/lexorva.log";
}

void FileFailureLog::Append(std::string_view failure) noexcept {
  try {
    const std::lock_guard<std::mutex> hold(mutex_);
    const std::string line = LocalTimeNow() + " " + OneLine(failure) + "\n";
    MakeFolders(path_, base_);
    off_t size = 0;
    auto log = std::make_unique<FileDescriptor>(OpenOwnLog(path_.c_str(), size));
    if (log->get() < 0) return;
    if (static_cast<std::size_t>(size) + line.size() > limit_ && size > 0) {
      SetAsideFullLog(path_);
      log = std::make_unique<FileDescriptor>(OpenOwnLog(path_.c_str(), size));
      if (log->get() < 0) return;
    }
    ::fchmod(log->get(), 0600);
    WriteAll(log->get(), line);
  } catch (...) {
    // Out of memory: the line is lost, the program goes on.
  }
}

void MemoryFailureLog::Append(std::string_view failure) noexcept {
  try {
    lines.push_back(OneLine(failure));
  } catch (...) {
  }
}

void SetFailureLog(FailureLog* log) noexcept { programLog.store(log); }

void RecordFailure(std::string_view failure) noexcept {
  if (FailureLog* const log = programLog.load()) log->Append(failure);
}

FailureLogInUse::FailureLogInUse(FailureLog& log) : previous_(programLog.exchange(&log)) {}

FailureLogInUse::~FailureLogInUse() { programLog.store(previous_); }

}  // namespace lexorva
