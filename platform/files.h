#pragma once
// Files by their DOS names ("12.3", "c:\resulta.log"), behind an interface so
// that screens can be tested on a memory file system.

#include <map>
#include <string>
#include <string_view>

namespace lexorva {

class Files {
 public:
  virtual ~Files() = default;
  // True for an ordinary file; a directory or a missing name is not one.
  virtual bool IsOrdinaryFile(std::string_view dosName) = 0;
};

class PosixFiles final : public Files {
 public:
  explicit PosixFiles(std::string home) : home_(std::move(home)) {}
  bool IsOrdinaryFile(std::string_view dosName) override;

 private:
  std::string home_;
};

// Test double: files are names with contents; names are compared as given.
class MemoryFiles final : public Files {
 public:
  bool IsOrdinaryFile(std::string_view dosName) override { return files.count(std::string(dosName)) != 0; }
  std::map<std::string, std::string> files;
};

}  // namespace lexorva
