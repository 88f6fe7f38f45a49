#pragma once
// For tests: a file's bytes, read whole.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace lexorva::testing {

// The file's bytes as they are; empty when it cannot be read.
inline std::string ReadWholeFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace lexorva::testing
