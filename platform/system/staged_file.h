#pragma once
// A file written under a temporary name beside its final one and renamed into
// place only when every byte is on disk, so that its final name never holds a
// half-written file: a failure, or an object dropped before Commit, leaves the
// final name as it was and removes the temporary file. A file it replaces
// keeps its mode; the folder is synced after the rename. The temporary file
// stays open with an exclusive flock(2) until it is renamed or removed: the
// lock, not the process id in its name, tells a clean-up it is in use (a
// process id of another PID namespace means nothing here).

#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/error/error.h"
#include "platform/signals/end_request.h"

namespace lexorva {

// The system calls a staged file makes, replaceable so that tests can make a
// write or the rename fail part-way.
struct StagedFileCalls {
  ssize_t (*write)(int fd, const void* bytes, std::size_t size);
  // Moves `from` onto `to`; with `keepExisting`, fails with EEXIST when `to`
  // is already there instead of replacing it.
  int (*rename)(const char* from, const char* to, bool keepExisting);
  // Asked when the file is on disk, just before the rename: a request (the
  // program was asked to stop) leaves the final name as it was, the error
  // EINTR. None: never asked.
  const EndRequest* endRequest = nullptr;
};

// The real calls: write(2), rename(2) or renameat2(2) without replacing, and
// a stop request noted by CatchStopSignals.
StagedFileCalls SystemStagedFileCalls();

class StagedFile {
 public:
  // Creates the temporary file in `dir` for the final name `name`; the error
  // says why when it cannot be made (see ok()).
  StagedFile(const std::filesystem::path& dir, std::string_view name, StagedFileCalls calls = SystemStagedFileCalls());
  StagedFile(const StagedFile&) = delete;
  StagedFile& operator=(const StagedFile&) = delete;
  ~StagedFile();

  bool ok() const { return error_.Ok(); }
  // The first call that failed, naming the final name; none while all went well.
  const SystemError& error() const { return error_; }
  const std::filesystem::path& target() const { return target_; }

  // Appends the bytes; after a failure it does nothing more.
  void Write(std::string_view bytes);
  // Flushes the file to disk, so that several files can be flushed before
  // any is renamed; Commit does it when it was not done. The file stays open,
  // and locked, until it is renamed.
  void Flush();
  // Flushes the file to disk and renames it into place (with `keepExisting`,
  // an existing file of the final name stays and the error is EEXIST; after
  // a stop request it stays too, the error EINTR, unless `mayStop` is false:
  // the last of several copies that must agree). True when the file is in
  // place; otherwise the temporary file is gone.
  bool Commit(bool keepExisting, bool mayStop = true);

 private:
  void Discard();
  void Close();
  void SyncFolder();
  // The failure of `operation` on the final name; none for 0.
  SystemError Failed(Operation operation, int code) const;

  StagedFileCalls calls_;
  std::filesystem::path target_;
  std::filesystem::path temporary_;
  int fd_ = -1;
  bool flushed_ = false;
  SystemError error_;
};

// The final name of `name` when it is a temporary name a staged file makes
// (".12.2.lexorva-PID-N" for "12.2"); none for any other name.
std::optional<std::string_view> StagedTarget(std::string_view name);

// Writes `bytes` as `dir`/`name` that way, replacing any file of that name:
// the failure, or none when the file is in place.
SystemError WriteStagedFile(const std::filesystem::path& dir, std::string_view name, std::string_view bytes);

}  // namespace lexorva
