#include "platform/dos_path.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "platform/files.h"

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

}  // namespace
}  // namespace lexorva
