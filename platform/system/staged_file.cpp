#include "platform/system/staged_file.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/signals/stop_signals.h"

namespace lexorva {

namespace {

constexpr int kTemporaryAttempts = 100;
constexpr std::string_view kMark = ".lexorva-";

int RenameFile(const char* from, const char* to, bool keepExisting) {
  if (!keepExisting) return ::rename(from, to);
  if (::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return -1;
  // A file system without the flag: a hard link refuses an existing name too.
  if (::link(from, to) != 0) return -1;
  ::unlink(from);
  return 0;
}

// ".12.2.lexorva-PID-N": hidden, and no name the program reads.
std::string TemporaryName(std::string_view name, int attempt) {
  std::string temporary(".");
  temporary.append(name).append(kMark).append(std::to_string(::getpid()));
  return temporary.append("-").append(std::to_string(attempt));
}

// A number as std::to_string writes it, of at most `longest` digits.
bool IsWrittenNumber(std::string_view text, std::size_t longest) {
  return !text.empty() && text.size() <= longest && (text.size() == 1 || text[0] != '0') &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The temporary file just made, locked. False when a clean-up locked it
// first: it is removing the file (or did), and the next name is tried. A file
// system without flock(2) leaves the file unlocked: a clean-up cannot lock it
// either, and so leaves it alone.
bool Lock(int fd) {
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) return errno != EWOULDBLOCK;
  struct stat status {};
  return ::fstat(fd, &status) == 0 && status.st_nlink > 0;
}

}  // namespace

StagedFileCalls SystemStagedFileCalls() { return {::write, RenameFile, &kStopSignalRequest}; }

// An exclusive create, so that a file that happens to have the temporary name
// is never overwritten; the mode follows the umask like any new file.
StagedFile::StagedFile(const std::filesystem::path& dir, std::string_view name, StagedFileCalls calls)
    : calls_(calls), target_(dir / name) {
  int code = EEXIST;
  for (int attempt = 0; attempt < kTemporaryAttempts; ++attempt) {
    temporary_ = dir / TemporaryName(name, attempt);
    const int fd = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) {
      code = errno;
      break;
    }
    if (fd < 0) continue;
    if (Lock(fd)) {
      fd_ = fd;
      return;
    }
    ::close(fd);
  }
  error_ = Failed(Operation::kCreate, code);
  temporary_.clear();
}

StagedFile::~StagedFile() { Discard(); }

void StagedFile::Write(std::string_view bytes) {
  while (error_.Ok() && !bytes.empty()) {
    const ssize_t n = calls_.write(fd_, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      error_ = Failed(Operation::kWrite, n < 0 ? errno : EIO);
      break;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

void StagedFile::Flush() {
  if (fd_ < 0 || flushed_) return;
  flushed_ = true;
  // A file it replaces keeps its mode (one made read-only for others stays so).
  struct stat replaced{};
  if (error_.Ok() && ::stat(target_.c_str(), &replaced) == 0 && S_ISREG(replaced.st_mode) &&
      ::fchmod(fd_, replaced.st_mode & 07777) != 0) {
    error_ = Failed(Operation::kWrite, errno);
  }
  if (error_.Ok() && ::fsync(fd_) != 0) error_ = Failed(Operation::kSync, errno);
}

// The lock goes only once the temporary name is gone (renamed or removed), so
// that a clean-up never finds it unlocked. Every byte was synced before: what
// close(2) could still report is already known.
void StagedFile::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

bool StagedFile::Commit(bool keepExisting, bool mayStop) {
  Flush();
  if (error_.Ok() && mayStop && calls_.endRequest != nullptr && calls_.endRequest->Requested() != 0) {
    error_ = Failed(Operation::kRename, EINTR);
  }
  if (error_.Ok() && calls_.rename(temporary_.c_str(), target_.c_str(), keepExisting) != 0) {
    error_ = Failed(Operation::kRename, errno);
  }
  if (!error_.Ok()) {
    Discard();
    return false;
  }
  temporary_.clear();
  Close();
  SyncFolder();
  return true;
}

// The rename is on disk only once the folder is: a crash just after it would
// otherwise bring the old file back. A folder that cannot be synced (some
// file systems refuse) leaves the file in place all the same.
void StagedFile::SyncFolder() {
  const int folder = ::open(target_.parent_path().empty() ? "." : target_.parent_path().c_str(),
                            O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) return;
  ::fsync(folder);
  ::close(folder);
}

void StagedFile::Discard() {
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
  temporary_.clear();
  Close();
}

SystemError StagedFile::Failed(Operation operation, int code) const {
  return ErrorOf(operation, target_.native(), code);
}

std::optional<std::string_view> StagedTarget(std::string_view name) {
  const std::size_t mark = name.rfind(kMark);
  if (!name.starts_with('.') || mark == std::string_view::npos || mark < 2) return std::nullopt;
  const std::string_view numbers = name.substr(mark + kMark.size());
  const std::size_t dash = numbers.find('-');
  if (dash == std::string_view::npos || !IsWrittenNumber(numbers.substr(0, dash), 10) ||
      !IsWrittenNumber(numbers.substr(dash + 1), 2)) {
    return std::nullopt;
  }
  return name.substr(1, mark - 1);
}

SystemError WriteStagedFile(const std::filesystem::path& dir, std::string_view name, std::string_view bytes) {
  StagedFile file(dir, name);
  file.Write(bytes);
  if (file.Commit(false)) return {};
  return file.error();
}

}  // namespace lexorva
