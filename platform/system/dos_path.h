#pragma once
// DOS file names on a POSIX file system: "c:\name" is $HOME/name, and a name
// without a drive is relative to the current directory.

#include <string>
#include <string_view>

namespace lexorva {

std::string PosixPath(std::string_view dosName, std::string_view home);

// $HOME, or the current directory when it is not set.
std::string HomeDirectory();

}  // namespace lexorva
