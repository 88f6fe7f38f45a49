#include "programs/vuv/text_file.h"

#include <algorithm>
#include <cerrno>
#include <new>
#include <utility>

#include "platform/system/ordinary_file.h"

namespace lexorva {

namespace {

FileProblem ProblemOf(const SystemError& error) {
  if (error.code() == EFBIG) return FileProblem::TooLarge;
  if (error.operation() != Operation::kOpen) return FileProblem::Unreadable;
  if (error.code() == EINVAL) return FileProblem::NotAFile;  // open and checked: not an ordinary file
  return ProblemOfOpenError(error.code());
}

}  // namespace

FileProblem ProblemOfOpenError(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR:
    case ENAMETOOLONG: return FileProblem::NotFound;
    case EACCES:
    case EPERM: return FileProblem::NoPermission;
    case EISDIR: return FileProblem::Directory;
    case ENXIO:  // a socket, or a device with nothing behind it
    case ENODEV: return FileProblem::NotAFile;
    default: return FileProblem::Unreadable;
  }
}

TextFile ReadTextFile(const std::string& path, std::uintmax_t largest) {
  if (path.empty()) return {FileProblem::NotFound, {}};
  try {
    WholeFile file = ReadOrdinaryFile(path, static_cast<std::size_t>(std::min<std::uintmax_t>(largest, SIZE_MAX - 1)));
    if (!file.error.Ok()) return {ProblemOf(file.error), {}};
    return {FileProblem::None, std::move(file.bytes)};
  } catch (const std::bad_alloc&) {
    return {FileProblem::NoMemory, {}};
  }
}

}  // namespace lexorva
