#include "platform/system/dos_path.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "platform/system/files.h"

namespace lexorva {
namespace {

TEST(PosixPath, DriveCIsTheHomeDirectory) {
  struct Case {
    const char* dos;
    const char* home;
    const char* posix;
  };
  const Case cases[] = {
      {"c:\\resulta.log", "/home/ana", "/home/ana/resulta.log"},
      {"C:\\lista98.tmp", "/home/ana/", "/home/ana/lista98.tmp"},
      {"c:\\textos\\1.1", "/h", "/h/textos/1.1"},
      {"12.3", "/h", "12.3"},
      {"0", "/h", "0"},
      {"c:", "/h", "c:"},
      {"d:\\x", "/h", "d:\\x"},
  };
  for (const Case& c : cases) EXPECT_EQ(PosixPath(c.dos, c.home), c.posix) << c.dos;
}

TEST(PosixFiles, OnlyOrdinaryFilesCount) {
  const auto dir = std::filesystem::temp_directory_path() / ("lexorva-files-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "sub.2");
  std::ofstream(dir / "resulta.log") << "x";
  PosixFiles files(dir.string());
  EXPECT_TRUE(files.IsOrdinaryFile("c:\\resulta.log"));
  EXPECT_FALSE(files.IsOrdinaryFile("c:\\sub.2")) << "a directory is not a text";
  EXPECT_FALSE(files.IsOrdinaryFile("c:\\missing"));
  std::filesystem::remove_all(dir);
}

// Runs in a fresh directory made the current one, and goes back afterwards.
class InScratchDirectory : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(dir_);
    std::filesystem::current_path(dir_);
  }
  void TearDown() override {
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(dir_);
  }
  void MakeFile(const char* name) { std::ofstream(dir_ / name) << "x"; }

  const std::filesystem::path previous_ = std::filesystem::current_path();
  const std::filesystem::path dir_ =
      std::filesystem::temp_directory_path() / ("lexorva-ext-" + std::to_string(::getpid()));
  PosixFiles files_{"/nowhere"};
};

TEST_F(InScratchDirectory, OnlyAnOrdinaryFileWithThatExactExtensionCounts) {
  std::filesystem::create_directories(dir_ / "textos.2");
  for (const char* name : {"2", ".2", "1.12", "1.2.bak", "1.22", "notas2", "3.20"}) MakeFile(name);
  EXPECT_FALSE(files_.HasFileWithExtension("2")) << "directories and other names do not count";
  MakeFile("12.2");
  EXPECT_TRUE(files_.HasFileWithExtension("2"));
  EXPECT_FALSE(files_.HasFileWithExtension("3"));
  EXPECT_TRUE(files_.HasFileWithExtension("12"));
}

TEST_F(InScratchDirectory, TheHomeDirectoryIsNotSearched) {
  MakeFile("5.7");
  std::filesystem::create_directories(dir_ / "elsewhere");
  std::filesystem::current_path(dir_ / "elsewhere");
  EXPECT_FALSE(PosixFiles(dir_.string()).HasFileWithExtension("7")) << "only the current directory holds the texts";
}

TEST(MemoryFiles, OnlyNamesOfTheCurrentDirectoryCount) {
  MemoryFiles files;
  files.files = {{"c:\\resulta.2", ""}, {"textos\\4.2", ""}, {"1.12", ""}, {".2", ""}};
  EXPECT_FALSE(files.HasFileWithExtension("2"));
  files.files["4.2"] = "";
  EXPECT_TRUE(files.HasFileWithExtension("2"));
}

}  // namespace
}  // namespace lexorva
