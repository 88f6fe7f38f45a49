#include <algorithm>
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
  MemoryInputFile(MemoryFiles& files, std::string contents, bool failsAfterFirstBlock)
      : count_(files), contents_(std::move(contents)), block_(files.readBlock), fails_(failsAfterFirstBlock) {}
  std::ptrdiff_t Read(char* buffer, std::size_t size) override {
    if (fails_ && offset_ > 0) return -1;
    const std::size_t count = std::min({size, block_, contents_.size() - offset_});
    std::memcpy(buffer, contents_.data() + offset_, count);
    offset_ += count;
    return static_cast<std::ptrdiff_t>(count);
  }
  bool Seek(std::uint64_t offset) override {
    if (offset > contents_.size()) return false;
    offset_ = offset;
    return true;
  }

 private:
  OpenCount count_;
  std::string contents_;
  std::size_t offset_ = 0;
  std::size_t block_;
  bool fails_;
};

class EndlessInputFile final : public InputFile {
 public:
  explicit EndlessInputFile(MemoryFiles& files) : count_(files), block_(files.readBlock) {}
  std::ptrdiff_t Read(char* buffer, std::size_t size) override {
    const std::size_t count = std::min(size, block_);
    std::memset(buffer, ' ', count);
    return static_cast<std::ptrdiff_t>(count);
  }
  bool Seek(std::uint64_t) override { return true; }

 private:
  OpenCount count_;
  std::size_t block_;
};

class MemoryOutputFile final : public OutputFile {
 public:
  MemoryOutputFile(MemoryFiles& files, std::string name) : count_(files), files_(files), name_(std::move(name)) {}
  bool Write(std::string_view bytes) override {
    const std::lock_guard<std::mutex> held(*files_.lock);
    if (files_.refused.count(name_) != 0) return false;
    files_.files[name_].append(bytes);
    return true;
  }

 private:
  OpenCount count_;
  MemoryFiles& files_;
  std::string name_;
};

}  // namespace

bool MemoryFiles::IsOrdinaryFile(std::string_view dosName) {
  const std::lock_guard<std::mutex> held(*lock);
  return files.count(std::string(dosName)) != 0;
}

bool MemoryFiles::HasFileWithExtension(std::string_view extension) {
  return !NamesWithExtension(extension).empty();
}

std::vector<std::string> MemoryFiles::NamesWithExtension(std::string_view extension) {
  const std::lock_guard<std::mutex> held(*lock);
  std::vector<std::string> names;
  for (const auto& [name, contents] : files) {
    if (InCurrentDirectory(name) && HasExtension(name, extension)) names.push_back(name);
  }
  return names;
}

std::unique_ptr<InputFile> MemoryFiles::OpenForReading(std::string_view dosName) {
  const std::lock_guard<std::mutex> held(*lock);
  const std::string name(dosName);
  opened.push_back(name);
  if (endless.count(name) != 0) return std::make_unique<EndlessInputFile>(*this);
  const auto file = files.find(name);
  if (file == files.end() || refused.count(name) != 0) return nullptr;
  return std::make_unique<MemoryInputFile>(*this, file->second, failingReads.count(name) != 0);
}

std::unique_ptr<OutputFile> MemoryFiles::Create(std::string_view dosName) {
  const std::lock_guard<std::mutex> held(*lock);
  const std::string name(dosName);
  if (refused.count(name) != 0) return nullptr;
  files[name].clear();
  created.push_back(name);
  return std::make_unique<MemoryOutputFile>(*this, name);
}

bool MemoryFiles::Delete(std::string_view dosName) {
  const std::lock_guard<std::mutex> held(*lock);
  return files.erase(std::string(dosName)) != 0;
}

}  // namespace lexorva
