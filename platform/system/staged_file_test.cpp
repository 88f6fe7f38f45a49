#include "platform/system/staged_file.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <iterator>

#include "tests/support/temp_folder.h"
#include "tests/support/read_file.h"

namespace lexorva {
namespace {

namespace fs = std::filesystem;

// The folder's names, sorted, and a file's bytes.
std::vector<std::string> Names(const testing::TempFolder& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder.Path())) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}
std::string Read(const testing::TempFolder& folder, const std::string& name) {
  return testing::ReadWholeFile(folder.Path(name));
}

// A write that takes a few bytes at a time and fails once `budget` is spent,
// as a disk that fills up half-way through a text.
std::size_t writeBudget = 0;
ssize_t WriteUntilFull(int fd, const void* bytes, std::size_t size) {
  if (writeBudget == 0) {
    errno = ENOSPC;
    return -1;
  }
  const std::size_t n = std::min({size, writeBudget, std::size_t{7}});
  writeBudget -= n;
  return ::write(fd, bytes, n);
}
int RenameRefused(const char*, const char*, bool) {
  errno = EXDEV;
  return -1;
}

TEST(StagedFile, ReplacesOrKeepsAnExistingFileWhole) {
  testing::TempFolder folder;
  folder.Write("1.1", "old");
  StagedFile kept(folder.Path(), "1.1");
  kept.Write("new");
  EXPECT_FALSE(kept.Commit(true));
  EXPECT_EQ(kept.error().code(), EEXIST);
  EXPECT_EQ(Read(folder, "1.1"), "old");

  StagedFile replacing(folder.Path(), "1.1");
  replacing.Write("new text");
  EXPECT_TRUE(replacing.Commit(false));
  EXPECT_EQ(Read(folder, "1.1"), "new text");
  EXPECT_EQ(Names(folder), std::vector<std::string>{"1.1"});
}

// A text the user made read-only for others, or writable by a group, stays
// so when it is replaced; a new one follows the umask.
TEST(StagedFile, AReplacedFileKeepsItsMode) {
  testing::TempFolder folder;
  for (const unsigned mode : {0600u, 0640u, 0664u, 0444u}) {
    folder.Write("1.1", "old");
    ::chmod(folder.Path("1.1").c_str(), mode);
    EXPECT_TRUE(WriteStagedFile(folder.Path(), "1.1", "new").Ok()) << std::oct << mode;
    struct stat status{};
    ASSERT_EQ(::stat(folder.Path("1.1").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, mode) << std::oct << mode;
    EXPECT_EQ(Read(folder, "1.1"), "new");
  }
  const mode_t umask = ::umask(022);
  EXPECT_TRUE(WriteStagedFile(folder.Path(), "2.1", "new").Ok());
  ::umask(umask);
  struct stat status{};
  ASSERT_EQ(::stat(folder.Path("2.1").c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 07777, 0644u);
}

TEST(StagedFile, AFailureMidWriteLeavesTheOldFileAndNoTemporary) {
  for (const bool existing : {false, true}) {
    testing::TempFolder folder;
    if (existing) folder.Write("2.3", "the whole old text");
    writeBudget = 20;
    StagedFile file(folder.Path(), "2.3", {WriteUntilFull, SystemStagedFileCalls().rename});
    file.Write(std::string(100, 'x'));
    file.Write("more");
    EXPECT_FALSE(file.Commit(false));
    EXPECT_EQ(file.error().code(), ENOSPC);
    // The failure names the final name, never the temporary one.
    EXPECT_EQ(Describe(file.error()), "no se puede escribir " + file.target().string() + ": no queda espacio en el disco");
    EXPECT_EQ(Names(folder), existing ? std::vector<std::string>{"2.3"} : std::vector<std::string>{});
    if (existing) {
      EXPECT_EQ(Read(folder, "2.3"), "the whole old text");
    }
  }
}

TEST(StagedFile, ARenameThatFailsLeavesNoTemporary) {
  testing::TempFolder folder;
  StagedFile file(folder.Path(), "0", {SystemStagedFileCalls().write, RenameRefused});
  file.Write("text");
  EXPECT_FALSE(file.Commit(false));
  EXPECT_EQ(file.error().code(), EXDEV);
  EXPECT_EQ(file.error().operation(), Operation::kRename);
  EXPECT_TRUE(Names(folder).empty());
}

TEST(StagedFile, DroppedBeforeCommitLeavesNothing) {
  testing::TempFolder folder;
  {
    StagedFile file(folder.Path(), "4.5");
    file.Write("half");
    EXPECT_EQ(Names(folder).size(), 1u);  // the temporary file, under another name
  }
  EXPECT_TRUE(Names(folder).empty());
}

TEST(StagedFile, AFileInThePlaceOfTheFolderIsTheErrorAtOnce) {
  testing::TempFolder folder;
  folder.Write("file", "not a folder");
  StagedFile inFile(folder.Path("file"), "1.1");
  EXPECT_EQ(inFile.error().code(), ENOTDIR);
  EXPECT_EQ(inFile.error().operation(), Operation::kCreate);
  EXPECT_EQ(inFile.error().file(), inFile.target().string());
  EXPECT_FALSE(inFile.Commit(false));
}

TEST(StagedFile, AFolderThatCannotBeWrittenIsTheErrorAtOnce) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into any folder";
  testing::TempFolder folder;
  fs::permissions(folder.Path(), fs::perms::owner_read | fs::perms::owner_exec);
  StagedFile file(folder.Path(), "1.1");
  EXPECT_EQ(file.error().code(), EACCES);
  EXPECT_FALSE(file.Commit(false));
}

}  // namespace
}  // namespace lexorva
