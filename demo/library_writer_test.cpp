/*
 * Runs the library writer on real temporary folders with a small catalogue parsed from kResource.
 * It checks which files are chosen, what they contain, what is left alone, and how WriteLibrary
 * and the command report failures. Expected contents come from ProvisionText, so these tests cover
 * the pairing of name, entry and seed, not the prose itself.
 */
#include "demo/library_writer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <set>
#include <sstream>

#include "demo/library_text.h"
#include "tests/support/read_file.h"
#include "tests/support/temp_folder.h"

namespace lexorva {
namespace {

namespace fs = std::filesystem;

// Pack 1: the shared text, two provisions and the results row; pack 8: a
// notice; pack 9: one provision and the results row; the rest one row each.
const std::string kResource =
    "\"27/12/78  Constituci\xA2n                               CONSTITUCION     112/78\",2\r"
    "\"28/12/78  RROO de las FAS (tres ej\x82rcitos)           LEY               85/78\",1\r"
    "\"30/06/80  Referente al art.205 de las RROO           ORDEN             21/80\",0\r"
    "\"*** LISTADO ***\",0\r\"fin\",1\r"
    "\"row\",1\r\"fin\",1\r\"row\",1\r\"fin\",1\r\"row\",1\r\"fin\",1\r"
    "\"row\",1\r\"fin\",1\r\"row\",1\r\"fin\",1\r\"row\",1\r\"fin\",1\r"
    "\"notice top\",1\r\"notice middle\",1\r\"notice bottom\",1\r\"fin\",1\r"
    "\"27/12/78  Constituci\xA2n                               CONSTITUCION     112/78\",2\r"
    "\"22/5/1888 C\xA2" "digo Civil (actualizado e \xA1ndice)                           1888\",3\r"
    "\"*** INFORME ***\",1\r\"fin\",1\r\x1A";

// Names are row, dot, pack: "2.1" is row 2 of pack 1. Packs 2 to 7 have a single row, which is
// also their last, so they give no file.
const std::set<std::string> kLibraryNames = {"0", "1.1", "2.1", "1.9"};

// Lists one level, folders included, so a leftover temporary file would show up in a comparison.
std::set<std::string> NamesIn(const fs::path& dir) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename().string());
  return names;
}

// The temporary stream closes at the end of the statement, so the contents are written out before
// the next step. Binary mode keeps the bytes unchanged.
void Put(const fs::path& file, const std::string& contents) { std::ofstream(file, std::ios::binary) << contents; }

// Parsed once, on first use, then shared by the tests through a const reference.
const Catalogue& Fixture() {
  static const Catalogue catalogue = LoadCatalogue(kResource);
  return catalogue;
}

TEST(LibraryFiles, AreTheSharedTextAndEveryProvisionRowOutsideTheNotice) {
  std::vector<std::string> names;
  for (const LibraryFile& file : LibraryFiles(Fixture())) names.push_back(file.name);
  // A vector, so the writing order is checked too; kLibraryNames is a set and would hide it.
  EXPECT_EQ(names, (std::vector<std::string>{"0", "1.1", "2.1", "1.9"}))
      << "no file for a results row, for pack 8, or for row 0 outside the shared text";
}

TEST(WriteLibrary, WritesEveryTextIntoANewDirectory) {
  testing::TempFolder scratch{"lexorva-library"};
  // Neither folder exists yet, so the parent has to be created as well.
  const fs::path dir = scratch.path() / "new" / "library";
  const LibraryWrite result = WriteLibrary(Fixture(), dir);
  // The message after << is evaluated when the check fails, so an empty error is not dereferenced
  // on success.
  ASSERT_FALSE(result.error) << *result.error;
  EXPECT_EQ(result.filesWritten, 4);
  EXPECT_EQ(NamesIn(dir), kLibraryNames);
  // The shared text pairs the entry of pack 1, row 0 with the seed 0, 0.
  EXPECT_EQ(testing::ReadWholeFile(dir / "0"), ProvisionText(Fixture().Entry(1, 0), 0, 0));
  EXPECT_EQ(testing::ReadWholeFile(dir / "2.1"), ProvisionText(Fixture().Entry(1, 2), 1, 2));
  EXPECT_EQ(testing::ReadWholeFile(dir / "1.9"), ProvisionText(Fixture().Entry(9, 1), 9, 1));
}

