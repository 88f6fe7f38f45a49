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
  explicit PosixInputFile(int fd) : fd_(fd) {}
  ReadResult Read(char* buffer, std::size_t size) override {
    for (;;) {
      const ssize_t count = ::read(fd_.get(), buffer, size);
      if (count >= 0) return {static_cast<std::size_t>(count), 0};
      if (errno != EINTR) return {0, errno};
    }
  }
  FileStatus Seek(std::uint64_t offset) override {
    const off_t at = ::lseek(fd_.get(), static_cast<off_t>(offset), SEEK_SET);
    if (at < 0) return {errno};
    return {at == static_cast<off_t>(offset) ? 0 : EINVAL};
  }

 private:
  FileDescriptor fd_;
};

class PosixOutputFile final : public OutputFile {
 public:
  explicit PosixOutputFile(int fd) : fd_(fd) {}
  FileStatus Write(std::string_view bytes) override { return {WriteAll(fd_.get(), bytes).error}; }

 private:
  FileDescriptor fd_;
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
  if (!directory) return {{}, errno};
  while (listing.names.size() < most) {
    // readdir gives nothing both at the end and on an error: errno tells them apart.
    errno = 0;
    const dirent* entry = ::readdir(directory.get());
    if (entry == nullptr) {
      listing.error = errno;
      break;
    }
    if (HasExtension(entry->d_name, extension) && IsOrdinaryPath(entry->d_name)) listing.names.emplace_back(entry->d_name);
  }
  return listing;
}

Opened<InputFile> PosixFiles::OpenForReading(std::string_view dosName) {
  // Non-blocking, so that a FIFO named like a text cannot hang the open.
  const int fd = ::open(PosixPath(dosName, home_).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return {nullptr, errno};
  auto file = std::make_unique<PosixInputFile>(fd);
  if (const int error = NotOrdinaryError(fd)) return {nullptr, error};
  // Texts are read once from start to end: the kernel may read well ahead.
  ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
  return {std::move(file), 0};
}

Opened<OutputFile> PosixFiles::Create(std::string_view dosName) {
  if (const FileStatus deleted = Delete(dosName); !deleted.Ok() && deleted.error != ENOENT) {
    return {nullptr, deleted.error};
  }
  // After the delete only a new ordinary file can be opened: never a FIFO, a
  // device, or what a symbolic link planted meanwhile points to.
  const int fd = ::open(PosixPath(dosName, home_).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) return {nullptr, errno};
  return {std::make_unique<PosixOutputFile>(fd), 0};
}

FileStatus PosixFiles::Delete(std::string_view dosName) {
  const std::string path = PosixPath(dosName, home_);
  struct stat status{};
  if (::lstat(path.c_str(), &status) != 0) return {errno};
  if (S_ISDIR(status.st_mode)) return {EISDIR};
  return {::unlink(path.c_str()) == 0 ? 0 : errno};
}

Opened<HeldLock> PosixFiles::Lock(std::string_view dosName) {
  const int fd = ::open(PosixPath(dosName, home_).c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
  if (fd < 0) return {nullptr, errno};
  auto lock = std::make_unique<PosixLock>(fd);
  if (const int error = NotOrdinaryError(fd)) return {nullptr, error};
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno != EINTR) return {nullptr, errno};
  }
  return {std::move(lock), 0};
}

std::string PosixFiles::PathOf(std::string_view dosName) { return PosixPath(dosName, home_); }

}  // namespace lexorva
