#pragma once
// Files by their DOS names ("12.3", "c:\resulta.log"), behind an interface so
// that screens can be tested on a memory file system. A file is open only
// while its object lives: unwinding closes it. Every operation that can fail
// says why: its result carries the operation, the file (its path on this
// machine, as PathOf gives it; "." for the listing) and the errno it met.

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/error/error.h"

namespace lexorva {

struct ReadResult {
  std::size_t bytes = 0;  // how many came; 0 at the end of the file
  SystemError error;      // when the file cannot be read
};

// An open file (or a held lock), or why the attempt failed.
template <class File>
struct Opened {
  std::unique_ptr<File> file;
  SystemError error;
  explicit operator bool() const { return file != nullptr; }
  File& operator*() const { return *file; }
  File* operator->() const { return file.get(); }
};

struct Listing {
  std::vector<std::string> names;  // in no particular order
  SystemError error;               // when the folder could not be read to its end
};

class InputFile {
 public:
  virtual ~InputFile() = default;
  // Up to `size` bytes into `buffer`.
  virtual ReadResult Read(char* buffer, std::size_t size) = 0;
  // Moves to `offset` bytes from the start, so that what follows is read again.
  virtual SystemError Seek(std::uint64_t offset) = 0;
};

class OutputFile {
 public:
  virtual ~OutputFile() = default;
  // Fails when the bytes could not all be written; those that fitted stay.
  virtual SystemError Write(std::string_view bytes) = 0;
};

// Held until its owner lets it go.
class HeldLock {
 public:
  virtual ~HeldLock() = default;
};

class Files {
 public:
  virtual ~Files() = default;
  // True for an ordinary file; a directory or a missing name is not one.
  virtual bool IsOrdinaryFile(std::string_view dosName) = 0;
  // The current directory's ordinary files named stem, full stop, extension
  // ("12.2" for "2"), as the DOS pattern "*.2" would find them; at most `most`.
  virtual Listing NamesWithExtension(std::string_view extension, std::size_t most) = 0;
  // An ordinary file opened for reading (never waiting on a FIFO). It may be
  // called from several threads at once, each reading its own file.
  virtual Opened<InputFile> OpenForReading(std::string_view dosName) = 0;
  // A new, empty ordinary file: whatever else had the name (an older file, a
  // FIFO, a device or a symbolic link, never a directory) is deleted first,
  // and the name is never followed elsewhere.
  virtual Opened<OutputFile> Create(std::string_view dosName) = 0;
  // Deletes what the name stands for, unless it is a directory.
  virtual SystemError Delete(std::string_view dosName) = 0;
  // An exclusive lock on a lock file of that name (made when missing, never
  // deleted); fails at once, without waiting, while another process holds it.
  virtual Opened<HeldLock> Lock(std::string_view dosName) = 0;
  // Where the name leads, for messages: the path on this machine.
  virtual std::string PathOf(std::string_view dosName) = 0;

 protected:
  // An implementation may be copied whole (a test hands its MemoryFiles over
  // by value), never sliced through this interface.
  Files() = default;
  Files(const Files&) = default;
  Files& operator=(const Files&) = default;
};

class PosixFiles final : public Files {
 public:
  explicit PosixFiles(std::string home) : home_(std::move(home)) {}
  bool IsOrdinaryFile(std::string_view dosName) override;
  Listing NamesWithExtension(std::string_view extension, std::size_t most) override;
  Opened<InputFile> OpenForReading(std::string_view dosName) override;
  Opened<OutputFile> Create(std::string_view dosName) override;
  SystemError Delete(std::string_view dosName) override;
  Opened<HeldLock> Lock(std::string_view dosName) override;
  std::string PathOf(std::string_view dosName) override;

 private:
  std::string home_;
};

// Test double: files are names with contents; names are compared as given,
// and a name without a drive or a backslash is in the current directory.
// Its operations may be called from several threads at once; its fields are
// for the test to set before and read after.
// Faults to inject: a name in `refused` can be neither opened nor created
// (EACCES); reads of a name in `failingReads` fail after its first block
// (EIO); a listing fails with `listingError`; with `spaceLeft`, writes fail
// with ENOSPC once that many bytes are written; a name in `lockedElsewhere`
// is a lock another process holds; a name in `endless` opens as a text that
// never ends (blanks, block after block).
class MemoryFiles final : public Files {
 public:
  bool IsOrdinaryFile(std::string_view dosName) override;
  Listing NamesWithExtension(std::string_view extension, std::size_t most) override;
  Opened<InputFile> OpenForReading(std::string_view dosName) override;
  Opened<OutputFile> Create(std::string_view dosName) override;
  SystemError Delete(std::string_view dosName) override;
  Opened<HeldLock> Lock(std::string_view dosName) override;
  std::string PathOf(std::string_view dosName) override { return std::string(dosName); }

  std::map<std::string, std::string> files;
  std::set<std::string> refused;
  std::set<std::string> failingReads;
  std::set<std::string> endless;
  std::set<std::string> lockedElsewhere;
  int listingError = 0;
  std::optional<std::size_t> spaceLeft;
  // Every name created and every name opened for reading, in order, the most
  // files open at once, and the locks held now.
  std::vector<std::string> created;
  std::vector<std::string> opened;
  int openFiles = 0;
  int mostOpenFiles = 0;
  std::set<std::string> locksHeld;
  // The largest block a read hands out, so that tests can cut texts anywhere.
  std::size_t readBlock = 1 << 16;

  std::unique_ptr<std::mutex> lock = std::make_unique<std::mutex>();
};

// "*.ext" finds a name of at least one character, a full stop and ext.
bool HasExtension(std::string_view name, std::string_view extension);

}  // namespace lexorva