TEST(WriteLibrary, ReplacesItsOwnFilesAndLeavesEveryOtherOneAlone) {
  testing::TempFolder scratch{"lexorva-library"};
  const fs::path dir = scratch.path();
  // Three of these look like library names but match no provision row: row 3 of pack 1 is the
  // results row, pack 8 is the notice, and "0.2" would be a row 0.
  const std::pair<std::string, std::string> others[] = {
      {"notes.txt", "mine"}, {"3.1", "the results row has no text"}, {"1.8", "pack 8 has no texts"}, {"0.2", "x"}};
  for (const auto& [name, contents] : others) Put(dir / name, contents);
  Put(dir / "1.1", "an old text");
  fs::create_directory(dir / "sub");

  ASSERT_FALSE(WriteLibrary(Fixture(), dir).error);
  for (const auto& [name, contents] : others) EXPECT_EQ(testing::ReadWholeFile(dir / name), contents) << name;
  EXPECT_EQ(testing::ReadWholeFile(dir / "1.1"), ProvisionText(Fixture().Entry(1, 1), 1, 1));
  std::set<std::string> expected = kLibraryNames;
  expected.insert({"notes.txt", "3.1", "1.8", "0.2", "sub"});
  EXPECT_EQ(NamesIn(dir), expected) << "no temporary file is left behind";
}

TEST(WriteLibrary, ADirectoryThatCannotBeMadeIsAOneLineError) {
  testing::TempFolder scratch{"lexorva-library"};
  Put(scratch.path() / "plain", "a file");
  // First the path itself is a file, then it leads through one; both must give the same opening
  // words.
  for (const fs::path& dir : {scratch.path() / "plain", scratch.path() / "plain" / "library"}) {
    const LibraryWrite result = WriteLibrary(Fixture(), dir);
    ASSERT_TRUE(result.error) << dir;
    EXPECT_TRUE(result.error->starts_with("no se puede crear " + dir.string() + ": ")) << *result.error;
    EXPECT_EQ(result.error->find('\n'), std::string::npos);
    EXPECT_EQ(result.filesWritten, 0);
  }
  EXPECT_EQ(testing::ReadWholeFile(scratch.path() / "plain"), "a file");
}

TEST(WriteLibrary, AFileThatCannotBeWrittenLeavesNoPartialOrTemporaryFile) {
  testing::TempFolder scratch{"lexorva-library"};
  const fs::path dir = scratch.path();
  // A file cannot be renamed over a folder, and the one inside keeps "2.1" from being empty.
  fs::create_directories(dir / "2.1" / "occupied");  // a directory in the way of a text
  const LibraryWrite result = WriteLibrary(Fixture(), dir);
  ASSERT_TRUE(result.error);
  EXPECT_TRUE(result.error->starts_with("no se puede escribir " + (dir / "2.1").string() + ": ")) << *result.error;
  // "0" and "1.1" come before the failure; "1.9" comes after "2.1" and is not tried.
  EXPECT_EQ(result.filesWritten, 2);
  EXPECT_EQ(NamesIn(dir), (std::set<std::string>{"0", "1.1", "2.1"}));
  EXPECT_TRUE(fs::is_directory(dir / "2.1" / "occupied"));
}

TEST(WriteLibrary, AReadOnlyDirectoryIsAnError) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only directories";
  testing::TempFolder scratch{"lexorva-library"};
  // Read and search rights without write: the folder already exists, so preparing it succeeds and
  // the first file, "0", is the one that fails.
  fs::permissions(scratch.path(), fs::perms::owner_read | fs::perms::owner_exec);
  const LibraryWrite result = WriteLibrary(Fixture(), scratch.path());
  ASSERT_TRUE(result.error);
  EXPECT_TRUE(result.error->starts_with("no se puede escribir " + (scratch.path() / "0").string() + ": ")) << *result.error;
}

TEST(RunLibraryCommand, AnswersWithItsExitStatusAndOneLineOnErrors) {
  testing::TempFolder scratch{"lexorva-library"};
  Put(scratch.path() / "plain", "a file");
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string message;  // how the line on the error stream starts
  };
  const Case cases[] = {
      {{}, 2, "uso: lexorva-library CARPETA"},
      {{"a", "b"}, 2, "uso: lexorva-library CARPETA"},
      {{"--nada"}, 2, "uso: lexorva-library CARPETA"},
      {{""}, 2, "uso: lexorva-library CARPETA"},
      {{(scratch.path() / "plain" / "x").string()}, 1, "lexorva-library: no se puede crear "},
      {{(scratch.path() / "library").string()}, 0, ""},
  };
  for (const Case& c : cases) {
    std::ostringstream out;
    std::ostringstream errors;
    EXPECT_EQ(RunLibraryCommand(c.args, Fixture(), out, errors), c.status) << c.args.size();
    // Messages go to the error stream alone; a successful run prints nothing on either.
    EXPECT_EQ(out.str(), "");
    const std::string text = errors.str();
    EXPECT_TRUE(text.starts_with(c.message)) << text;
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), c.message.empty() ? 0 : 1) << text;
  }
  // The last case writes a real library, so its files are checked as well as its status.
  EXPECT_EQ(NamesIn(scratch.path() / "library"), kLibraryNames);
}

}  // namespace
}  // namespace lexorva
