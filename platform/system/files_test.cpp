#include "platform/system/files.h"
#include "tests/support/read_file.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <sys/stat.h>
#include <unistd.h>

namespace lexorva {
namespace {

namespace fs = std::filesystem;

// Runs in a fresh directory made the current one, and goes back afterwards.
class InScratchDirectory : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(dir_);
    fs::current_path(dir_);
  }
  void TearDown() override {
    fs::current_path(previous_);
  }
  void MakeFile(const char* name, const char* contents = "x") { std::ofstream(dir_ / name) << contents; }
  bool HasTextOf(const char* extension) { return !files_.NamesWithExtension(extension, 1).names.empty(); }

  const fs::path previous_ = fs::current_path();
  const testing::TempFolder folder_{"lexorva-files"};
  const fs::path dir_ = folder_.path();
  PosixFiles files_{"/nowhere"};
};

TEST_F(InScratchDirectory, OnlyOrdinaryFilesCount) {
  fs::create_directories(dir_ / "sub.2");
  MakeFile("resulta.log");
  PosixFiles home(dir_.string());
  EXPECT_TRUE(home.IsOrdinaryFile("c:\\resulta.log"));
  EXPECT_FALSE(home.IsOrdinaryFile("c:\\sub.2")) << "a directory is not a text";
  EXPECT_FALSE(home.IsOrdinaryFile("c:\\missing"));
}

TEST_F(InScratchDirectory, OnlyAnOrdinaryFileWithThatExactExtensionCounts) {
  fs::create_directories(dir_ / "textos.2");
  for (const char* name : {"2", ".2", "1.12", "1.2.bak", "1.22", "notas2", "3.20"}) MakeFile(name);
  EXPECT_FALSE(HasTextOf("2")) << "directories and other names do not count";
  MakeFile("12.2");
  EXPECT_TRUE(HasTextOf("2"));
  EXPECT_FALSE(HasTextOf("3"));
  EXPECT_TRUE(HasTextOf("12"));
}

TEST_F(InScratchDirectory, TheHomeDirectoryIsNotSearched) {
  MakeFile("5.7");
  fs::create_directories(dir_ / "elsewhere");
  fs::current_path(dir_ / "elsewhere");
  EXPECT_TRUE(PosixFiles(dir_.string()).NamesWithExtension("7", 10).names.empty())
      << "only the current directory holds the texts";
}

TEST_F(InScratchDirectory, ListsTheOrdinaryFilesWithThatExtension) {
  for (const char* name : {"12.2", "3.2", "1.12", "notas.2", "2"}) MakeFile(name);
  fs::create_directories(dir_ / "5.2");
  ASSERT_EQ(::mkfifo((dir_ / "7.2").c_str(), 0600), 0);
  Listing listing = files_.NamesWithExtension("2", 100);
  EXPECT_TRUE(listing.error.Ok());
  std::sort(listing.names.begin(), listing.names.end());
  EXPECT_EQ(listing.names, (std::vector<std::string>{"12.2", "3.2", "notas.2"}));
  EXPECT_EQ(files_.NamesWithExtension("2", 2).names.size(), 2u);
}

std::string ReadAll(InputFile& file) {
  std::string contents;
  char block[3];
  for (ReadResult read; (read = file.Read(block, sizeof block)).bytes > 0;) contents.append(block, read.bytes);
  return contents;
}

TEST_F(InScratchDirectory, OpensOnlyOrdinaryFilesForReadingAndSaysWhyNot) {
  MakeFile("1.1", "texto\r\n");
  fs::create_directories(dir_ / "0");
  ASSERT_EQ(::mkfifo((dir_ / "2.1").c_str(), 0600), 0);
  const Opened<InputFile> text = files_.OpenForReading("1.1");
  ASSERT_TRUE(text);
  EXPECT_EQ(ReadAll(*text), "texto\r\n");
  const std::pair<const char*, int> refused[] = {
      {"0", EISDIR},    // a directory named like a text
      {"2.1", EINVAL},  // a FIFO, opened without waiting for a writer
      {"3.1", ENOENT},
  };
  for (const auto& [name, error] : refused) {
    const Opened<InputFile> file = files_.OpenForReading(name);
    EXPECT_FALSE(file) << name;
    EXPECT_EQ(file.error.code(), error) << name;
    // The failure's message names the path on this machine.
    EXPECT_EQ(file.error.file(), files_.PathOf(name)) << name;
    EXPECT_EQ(file.error.operation(), Operation::kOpen) << name;
  }
}

