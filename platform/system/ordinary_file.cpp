#include "platform/system/ordinary_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace lexorva {

namespace {

constexpr std::size_t kChunk = std::size_t{64} << 10;

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

SystemError ReadOrdinaryFileInChunks(const std::filesystem::path& path, std::size_t limit,
                                     const std::function<bool(std::string_view bytes)>& chunk) {
  const Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (file.get() < 0) return SystemError(Operation::kOpen, path.string(), errno);
  struct stat status {};
  if (::fstat(file.get(), &status) != 0) return SystemError(Operation::kOpen, path.string(), errno);
  if (S_ISDIR(status.st_mode)) return SystemError(Operation::kOpen, path.string(), EISDIR);
  if (!S_ISREG(status.st_mode)) return SystemError(Operation::kOpen, path.string(), EINVAL);
  if (static_cast<std::uintmax_t>(status.st_size) > limit) return SystemError(Operation::kRead, path.string(), EFBIG);
  std::string buffer(kChunk, '\0');
  for (std::size_t total = 0;;) {
    const ssize_t n = ::read(file.get(), buffer.data(), buffer.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return SystemError(Operation::kRead, path.string(), errno);
    if (n == 0) return {};
    total += static_cast<std::size_t>(n);
    if (total > limit) return SystemError(Operation::kRead, path.string(), EFBIG);  // it grew meanwhile
    if (!chunk(std::string_view(buffer.data(), static_cast<std::size_t>(n)))) return {};
  }
}

WholeFile ReadOrdinaryFile(const std::filesystem::path& path, std::size_t limit) {
  WholeFile whole;
  whole.error = ReadOrdinaryFileInChunks(path, limit, [&](std::string_view bytes) {
    whole.bytes += bytes;
    return true;
  });
  if (!whole.error.Ok()) whole.bytes.clear();
  return whole;
}

}  // namespace lexorva
