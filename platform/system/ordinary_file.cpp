/*
 * Reads ordinary files up to a limit, either piece by piece or whole. Both readers open the path,
 * let Check judge the open descriptor, and then read until a read gives nothing. The limit is
 * applied twice, to the size the file claims and to the bytes that really arrive, since the two
 * can differ.
 */
#include "platform/system/ordinary_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/signals/file_descriptor.h"

namespace lexorva {

namespace {

constexpr std::size_t kChunk = std::size_t{64} << 10;

// The file open and checked: ordinary, and claiming no more than the limit.
struct CheckedFile {
  FileDescriptor file;
  // Stays 0 unless the descriptor turned out to be an ordinary file.
  std::uintmax_t claimedSize = 0;
  SystemError error = {};
};

// Must follow the open directly, because it takes that call's failure from errno.
void Check(CheckedFile& checked, const std::filesystem::path& path, std::size_t limit) {
  if (checked.file.get() < 0) {
    checked.error = SystemError(Operation::kOpen, path.string(), errno);
    return;
  }
  struct stat status {};
  if (::fstat(checked.file.get(), &status) != 0) {
    checked.error = SystemError(Operation::kOpen, path.string(), errno);
  } else if (S_ISDIR(status.st_mode)) {
    // A folder can be opened for reading without an error, so it has to be refused here.
    checked.error = SystemError(Operation::kOpen, path.string(), EISDIR);
  } else if (!S_ISREG(status.st_mode)) {
    checked.error = SystemError(Operation::kOpen, path.string(), EINVAL);
  } else if (checked.claimedSize = static_cast<std::uintmax_t>(status.st_size); checked.claimedSize > limit) {
    checked.error = SystemError(Operation::kOpen, path.string(), EFBIG);
  }
}

int OpenForReading(const std::filesystem::path& path) {
  // O_NOCTTY keeps a terminal device from becoming the controlling terminal, and O_CLOEXEC keeps
  // the descriptor out of programs started meanwhile.
  return ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
}

// A read that a signal interrupts is taken up again.
ssize_t ReadSome(int fd, char* into, std::size_t size) {
  ssize_t n;
  do {
    n = ::read(fd, into, size);
  } while (n < 0 && errno == EINTR);
  return n;
}

}  // namespace

SystemError ReadOrdinaryFileInChunks(const std::filesystem::path& path, std::size_t limit,
                                     const std::function<bool(std::string_view bytes)>& chunk,
                                     std::uintmax_t* claimedSize) {
  CheckedFile checked{FileDescriptor(OpenForReading(path))};
  Check(checked, path, limit);
  // Set before the error is returned, so a caller refused with EFBIG still learns the size.
  if (claimedSize != nullptr) *claimedSize = checked.claimedSize;
  if (!checked.error.Ok()) return checked.error;
  std::string buffer(kChunk, '\0');
  for (std::size_t total = 0;;) {
    const ssize_t n = ReadSome(checked.file.get(), buffer.data(), buffer.size());
    if (n < 0) return SystemError(Operation::kRead, path.string(), errno);
    if (n == 0) return {};
    total += static_cast<std::size_t>(n);
    // The piece that crosses the limit is not handed over, but earlier ones were: with a limit of
    // 100 and two reads of 60, the caller has seen 60 bytes.
    if (total > limit) return SystemError(Operation::kRead, path.string(), EFBIG);  // it grew meanwhile
    if (!chunk(std::string_view(buffer.data(), static_cast<std::size_t>(n)))) return {};
  }
}

WholeFile ReadOrdinaryFile(const std::filesystem::path& path, std::size_t limit) {
  CheckedFile checked{FileDescriptor(OpenForReading(path))};
  Check(checked, path, limit);
  if (!checked.error.Ok()) return {{}, checked.error};
  // Up to `limit` + 1 bytes, so that a file grown past the limit is known to
  // be; one read for a file that claims its size truly, the common case.
  const std::size_t most = std::min<std::size_t>(limit, SIZE_MAX - 1) + 1;
  WholeFile whole;
  // The extra byte leaves room for the read that finds the end: a file of 100 bytes gets 101, so
  // that read returns 0 without the buffer growing. A claim of 0 starts with a single byte.
  whole.bytes.resize(static_cast<std::size_t>(std::min<std::uintmax_t>(checked.claimedSize + 1, most)));
  std::size_t got = 0;
  for (;;) {
    if (got == whole.bytes.size()) {
      if (got == most) break;
      // Doubles, but by no less than a jump to 64 KiB, and stops at `most`. A full buffer of that
      // size already proves the file too large.
      whole.bytes.resize(std::min(most, std::max(got * 2, kChunk)));
    }
    const ssize_t n = ReadSome(checked.file.get(), whole.bytes.data() + got, whole.bytes.size() - got);
    if (n < 0) return {{}, SystemError(Operation::kRead, path.string(), errno)};
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  if (got > limit) return {{}, SystemError(Operation::kRead, path.string(), EFBIG)};
  whole.bytes.resize(got);
  return whole;
}

}  // namespace lexorva