TEST_F(InScratchDirectory, CreatesANewOrdinaryFileWhateverStoodUnderTheName) {
  PosixFiles home(dir_.string());
  fs::create_directories(dir_ / "elsewhere");
  std::ofstream(dir_ / "elsewhere" / "kept") << "not ours";
  MakeFile("resulta.log", "the last report");
  ASSERT_EQ(::mkfifo((dir_ / "lista98.tmp").c_str(), 0600), 0);
  fs::create_symlink(dir_ / "elsewhere" / "kept", dir_ / "enlace");
  fs::create_symlink(dir_ / "elsewhere" / "planted", dir_ / "colgante");
  for (const char* name : {"resulta.log", "lista98.tmp", "enlace", "colgante", "nuevo"}) {
    const Opened<OutputFile> file = home.Create(std::string("c:\\") + name);
    ASSERT_TRUE(file) << name << ": " << Describe(file.error);
    EXPECT_TRUE(file->Write("nuevo").Ok()) << name;
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir_ / name))) << name << " is an ordinary file now";
    EXPECT_EQ(testing::ReadWholeFile(dir_ / name), "nuevo") << name << ": written at once, the old contents gone";
  }
  EXPECT_EQ(testing::ReadWholeFile(dir_ / "elsewhere" / "kept"), "not ours") << "a link is never followed";
  EXPECT_FALSE(fs::exists(dir_ / "elsewhere" / "planted")) << "nothing is made where a dangling link pointed";
}

TEST_F(InScratchDirectory, ADirectoryIsNeitherReplacedNorDeleted) {
  PosixFiles home(dir_.string());
  fs::create_directories(dir_ / "lista98.tmp");
  const Opened<OutputFile> list = home.Create("c:\\lista98.tmp");
  EXPECT_FALSE(list);
  EXPECT_EQ(list.error.code(), EISDIR);
  EXPECT_EQ(home.Delete("c:\\lista98.tmp").code(), EISDIR);
  EXPECT_TRUE(fs::is_directory(dir_ / "lista98.tmp"));
  MakeFile("resulta.log");
  EXPECT_TRUE(home.Delete("c:\\resulta.log").Ok());
  EXPECT_EQ(home.Delete("c:\\resulta.log").code(), ENOENT);
  EXPECT_EQ(PosixFiles((dir_ / "missing").string()).Create("c:\\resulta.log").error.code(), ENOENT);
}

TEST_F(InScratchDirectory, ALockIsHeldByOneAtATime) {
  PosixFiles home(dir_.string());
  {
    const Opened<HeldLock> first = home.Lock("c:\\resulta.lck");
    ASSERT_TRUE(first) << Describe(first.error);
    const Opened<HeldLock> second = PosixFiles(dir_.string()).Lock("c:\\resulta.lck");
    EXPECT_FALSE(second);
    EXPECT_EQ(second.error.code(), EWOULDBLOCK);
  }
  EXPECT_TRUE(home.Lock("c:\\resulta.lck")) << "let go with its owner";
  EXPECT_TRUE(fs::is_regular_file(dir_ / "resulta.lck")) << "the lock file stays";
  fs::create_symlink(dir_ / "elsewhere", dir_ / "enlace.lck");
  EXPECT_EQ(home.Lock("c:\\enlace.lck").error.code(), ELOOP) << "never through a link";
  EXPECT_FALSE(fs::exists(dir_ / "elsewhere"));
}

TEST(MemoryFiles, OnlyNamesOfTheCurrentDirectoryCount) {
  MemoryFiles files;
  files.files = {{"c:\\resulta.2", ""}, {"textos\\4.2", ""}, {"1.12", ""}, {".2", ""}};
  EXPECT_TRUE(files.NamesWithExtension("2", 10).names.empty());
  files.files["4.2"] = "";
  EXPECT_EQ(files.NamesWithExtension("2", 10).names, std::vector<std::string>{"4.2"});
}

TEST(MemoryFiles, AFullDiskTakesWhatFitsThenFails) {
  MemoryFiles files;
  files.spaceLeft = 5;
  const Opened<OutputFile> file = files.Create("c:\\resulta.log");
  EXPECT_TRUE(file->Write("abc").Ok());
  EXPECT_EQ(file->Write("defg").code(), ENOSPC);
  EXPECT_EQ(files.files.at("c:\\resulta.log"), "abcde");
}

}  // namespace
}  // namespace lexorva
