#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/system/files.h"

namespace lexorva {

namespace {

bool InCurrentDirectory(std::string_view name) { return name.find_first_of(":\\") == std::string::npos; }

// Counts itself among the open files while it lives.
class OpenCount {
 public:
  // Made with the files' lock held.
  explicit OpenCount(MemoryFiles& files) : files_(files) {
    files_.mostOpenFiles = std::max(files_.mostOpenFiles, ++files_.openFiles);
  }
  OpenCount(const OpenCount&) = delete;
  OpenCount& operator=(const OpenCount&) = delete;
  ~OpenCount() {
    const std::lock_guard<std::mutex> held(*files_.lock);
    --files_.openFiles;
  }

 private:
  MemoryFiles& files_;
};

class MemoryInputFile final : public InputFile {
 public:
  MemoryInputFile(MemoryFiles& files, std::string name, std::string contents, bool failsAfterFirstBlock)
      : count_(files),
        name_(std::move(name)),
        contents_(std::move(contents)),
        block_(files.readBlock),
        fails_(failsAfterFirstBlock) {}
  ReadResult Read(char* buffer, std::size_t size) override {
    if (fails_ && offset_ > 0) return {0, SystemError(Operation::kRead, name_, EIO)};
    const std::size_t count = std::min({size, block_, contents_.size() - offset_});
    std::memcpy(buffer, contents_.data() + offset_, count);
    offset_ += count;
    return {count, {}};
  }
  SystemError Seek(std::uint64_t offset) override {
    if (offset > contents_.size()) return SystemError(Operation::kSeek, name_, EINVAL);
    offset_ = offset;
    return {};
  }

 private:
  OpenCount count_;
  std::string name_;
  std::string contents_;
  std::size_t offset_ = 0;
  std::size_t block_;
  bool fails_;
};

class EndlessInputFile final : public InputFile {
 public:
  explicit EndlessInputFile(MemoryFiles& files) : count_(files), block_(files.readBlock) {}
  ReadResult Read(char* buffer, std::size_t size) override {
    const std::size_t count = std::min(size, block_);
    std::memset(buffer, ' ', count);
    return {count, {}};
  }
  SystemError Seek(std::uint64_t) override { return {}; }

 private:
  OpenCount count_;
  std::size_t block_;
};

class MemoryOutputFile final : public OutputFile {
 public:
  MemoryOutputFile(MemoryFiles& files, std::string name) : count_(files), files_(files), name_(std::move(name)) {}
  SystemError Write(std::string_view bytes) override {
    const std::lock_guard<std::mutex> held(*files_.lock);
    if (files_.refused.count(name_) != 0) return SystemError(Operation::kWrite, name_, EACCES);
    std::string& contents = files_.files[name_];
    if (files_.spaceLeft && *files_.spaceLeft < bytes.size()) {
      contents.append(bytes.substr(0, *files_.spaceLeft));
      files_.spaceLeft = 0;
      return SystemError(Operation::kWrite, name_, ENOSPC);
    }
    if (files_.spaceLeft) *files_.spaceLeft -= bytes.size();
    contents.append(bytes);
    return {};
  }

 private:
  OpenCount count_;
  MemoryFiles& files_;
  std::string name_;
};

class MemoryLock final : public HeldLock {
 public:
  // Made with the files' lock held.
  MemoryLock(MemoryFiles& files, std::string name) : files_(files), name_(std::move(name)) {
    files_.locksHeld.insert(name_);
  }
  ~MemoryLock() override {
    const std::lock_guard<std::mutex> held(*files_.lock);
    files_.locksHeld.erase(name_);
  }

 private:
  MemoryFiles& files_;
  std::string name_;
};

}  // namespace

bool MemoryFiles::IsOrdinaryFile(std::string_view dosName) {
  const std::lock_guard<std::mutex> held(*lock);
  return files.count(std::string(dosName)) != 0;
}

Listing MemoryFiles::NamesWithExtension(std::string_view extension, std::size_t most) {
  const std::lock_guard<std::mutex> held(*lock);
  if (listingError != 0) return {{}, SystemError(Operation::kList, ".", listingError)};
  Listing listing;
  for (const auto& [name, contents] : files) {
    if (listing.names.size() == most) break;
    if (InCurrentDirectory(name) && HasExtension(name, extension)) listing.names.push_back(name);
  }
  return listing;
}

Opened<InputFile> MemoryFiles::OpenForReading(std::string_view dosName) {
  const std::lock_guard<std::mutex> held(*lock);
  const std::string name(dosName);
  opened.push_back(name);
  if (endless.count(name) != 0) return {std::make_unique<EndlessInputFile>(*this), {}};
  const auto file = files.find(name);
  if (file == files.end()) return {nullptr, SystemError(Operation::kOpen, name, ENOENT)};
  if (refused.count(name) != 0) return {nullptr, SystemError(Operation::kOpen, name, EACCES)};
  return {std::make_unique<MemoryInputFile>(*this, name, file->second, failingReads.count(name) != 0), {}};
}

Opened<OutputFile> MemoryFiles::Create(std::string_view dosName) {
  const std::lock_guard<std::mutex> held(*lock);
  const std::string name(dosName);
  if (refused.count(name) != 0) return {nullptr, SystemError(Operation::kCreate, name, EACCES)};
  files[name].clear();
  created.push_back(name);
  return {std::make_unique<MemoryOutputFile>(*this, name), {}};
}

SystemError MemoryFiles::Delete(std::string_view dosName) {
  const std::lock_guard<std::mutex> held(*lock);
  if (files.erase(std::string(dosName)) != 0) return {};
  return SystemError(Operation::kDelete, std::string(dosName), ENOENT);
}

Opened<HeldLock> MemoryFiles::Lock(std::string_view dosName) {
  const std::lock_guard<std::mutex> held(*lock);
  const std::string name(dosName);
  if (lockedElsewhere.count(name) != 0 || locksHeld.count(name) != 0) {
    return {nullptr, SystemError(Operation::kLock, name, EWOULDBLOCK)};
  }
  return {std::make_unique<MemoryLock>(*this, name), {}};
}

}  // namespace lexorva
