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
  // True when the current directory holds an ordinary file named stem, full
  // stop, extension ("12.2" for "2"), as the DOS pattern "*.2" would find.
  virtual bool HasFileWithExtension(std::string_view extension) = 0;
};

class PosixFiles final : public Files {
 public:
  explicit PosixFiles(std::string home) : home_(std::move(home)) {}
  bool IsOrdinaryFile(std::string_view dosName) override;
  bool HasFileWithExtension(std::string_view extension) override;

 private:
  std::string home_;
};

// Test double: files are names with contents; names are compared as given,
// and a name without a drive or a backslash is in the current directory.
class MemoryFiles final : public Files {
 public:
  bool IsOrdinaryFile(std::string_view dosName) override { return files.count(std::string(dosName)) != 0; }
  bool HasFileWithExtension(std::string_view extension) override;
  std::map<std::string, std::string> files;
};

}  // namespace lexorva
