#include "platform/files.h"

#include <sys/stat.h>

#include "platform/dos_path.h"

namespace lexorva {

bool PosixFiles::IsOrdinaryFile(std::string_view dosName) {
  struct stat status{};
  return ::stat(PosixPath(dosName, home_).c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

}  // namespace lexorva
