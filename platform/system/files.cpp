#include "platform/system/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/system/dos_path.h"
#include "platform/system/file_descriptor.h"

namespace lexorva {

namespace {

bool IsOrdinaryPath(const char* path) {
  struct stat status{};
  return ::stat(path, &status) == 0 && S_ISREG(status.st_mode);
}

class PosixInputFile final : public InputFile {
 public:
  explicit PosixInputFile(int fd) : fd_(fd) {}
  std::ptrdiff_t Read(char* buffer, std::size_t size) override {
    for (;;) {
      const ssize_t count = ::read(fd_.get(), buffer, size);
      if (count >= 0 || errno != EINTR) return count;
    }
  }
  bool Seek(std::uint64_t offset) override {
    return ::lseek(fd_.get(), static_cast<off_t>(offset), SEEK_SET) == static_cast<off_t>(offset);
  }

 private:
  FileDescriptor fd_;
};

class PosixOutputFile final : public OutputFile {
 public:
  explicit PosixOutputFile(int fd) : fd_(fd) {}
  bool Write(std::string_view bytes) override { return WriteAll(fd_.get(), bytes).error == 0; }

 private:
  FileDescriptor fd_;
};

// The ordinary files of the current directory that "*.ext" finds; with
// `firstOnly`, the first of them.
std::vector<std::string> OrdinaryFilesWithExtension(std::string_view extension, bool firstOnly) {
  std::vector<std::string> names;
  const std::unique_ptr<DIR, int (*)(DIR*)> directory(::opendir("."), ::closedir);
  if (!directory) return names;
  while (const dirent* entry = ::readdir(directory.get())) {
    if (!HasExtension(entry->d_name, extension) || !IsOrdinaryPath(entry->d_name)) continue;
    names.emplace_back(entry->d_name);
    if (firstOnly) break;
  }
  return names;
}

}  // namespace

bool HasExtension(std::string_view name, std::string_view extension) {
  if (name.size() < extension.size() + 2) return false;
  const std::string_view tail = name.substr(name.size() - extension.size() - 1);
  return tail.front() == '.' && tail.substr(1) == extension;
}

bool PosixFiles::IsOrdinaryFile(std::string_view dosName) {
  return IsOrdinaryPath(PosixPath(dosName, home_).c_str());
}

bool PosixFiles::HasFileWithExtension(std::string_view extension) {
  return !OrdinaryFilesWithExtension(extension, true).empty();
}

std::vector<std::string> PosixFiles::NamesWithExtension(std::string_view extension) {
  return OrdinaryFilesWithExtension(extension, false);
}

std::unique_ptr<InputFile> PosixFiles::OpenForReading(std::string_view dosName) {
  // Non-blocking, so that a FIFO named like a text cannot hang the open.
  const int fd = ::open(PosixPath(dosName, home_).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return nullptr;
  auto file = std::make_unique<PosixInputFile>(fd);
  struct stat status{};
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) return nullptr;
  // Texts are read once from start to end: the kernel may read well ahead.
  ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
  return file;
}

std::unique_ptr<OutputFile> PosixFiles::Create(std::string_view dosName) {
  const int fd = ::open(PosixPath(dosName, home_).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return nullptr;
  return std::make_unique<PosixOutputFile>(fd);
}

bool PosixFiles::Delete(std::string_view dosName) {
  const std::string path = PosixPath(dosName, home_);
  return IsOrdinaryPath(path.c_str()) && ::unlink(path.c_str()) == 0;
}

}  // namespace lexorva
