#pragma once
// For tests: a fresh folder under $TMPDIR (or /tmp) that goes away with its
// files when the test is done with it.

#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/system/testing/folder_users.h"

namespace lexorva::testing {

class TempFolder {
 public:
  // A new folder PREFIX-XXXXXX.
  explicit TempFolder(std::string_view prefix = "lexorva-test") {
    std::string pattern = (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed for " + pattern);
    path_ = pattern;
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  ~TempFolder() {
    if (path_.empty()) return;
    std::error_code ignored;
    // A test may have taken the folder's own permissions away to see a write fail.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                 ignored);
    std::filesystem::remove_all(path_, ignored);
  }

  const std::filesystem::path& path() const { return path_; }
  // The path of `name` inside the folder (the folder itself for none).
  std::string Path(const std::string& name = "") const { return (path_ / name).string(); }

  // Writes the bytes as they are; returns the file's path.
  std::string Write(const std::string& name, std::string_view bytes) const {
    const std::filesystem::path file = path_ / name;
    std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return file.string();
  }

  // For a folder that programs the test started write into: removes it once
  // no process uses it (see folder_users.h); returns what went wrong, or
  // nothing.
  std::string RemoveOnceUnused(std::chrono::milliseconds deadline = std::chrono::seconds(10)) {
    const std::string problem = testing::RemoveOnceUnused(path_, deadline);
    path_.clear();
    return problem;
  }

 private:
  std::filesystem::path path_;
};

}  // namespace lexorva::testing
