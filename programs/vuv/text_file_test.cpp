#include "programs/vuv/text_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "programs/vuv/testing/temp_directory.h"

namespace lexorva {
namespace {

using testing::TempDirectory;

TEST(TextFileTest, ReadsEveryByteOrSaysWhyNot) {
  TempDirectory dir;
  const std::string bytes("uno\r\n\0\xFF\x1A" "fin", 10);
  dir.Write("1.2", bytes);
  dir.Write("vacio", "");
  dir.Write("grande", std::string(101, 'x'));
  std::filesystem::create_directory(dir.Path("carpeta"));
  const struct {
    const char* name;
    FileProblem problem;
    std::string bytes;
  } cases[] = {
      {"1.2", FileProblem::None, bytes},
      {"vacio", FileProblem::None, ""},
      {"falta", FileProblem::NotFound, ""},
      {"carpeta", FileProblem::NotFound, ""},
      {"grande", FileProblem::TooLarge, ""},
  };
  for (const auto& c : cases) {
    const TextFile file = ReadTextFile(dir.Path(c.name), 100);
    EXPECT_EQ(file.problem, c.problem) << c.name;
    EXPECT_EQ(file.bytes, c.bytes) << c.name;
  }
  EXPECT_EQ(ReadTextFile("/dev/null").problem, FileProblem::NotFound) << "a device is no text file";
}

}  // namespace
}  // namespace lexorva
