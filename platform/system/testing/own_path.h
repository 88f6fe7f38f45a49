#pragma once
// For tests that start programs: a PATH of the test's own. A PATH that held
// /usr/bin whole would find a copy of our programs installed on the machine
// before the test's stand-ins;
// the test's PATH holds its own directories and a directory of links to the
// few system tools its scripts call.

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>

namespace lexorva::testing {

// Where the caller's PATH finds `tool`; empty when it does not.
inline std::filesystem::path FindTool(std::string_view tool) {
  const char* path = std::getenv("PATH");
  const std::string_view search = path == nullptr ? "/usr/bin:/bin" : path;
  for (std::size_t start = 0; start <= search.size();) {
    std::size_t end = search.find(':', start);
    if (end == std::string_view::npos) end = search.size();
    const std::filesystem::path candidate = std::filesystem::path(search.substr(start, end - start)) / tool;
    if (end > start && std::filesystem::is_regular_file(candidate) && access(candidate.c_str(), X_OK) == 0) {
      return candidate;
    }
    start = end + 1;
  }
  return {};
}

// `dir` (made if need be) with a link to each of `tools` as the caller's PATH
// finds it; returns `dir`, to put on the test's PATH.
inline std::string LinkTools(const std::filesystem::path& dir, std::initializer_list<std::string_view> tools) {
  std::filesystem::create_directories(dir);
  for (const std::string_view tool : tools) {
    const std::filesystem::path found = FindTool(tool);
    if (found.empty()) throw std::runtime_error("the test needs " + std::string(tool) + " on PATH");
    std::filesystem::create_symlink(found, dir / tool);
  }
  return dir.string();
}

}  // namespace lexorva::testing
