#include "platform/system/stale_staged_files.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>

#include "tests/support/temp_folder.h"

namespace lexorva {
namespace {

namespace fs = std::filesystem;

// The id of a process that has ended: a child that exits at once, waited for.
pid_t EndedProcess() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  return child;
}

std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(StaleStagedFiles, RemovesOnlyTheTemporariesOfProcessesThatAreGone) {
  testing::TempFolder folder;
  const std::string gone = std::to_string(EndedProcess());
  const std::string alive = std::to_string(::getpid());
  const std::vector<std::string> kept = {
      ".10.1.lexorva-" + alive + "-0",                // being written now
      "10.1",                                         // a text
      ".10.1.lexorva-x" + gone + "-0",                // not a process id
      ".10.1.lexorva-" + gone,                        // no attempt number
      "10.1.lexorva-" + gone + "-0",                  // not hidden
  };
  for (const std::string& name : kept) std::ofstream(folder.Path(name)) << "x";
  std::ofstream(folder.Path(".10.1.lexorva-" + gone + "-0")) << "half";
  std::ofstream(folder.Path(".0.lexorva-" + gone + "-3")) << "half";
  fs::create_directory(folder.Path(".2.1.lexorva-" + gone + "-0"));  // not a file: stays
  EXPECT_EQ(RemoveStaleStagedFiles(folder.Path()),
            (std::vector<std::string>{".0.lexorva-" + gone + "-3", ".10.1.lexorva-" + gone + "-0"}));
  std::vector<std::string> left = kept;
  left.push_back(".2.1.lexorva-" + gone + "-0");
  std::sort(left.begin(), left.end());
  EXPECT_EQ(Names(folder.Path()), left);
  EXPECT_TRUE(RemoveStaleStagedFiles(folder.Path("no-such-folder")).empty());
}

}  // namespace
}  // namespace lexorva
