#pragma once
// The temporary files of staged files (".12.2.lexorva-PID-N") that a process
// killed before it could remove them left in a folder.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace lexorva {

// Whether the program writes a file of this final name in the folder
// ("12.2" in a library): a temporary of any other name is not the program's,
// however it is named.
using OwnFileName = bool (*)(std::string_view name);

// Removes from `dir` every temporary file of a staged file whose final name
// is `own`, that belongs to this user and that no process holds (its lock is
// free), whatever its name says of its process; a file of another user, one
// still locked, and anything but an ordinary file stay. Returns the names
// removed, sorted.
std::vector<std::string> RemoveStaleStagedFiles(const std::filesystem::path& dir, OwnFileName own);

}  // namespace lexorva
