#include "programs/vuv/text_file.h"

#include <cstdio>
#include <filesystem>
#include <memory>

namespace lexorva {

namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

TextFile ReadTextFile(const std::string& path, std::uintmax_t largest) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return {FileProblem::NotFound, {}};
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (error) return {FileProblem::Unreadable, {}};
  if (size > largest) return {FileProblem::TooLarge, {}};
  const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
  if (!file) return {FileProblem::Unreadable, {}};
  TextFile text;
  text.bytes.resize(static_cast<std::size_t>(size));
  // A file that shrank meanwhile gives what it still holds.
  text.bytes.resize(std::fread(text.bytes.data(), 1, text.bytes.size(), file.get()));
  if (std::ferror(file.get())) return {FileProblem::Unreadable, {}};
  return text;
}

}  // namespace lexorva
