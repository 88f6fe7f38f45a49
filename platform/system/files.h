#pragma once
// Files by their DOS names ("12.3", "c:\resulta.log"), behind an interface so
// that screens can be tested on a memory file system. A file is open only
// while its object lives: unwinding closes it.

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace lexorva {

class InputFile {
 public:
  virtual ~InputFile() = default;
  // Up to `size` bytes into `buffer`: how many came, 0 at the end, -1 when
  // the file cannot be read.
  virtual std::ptrdiff_t Read(char* buffer, std::size_t size) = 0;
  // Moves to `offset` bytes from the start, so that what follows is read
  // again; false when it cannot.
  virtual bool Seek(std::uint64_t offset) = 0;
};

class OutputFile {
 public:
  virtual ~OutputFile() = default;
  // False when the bytes could not all be written.
  virtual bool Write(std::string_view bytes) = 0;
};

class Files {
 public:
  virtual ~Files() = default;
  // True for an ordinary file; a directory or a missing name is not one.
  virtual bool IsOrdinaryFile(std::string_view dosName) = 0;
  // True when the current directory holds an ordinary file named stem, full
  // stop, extension ("12.2" for "2"), as the DOS pattern "*.2" would find.
  virtual bool HasFileWithExtension(std::string_view extension) = 0;
  // The names of all such files, in no particular order.
  virtual std::vector<std::string> NamesWithExtension(std::string_view extension) = 0;
  // An ordinary file opened for reading, or nothing when it cannot be. It
  // may be called from several threads at once, each reading its own file.
  virtual std::unique_ptr<InputFile> OpenForReading(std::string_view dosName) = 0;
  // A new, empty file (an ordinary file of that name is emptied), or nothing
  // when it cannot be made.
  virtual std::unique_ptr<OutputFile> Create(std::string_view dosName) = 0;
  // Deletes an ordinary file; false when there was none or it stays.
  virtual bool Delete(std::string_view dosName) = 0;
};

class PosixFiles final : public Files {
 public:
  explicit PosixFiles(std::string home) : home_(std::move(home)) {}
  bool IsOrdinaryFile(std::string_view dosName) override;
  bool HasFileWithExtension(std::string_view extension) override;
  std::vector<std::string> NamesWithExtension(std::string_view extension) override;
  std::unique_ptr<InputFile> OpenForReading(std::string_view dosName) override;
  std::unique_ptr<OutputFile> Create(std::string_view dosName) override;
  bool Delete(std::string_view dosName) override;

 private:
  std::string home_;
};

// Test double: files are names with contents; names are compared as given,
// and a name without a drive or a backslash is in the current directory.
// Its operations may be called from several threads at once; its fields are
// for the test to set before and read after.
// A name in `refused` can be neither opened nor created; reads of a name in
// `failingReads` fail after its first block; a name in `endless` opens as a
// text that never ends (blanks, block after block).
class MemoryFiles final : public Files {
 public:
  bool IsOrdinaryFile(std::string_view dosName) override;
  bool HasFileWithExtension(std::string_view extension) override;
  std::vector<std::string> NamesWithExtension(std::string_view extension) override;
  std::unique_ptr<InputFile> OpenForReading(std::string_view dosName) override;
  std::unique_ptr<OutputFile> Create(std::string_view dosName) override;
  bool Delete(std::string_view dosName) override;

  std::map<std::string, std::string> files;
  std::set<std::string> refused;
  std::set<std::string> failingReads;
  std::set<std::string> endless;
  // Every name created and every name opened for reading, in order, and the
  // most files open at once.
  std::vector<std::string> created;
  std::vector<std::string> opened;
  int openFiles = 0;
  int mostOpenFiles = 0;
  // The largest block a read hands out, so that tests can cut texts anywhere.
  std::size_t readBlock = 1 << 16;

  std::unique_ptr<std::mutex> lock = std::make_unique<std::mutex>();
};

// "*.ext" finds a name of at least one character, a full stop and ext.
bool HasExtension(std::string_view name, std::string_view extension);

}  // namespace lexorva
