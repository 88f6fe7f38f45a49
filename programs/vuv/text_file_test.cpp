#include "programs/vuv/text_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>

#include "tests/support/temp_folder.h"

namespace lexorva {
namespace {

using testing::TempFolder;

std::size_t OpenDescriptors() {
  std::size_t count = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) ++count;
  return count;
}

TEST(TextFileTest, ReadsEveryByteOrSaysWhyNot) {
  TempFolder dir;
  const std::string bytes("uno\r\n\0\xFF\x1A" "fin", 10);
  dir.Write("1.2", bytes);
  dir.Write("vacio", "");
  dir.Write("grande", std::string(101, 'x'));
  dir.Write("justo", std::string(100, 'x'));
  std::filesystem::create_directory(dir.Path("carpeta"));
  // A FIFO nobody writes to: opening it to read would wait for a writer.
  ASSERT_EQ(mkfifo(dir.Path("tuberia").c_str(), 0600), 0);
  const struct {
    std::string path;
    FileProblem problem;
    std::string bytes;
  } cases[] = {
      {dir.Path("1.2"), FileProblem::None, bytes},
      {dir.Path("vacio"), FileProblem::None, ""},
      {dir.Path("justo"), FileProblem::None, std::string(100, 'x')},
      {dir.Path("falta"), FileProblem::NotFound, ""},
      {dir.Path("1.2") + "/", FileProblem::NotFound, ""},
      {"", FileProblem::NotFound, ""},
      {dir.Path("carpeta"), FileProblem::Directory, ""},
      {dir.Path("tuberia"), FileProblem::NotAFile, ""},
      {"/dev/null", FileProblem::NotAFile, ""},
      {"/dev/zero", FileProblem::NotAFile, ""},
      {dir.Path("grande"), FileProblem::TooLarge, ""},
  };
  const std::size_t descriptors = OpenDescriptors();
  for (const auto& c : cases) {
    const TextFile file = ReadTextFile(c.path, 100);
    EXPECT_EQ(file.problem, c.problem) << c.path;
    EXPECT_EQ(file.bytes, c.bytes) << c.path;
    EXPECT_EQ(OpenDescriptors(), descriptors) << c.path << " left its descriptor open";
  }
}

// Files of /proc claim a size of 0; the text is what reading them gives.
TEST(TextFileTest, AFileIsReadToItsEndWhateverSizeItClaims) {
  const TextFile status = ReadTextFile("/proc/self/status");
  EXPECT_EQ(status.problem, FileProblem::None);
  EXPECT_TRUE(status.bytes.starts_with("Name:")) << status.bytes.substr(0, 40);
  EXPECT_EQ(ReadTextFile("/proc/self/status", 10).problem, FileProblem::TooLarge)
      << "a file past the limit is refused even when it claims less";
}

// Even root cannot read address 0 of its own memory: the read itself fails.
TEST(TextFileTest, AFailingReadMakesTheFileUnreadable) {
  const TextFile memory = ReadTextFile("/proc/self/mem");
  EXPECT_EQ(memory.problem, FileProblem::Unreadable);
  EXPECT_EQ(memory.bytes, "");
}

// Permissions cannot be taken from root, which the tests run as: the errno
// open(2) gives for each case is mapped instead.
TEST(TextFileTest, EachOpenErrorGivesItsReason) {
  const struct {
    int error;
    FileProblem problem;
  } cases[] = {
      {ENOENT, FileProblem::NotFound},       {ENOTDIR, FileProblem::NotFound},
      {ENAMETOOLONG, FileProblem::NotFound}, {EACCES, FileProblem::NoPermission},
      {EPERM, FileProblem::NoPermission},    {EISDIR, FileProblem::Directory},
      {ENXIO, FileProblem::NotAFile},        {ENODEV, FileProblem::NotAFile},
      {EIO, FileProblem::Unreadable},        {ELOOP, FileProblem::Unreadable},
      {EMFILE, FileProblem::Unreadable},
  };
  for (const auto& c : cases) EXPECT_EQ(ProblemOfOpenError(c.error), c.problem) << "errno " << c.error;
}

}  // namespace
}  // namespace lexorva
