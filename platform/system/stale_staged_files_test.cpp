#include "platform/system/stale_staged_files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>

#include "platform/system/staged_file.h"
#include "tests/support/temp_folder.h"

namespace lexorva {
namespace {

namespace fs = std::filesystem;

// The id of a process that has ended: a child that exits at once, waited for.
std::string EndedProcess() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  return std::to_string(child);
}

std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// The names a library holds: "0" and "row.pack".
bool TextName(std::string_view name) {
  const std::size_t dot = name.find('.');
  return name == "0" || (dot != std::string_view::npos && dot > 0 && dot + 1 < name.size() &&
                         name.find_first_not_of("0123456789.") == std::string_view::npos &&
                         name.find('.', dot + 1) == std::string_view::npos);
}

TEST(StaleStagedFiles, RemovesOnlyTheProgramsOwnTemporariesThatNoProcessHolds) {
  testing::TempFolder folder;
  const std::string gone = EndedProcess();
  const std::string alive = std::to_string(::getpid());
  const std::vector<std::string> kept = {
      "10.1",                                   // a text
      ".10.1.lexorva-x" + gone + "-0",          // not a process id
      ".10.1.lexorva-" + gone,                  // no attempt number
      ".10.1.lexorva-0" + gone + "-0",          // a number the program does not write so
      ".10.1.lexorva-" + gone + "-100",         // beyond the attempts
      "10.1.lexorva-" + gone + "-0",            // not hidden
      ".mis notas.lexorva-999999-0",            // a user's own file
      ".indice.json.lexorva-" + gone + "-0",    // not a name the program writes here
      ".lexorva-" + gone + "-0",                // no final name
  };
  for (const std::string& name : kept) std::ofstream(folder.Path(name)) << "x";
  // Left by a process that ended, and by one that runs (this one) but holds
  // no lock on it: both stale.
  std::ofstream(folder.Path(".10.1.lexorva-" + gone + "-0")) << "half";
  std::ofstream(folder.Path(".0.lexorva-" + alive + "-3")) << "half";
  // Not ordinary files: they stay, and a FIFO does not block.
  fs::create_directory(folder.Path(".2.1.lexorva-" + gone + "-0"));
  fs::create_symlink(folder.Path("10.1"), folder.Path(".3.1.lexorva-" + gone + "-0"));
  ASSERT_EQ(::mkfifo(folder.Path(".4.1.lexorva-" + gone + "-0").c_str(), 0600), 0);

  EXPECT_EQ(RemoveStaleStagedFiles(folder.Path(), TextName),
            (std::vector<std::string>{".0.lexorva-" + alive + "-3", ".10.1.lexorva-" + gone + "-0"}));
  std::vector<std::string> left = kept;
  for (const char* text : {".2.1.", ".3.1.", ".4.1."}) left.push_back(text + ("lexorva-" + gone + "-0"));
  std::sort(left.begin(), left.end());
  EXPECT_EQ(Names(folder.Path()), left);
  EXPECT_TRUE(RemoveStaleStagedFiles(folder.Path("no-such-folder"), TextName).empty());
}

// The process id in a name says nothing of a process in another PID
// namespace: the writer's lock does. A file held by a process whose id is
// not the one in its name (as one of another namespace), and a staged file
// of this process flushed but not yet renamed, stay.
TEST(StaleStagedFiles, ATemporaryHeldByItsWriterStays) {
  testing::TempFolder folder;
  const std::string held = folder.Path(".2.2.lexorva-" + EndedProcess() + "-0");
  std::ofstream(held) << "half";
  int ready[2], release[2];
  ASSERT_EQ(::pipe(ready), 0);
  ASSERT_EQ(::pipe(release), 0);
  const pid_t writer = ::fork();
  if (writer == 0) {
    const int fd = ::open(held.c_str(), O_WRONLY);
    const char done = fd >= 0 && ::flock(fd, LOCK_EX) == 0 ? 'y' : 'n';
    (void)!::write(ready[1], &done, 1);
    char go;
    (void)!::read(release[0], &go, 1);
    ::_exit(0);
  }
  char done = 0;
  ASSERT_EQ(::read(ready[0], &done, 1), 1);
  ASSERT_EQ(done, 'y');

  StagedFile staged(folder.Path(), "10.1");
  staged.Write("being written");
  staged.Flush();
  EXPECT_TRUE(RemoveStaleStagedFiles(folder.Path(), TextName).empty());
  EXPECT_TRUE(fs::exists(held));
  EXPECT_TRUE(staged.Commit(false));
  EXPECT_TRUE(fs::exists(folder.Path("10.1")));

  ASSERT_EQ(::write(release[1], "x", 1), 1);
  ::waitpid(writer, nullptr, 0);
  for (int fd : {ready[0], ready[1], release[0], release[1]}) ::close(fd);
  EXPECT_EQ(RemoveStaleStagedFiles(folder.Path(), TextName), std::vector<std::string>{fs::path(held).filename()});
  EXPECT_EQ(Names(folder.Path()), std::vector<std::string>{"10.1"});
}

}  // namespace
}  // namespace lexorva
