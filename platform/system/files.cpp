#include "platform/system/files.h"

#include <dirent.h>
#include <sys/stat.h>

#include <memory>
#include <string>

#include "platform/system/dos_path.h"

namespace lexorva {

namespace {

// A name the pattern "*.ext" finds: at least one character, then ".ext".
bool HasExtension(std::string_view name, std::string_view extension) {
  if (name.size() < extension.size() + 2) return false;
  const std::string_view tail = name.substr(name.size() - extension.size() - 1);
  return tail.front() == '.' && tail.substr(1) == extension;
}

bool IsOrdinaryPath(const char* path) {
  struct stat status{};
  return ::stat(path, &status) == 0 && S_ISREG(status.st_mode);
}

}  // namespace

bool PosixFiles::IsOrdinaryFile(std::string_view dosName) {
  return IsOrdinaryPath(PosixPath(dosName, home_).c_str());
}

bool PosixFiles::HasFileWithExtension(std::string_view extension) {
  const std::unique_ptr<DIR, int (*)(DIR*)> directory(::opendir("."), ::closedir);
  if (!directory) return false;
  while (const dirent* entry = ::readdir(directory.get())) {
    if (HasExtension(entry->d_name, extension) && IsOrdinaryPath(entry->d_name)) return true;
  }
  return false;
}

bool MemoryFiles::HasFileWithExtension(std::string_view extension) {
  for (const auto& [name, contents] : files) {
    const bool inCurrentDirectory = name.find_first_of(":\\") == std::string::npos;
    if (inCurrentDirectory && HasExtension(name, extension)) return true;
  }
  return false;
}

}  // namespace lexorva
