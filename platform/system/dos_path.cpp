#include "platform/system/dos_path.h"

#include <cstdlib>

namespace lexorva {

std::string PosixPath(std::string_view dosName, std::string_view home) {
  const bool onDriveC = dosName.size() >= 3 && (dosName[0] == 'c' || dosName[0] == 'C') && dosName[1] == ':' &&
                        dosName[2] == '\\';
  if (!onDriveC) return std::string(dosName);
  std::string path(home);
  if (path.empty() || path.back() != '/') path += '/';
  for (const char c : dosName.substr(3)) path += c == '\\' ? '/' : c;
  return path;
}

std::string HomeDirectory() {
  const char* home = std::getenv("HOME");
  return home && *home ? home : ".";
}

}  // namespace lexorva
