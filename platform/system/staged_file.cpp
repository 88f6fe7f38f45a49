#include "platform/system/staged_file.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/signals/stop_signals.h"

namespace lexorva {

namespace {

constexpr int kTemporaryAttempts = 100;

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
  temporary.append(name).append(".lexorva-").append(std::to_string(::getpid()));
  return temporary.append("-").append(std::to_string(attempt));
}

bool StopNoted() { return StopSignal() != 0; }

}  // namespace

StagedFileCalls SystemStagedFileCalls() { return {::write, RenameFile, StopNoted}; }

// An exclusive create, so that a file that happens to have the temporary name
// is never overwritten; the mode follows the umask like any new file.
StagedFile::StagedFile(const std::filesystem::path& dir, std::string_view name, StagedFileCalls calls)
    : calls_(calls), target_(dir / name) {
  for (int attempt = 0; attempt < kTemporaryAttempts; ++attempt) {
    temporary_ = dir / TemporaryName(name, attempt);
    fd_ = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd_ >= 0) return;
    if (errno != EEXIST) break;
  }
  error_ = Failed(Operation::kCreate, fd_ >= 0 ? 0 : errno);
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
  if (fd_ < 0) return;
  // A file it replaces keeps its mode (one made read-only for others stays so).
  struct stat replaced{};
  if (error_.Ok() && ::stat(target_.c_str(), &replaced) == 0 && S_ISREG(replaced.st_mode) &&
      ::fchmod(fd_, replaced.st_mode & 07777) != 0) {
    error_ = Failed(Operation::kWrite, errno);
  }
  if (error_.Ok() && ::fsync(fd_) != 0) error_ = Failed(Operation::kSync, errno);
  if (::close(fd_) != 0 && error_.Ok()) error_ = Failed(Operation::kSync, errno);
  fd_ = -1;
}

bool StagedFile::Commit(bool keepExisting, bool mayStop) {
  Flush();
  if (error_.Ok() && mayStop && calls_.stopRequested != nullptr && calls_.stopRequested()) {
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
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
  temporary_.clear();
}

SystemError StagedFile::Failed(Operation operation, int code) const {
  return ErrorOf(operation, target_.native(), code);
}

SystemError WriteStagedFile(const std::filesystem::path& dir, std::string_view name, std::string_view bytes) {
  StagedFile file(dir, name);
  file.Write(bytes);
  if (file.Commit(false)) return {};
  return file.error();
}

}  // namespace lexorva
