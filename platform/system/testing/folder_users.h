#pragma once
// For tests that start programs which write into a folder of the test's: the
// folder is removed only once no process has it as its directory or holds a
// file in it open, since a process on its way out (a print service's
// backend, say) may still write there while the folder is being removed.

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <system_error>

#include "tests/support/poll.h"

namespace lexorva::testing {

// The processes, other than this one, with their directory or an open file in
// `dir`, as "PID(name) ...".
inline std::string FolderUsers(const std::filesystem::path& dir) {
  namespace fs = std::filesystem;
  const std::string prefix = dir.string();
  const auto inside = [&prefix](const fs::path& link) {
    std::error_code error;
    const std::string target = fs::read_symlink(link, error).string();
    return !error && target.compare(0, prefix.size(), prefix) == 0 &&
           (target.size() == prefix.size() || target[prefix.size()] == '/');
  };
  const std::string self = std::to_string(::getpid());
  std::string users;
  std::error_code error;
  for (const auto& process : fs::directory_iterator("/proc", error)) {
    const std::string pid = process.path().filename().string();
    if (pid.find_first_not_of("0123456789") != std::string::npos || pid == self) continue;
    bool uses = inside(process.path() / "cwd");
    std::error_code listing;
    for (fs::directory_iterator fd(process.path() / "fd", listing), end; !uses && !listing && fd != end;
         fd.increment(listing)) {
      uses = inside(fd->path());
    }
    if (uses) users += pid + " ";
  }
  return users;
}

// Waits up to `deadline` until no other process uses `dir`, then removes it.
// Returns what went wrong (a process still there, a file that stayed), or
// nothing.
inline std::string RemoveOnceUnused(const std::filesystem::path& dir,
                                    std::chrono::milliseconds deadline = std::chrono::seconds(10)) {
  std::string users;
  PollUntil([&] { return (users = FolderUsers(dir)).empty(); }, deadline, std::chrono::milliseconds(50));
  std::error_code error;
  std::filesystem::remove_all(dir, error);
  if (!users.empty()) return "processes still using " + dir.string() + ": " + users;
  if (error) return "cannot remove " + dir.string() + ": " + error.message();
  return {};
}

}  // namespace lexorva::testing
