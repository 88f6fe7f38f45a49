#include "platform/system/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/signals/file_descriptor.h"
#include "platform/system/dos_path.h"

namespace lexorva {

namespace {

bool IsOrdinaryPath(const char* path) {
  struct stat status{};
  return ::stat(path, &status) == 0 && S_ISREG(status.st_mode);
}

// The errno for an open descriptor that is not an ordinary file; 0 when it is one.
int NotOrdinaryError(int fd) {
  struct stat status{};
  if (::fstat(fd, &status) != 0) return errno;
  if (S_ISREG(status.st_mode)) return 0;
  return S_ISDIR(status.st_mode) ? EISDIR : EINVAL;
}

class PosixInputFile final : public InputFile {
 public:
  PosixInputFile(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
  ReadResult Read(char* buffer, std::size_t size) override {
    for (;;) {
      const ssize_t count = ::read(fd_.get(), buffer, size);
      if (count >= 0) return {static_cast<std::size_t>(count), {}};
      if (errno != EINTR) return {0, ErrorOf(Operation::kRead, path_, errno)};
    }
  }
  SystemError Seek(std::uint64_t offset) override {
    const off_t at = ::lseek(fd_.get(), static_cast<off_t>(offset), SEEK_SET);
    if (at < 0) return ErrorOf(Operation::kSeek, path_, errno);
    return ErrorOf(Operation::kSeek, path_, at == static_cast<off_t>(offset) ? 0 : EINVAL);
  }

 private:
  FileDescriptor fd_;
  std::string path_;
};

class PosixOutputFile final : public OutputFile {
 public:
  PosixOutputFile(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
  SystemError Write(std::string_view bytes) override {
    return ErrorOf(Operation::kWrite, path_, WriteAll(fd_.get(), bytes).error);
  }

 private:
  FileDescriptor fd_;
  std::string path_;
};

class PosixLock final : public HeldLock {
 public:
  explicit PosixLock(int fd) : fd_(fd) {}

 private:
  FileDescriptor fd_;  // closing it lets the lock go
};

}  // namespace

bool HasExtension(std::string_view name, std::string_view extension) {
  if (name.size() < extension.size() + 2) return false;
  const std::string_view tail = name.substr(name.size() - extension.size() - 1);
  return tail.front() == '.' && tail.substr(1) == extension;
}

bool PosixFiles::IsOrdinaryFile(std::string_view dosName) {
  return IsOrdinaryPath(PosixPath(dosName, home_).c_str());
}

Listing PosixFiles::NamesWithExtension(std::string_view extension, std::size_t most) {
  Listing listing;
  const std::unique_ptr<DIR, int (*)(DIR*)> directory(::opendir("."), ::closedir);
  if (!directory) return {{}, ErrorOf(Operation::kList, ".", errno)};
  while (listing.names.size() < most) {
    // readdir gives nothing both at the end and on an error: errno tells them apart.
    errno = 0;
    const dirent* entry = ::readdir(directory.get());
    if (entry == nullptr) {
      listing.error = ErrorOf(Operation::kList, ".", errno);
      break;
    }
    if (HasExtension(entry->d_name, extension) && IsOrdinaryPath(entry->d_name)) listing.names.emplace_back(entry->d_name);
  }
  return listing;
}

Opened<InputFile> PosixFiles::OpenForReading(std::string_view dosName) {
  // Non-blocking, so that a FIFO named like a text cannot hang the open.
  const std::string path = PosixPath(dosName, home_);
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return {nullptr, ErrorOf(Operation::kOpen, path, errno)};
  auto file = std::make_unique<PosixInputFile>(fd, path);
  if (const int error = NotOrdinaryError(fd)) return {nullptr, ErrorOf(Operation::kOpen, path, error)};
  // Texts are read once from start to end: the kernel may read well ahead.
  ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
  return {std::move(file), {}};
}

Opened<OutputFile> PosixFiles::Create(std::string_view dosName) {
  if (const SystemError deleted = Delete(dosName); !deleted.Ok() && deleted.code() != ENOENT) {
    return {nullptr, SystemError(Operation::kCreate, deleted.file(), deleted.code())};
  }
  // After the delete only a new ordinary file can be opened: never a FIFO, a
  // device, or what a symbolic link planted meanwhile points to.
  std::string path = PosixPath(dosName, home_);
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) return {nullptr, ErrorOf(Operation::kCreate, path, errno)};
  return {std::make_unique<PosixOutputFile>(fd, std::move(path)), {}};
}

SystemError PosixFiles::Delete(std::string_view dosName) {
  const std::string path = PosixPath(dosName, home_);
  struct stat status{};
  if (::lstat(path.c_str(), &status) != 0) return ErrorOf(Operation::kDelete, path, errno);
  if (S_ISDIR(status.st_mode)) return ErrorOf(Operation::kDelete, path, EISDIR);
  return ErrorOf(Operation::kDelete, path, ::unlink(path.c_str()) == 0 ? 0 : errno);
}

Opened<HeldLock> PosixFiles::Lock(std::string_view dosName) {
  const std::string path = PosixPath(dosName, home_);
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
  if (fd < 0) return {nullptr, ErrorOf(Operation::kLock, path, errno)};
  auto lock = std::make_unique<PosixLock>(fd);
  if (const int error = NotOrdinaryError(fd)) return {nullptr, ErrorOf(Operation::kLock, path, error)};
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno != EINTR) return {nullptr, ErrorOf(Operation::kLock, path, errno)};
  }
  return {std::move(lock), {}};
}

std::string PosixFiles::PathOf(std::string_view dosName) { return PosixPath(dosName, home_); }

}  // namespace lexorva
