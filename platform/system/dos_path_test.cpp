#include "platform/system/dos_path.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include <sys/stat.h>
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

TEST_F(InScratchDirectory, ListsTheOrdinaryFilesWithThatExtension) {
  for (const char* name : {"12.2", "3.2", "1.12", "notas.2", "2"}) MakeFile(name);
  std::filesystem::create_directories(dir_ / "5.2");
  ASSERT_EQ(::mkfifo((dir_ / "7.2").c_str(), 0600), 0);
  std::vector<std::string> names = files_.NamesWithExtension("2");
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"12.2", "3.2", "notas.2"}));
}

std::string ReadAll(InputFile& file) {
  std::string contents;
  char block[3];
  for (std::ptrdiff_t count; (count = file.Read(block, sizeof block)) > 0;) contents.append(block, count);
  return contents;
}

TEST_F(InScratchDirectory, OpensOnlyOrdinaryFilesForReading) {
  std::ofstream(dir_ / "1.1") << "texto\r\n";
  std::filesystem::create_directories(dir_ / "0");
  ASSERT_EQ(::mkfifo((dir_ / "2.1").c_str(), 0600), 0);
  const std::unique_ptr<InputFile> text = files_.OpenForReading("1.1");
  ASSERT_TRUE(text);
  EXPECT_EQ(ReadAll(*text), "texto\r\n");
  EXPECT_FALSE(files_.OpenForReading("0")) << "a directory named like a text";
  EXPECT_FALSE(files_.OpenForReading("2.1")) << "a FIFO named like a text, opened without waiting for a writer";
  EXPECT_FALSE(files_.OpenForReading("3.1"));
}

TEST_F(InScratchDirectory, CreatesAndDeletesOnlyOrdinaryFiles) {
  PosixFiles files(dir_.string());
  std::ofstream(dir_ / "resulta.log") << "the last report";
  const std::unique_ptr<OutputFile> report = files.Create("c:\\resulta.log");
  ASSERT_TRUE(report);
  EXPECT_TRUE(report->Write("nuevo"));
  EXPECT_EQ(std::filesystem::file_size(dir_ / "resulta.log"), 5u) << "written at once, the old contents gone";
  EXPECT_TRUE(files.Delete("c:\\resulta.log"));
  EXPECT_FALSE(files.Delete("c:\\resulta.log"));
  std::filesystem::create_directories(dir_ / "lista98.tmp");
  EXPECT_FALSE(files.Create("c:\\lista98.tmp"));
  EXPECT_FALSE(files.Delete("c:\\lista98.tmp"));
  EXPECT_TRUE(std::filesystem::is_directory(dir_ / "lista98.tmp")) << "a directory is never removed";
  EXPECT_FALSE(PosixFiles((dir_ / "missing").string()).Create("c:\\resulta.log"));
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
