/*
 * Runs BuildFileList on folders made up in a MemoryFiles, where each test sets the file names and,
 * where needed, the faults. The checks then look at the returned list and at what is left in the
 * MemoryFiles: the list file must be gone and no file still open, after a failure too.
 * PackEntryNumber, which decides which names count, is also called directly.
 */
#include "textscan/file_list.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "platform/error/runtime_failure.h"

namespace lexorva {
namespace {

std::vector<int> Entries(const std::vector<ListedText>& list) {
  std::vector<int> entries;
  for (const ListedText& text : list) entries.push_back(text.entry);
  return entries;
}

std::vector<std::string> Names(const std::vector<ListedText>& list) {
  std::vector<std::string> names;
  for (const ListedText& text : list) names.push_back(text.name);
  return names;
}

// Every file gets the same short content, as these tests turn on the names alone.
MemoryFiles FilesNamed(std::initializer_list<std::string> names) {
  MemoryFiles files;
  for (const std::string& name : names) files.files[name] = "texto";
  return files;
}

TEST(FileList, OnlyThePacksOwnNamesCountEachOnce) {
  struct Case {
    const char* what;
    std::initializer_list<std::string> names;
    std::vector<std::string> list;
  };
  // The first case needs sorting by number: as text, "10.2" and "12.2" would come before "3.2".
  const Case cases[] = {
      {"canonical names in any order", {"0", "12.2", "3.2", "7.2", "10.2"}, {"0", "3.2", "7.2", "10.2", "12.2"}},
      {"leading zeros", {"0", "012.2", "12.2", "007.2", "00.2"}, {"0", "12.2"}},
      {"letters after the digits", {"0", "3abc.2", "12abc.2", "x1.2", "notas.2"}, {"0"}},
      {"blanks", {"0", "4 copia.2", " 5.2", "6 .2", "7.2"}, {"0", "7.2"}},
      {"0.2 is not the shared text", {"0", "0.2", "1.2"}, {"0", "1.2"}},
      {"the report's row and beyond the catalogue", {"0", "29.2", "30.2", "31.2", "400.2", "99999999999.2"},
       {"0", "29.2"}},
      {"other packs and no extension", {"0", "5.1", "5.12", "5", "c:\\6.2", "6.2"}, {"0", "6.2"}},
      {"no shared text", {"1.2", "2.2"}, {"1.2", "2.2"}},
      {"nothing of the pack's own", {"0", "notas.2"}, {"0"}},
  };
  for (const Case& c : cases) {
    MemoryFiles files = FilesNamed(c.names);
    // Pack 2 with the report in row 30, so 29.2 is the last name that can count and 30.2 is
    // already out.
    EXPECT_EQ(Names(BuildFileList(files, 2, 30)), c.list) << c.what;
  }
}

TEST(FileList, KeepsTheFirst200ByEntryNumber) {
  MemoryFiles files;
  // 250 names are 50 over the limit. In text order "100.3" comes before "2.3", so a cut made
  // before sorting by number could keep the wrong ones.
  for (int entry = 1; entry <= 250; ++entry) files.files[std::to_string(entry) + ".3"] = "";
  files.files["0"] = "";
  // Row 300 lies beyond all 250 entries, so only the limit of 200 can drop a name.
  const std::vector<ListedText> list = BuildFileList(files, 3, 300);
  // Fatal on a mismatch, because the next lines index the list up to 200.
  ASSERT_EQ(list.size(), 201u) << "the shared text and 200 listed names";
  // The shared text holds index 0, so index 200 is the last of the 200 kept names.
  EXPECT_EQ(Entries(list)[200], 200);
  EXPECT_EQ(list[1].name, "1.3");
}

TEST(FileList, GoesThroughTheListFileAndDeletesIt) {
  MemoryFiles files = FilesNamed({"2.5", "1.5"});
  // A list file left by an earlier run must neither stop the listing nor outlive it.
  files.files["c:\\lista98.tmp"] = "left over";
  BuildFileList(files, 5, 40);
  // Comparing the whole vector also shows that no other file was created and that this one was
  // created once.
  EXPECT_EQ(files.created, std::vector<std::string>{"c:\\lista98.tmp"});
  EXPECT_EQ(files.files.count("c:\\lista98.tmp"), 0u);
  EXPECT_EQ(files.openFiles, 0);
}

TEST(FileList, AFailureSaysWhyAndLeavesNoListFile) {
  struct Case {
    const char* what;
    // Applied after the folder is filled, so the fault meets BuildFileList and not the setup. With
    // 7 bytes of space left, for example, the names of the three pack texts alone need 9.
    void (*breakIt)(MemoryFiles&);
    const char* message;
  };
  const Case cases[] = {
      {"a folder that cannot be listed", [](MemoryFiles& f) { f.listingError = EACCES; },
       "no se puede leer la carpeta de los textos: .: permiso denegado"},
      {"a list file that cannot be created", [](MemoryFiles& f) { f.refused.insert("c:\\lista98.tmp"); },
       "no se puede crear la lista de textos: c:\\lista98.tmp: permiso denegado"},
      {"a full disk", [](MemoryFiles& f) { f.spaceLeft = 7; },
       "no se puede escribir la lista de textos: c:\\lista98.tmp: no queda espacio en el disco"},
      {"a list file that cannot be read back", [](MemoryFiles& f) {
         f.readBlock = 4;
         f.failingReads.insert("c:\\lista98.tmp");
       }, "no se puede leer la lista de textos: c:\\lista98.tmp: error de entrada/salida"},
  };
  for (const Case& c : cases) {
    MemoryFiles files = FilesNamed({"0", "1.5", "2.5", "3.5"});
    c.breakIt(files);
    try {
      BuildFileList(files, 5, 40);
      // Not fatal: the checks below and the remaining cases still run.
      ADD_FAILURE() << c.what << ": no failure";
    } catch (const RuntimeFailure& failure) {
      EXPECT_STREQ(failure.what(), c.message) << c.what;
    }
    EXPECT_EQ(files.files.count("c:\\lista98.tmp"), 0u) << c.what;
    EXPECT_EQ(files.openFiles, 0) << c.what;
  }
}

TEST(FileList, TheEntryNumberOfAName) {
  // "12.22" shows that the pack must match to the end of the name, and 12345678901 is too large
  // for a 32-bit int yet must still give nothing.
  const std::pair<const char*, std::optional<int>> cases[] = {
      {"12.2", 12}, {"1.2", 1}, {"29.2", 29}, {"30.2", std::nullopt}, {"0.2", std::nullopt},
      {"007.2", std::nullopt}, {"12", std::nullopt}, {"12.22", std::nullopt}, {"notas.2", std::nullopt},
      {".2", std::nullopt}, {"-3.2", std::nullopt}, {"+3.2", std::nullopt}, {"", std::nullopt},
      {"12345678901.2", std::nullopt},
  };
  for (const auto& [name, entry] : cases) EXPECT_EQ(PackEntryNumber(name, 2, 30), entry) << name;
}

// The list of changes the importer's --update leaves in the library is no
// text of any pack: no search reads it and no count takes it in.
TEST(FileList, TheListOfChangesIsNoTextOfAnyPack) {
  for (int pack = 1; pack <= 9; ++pack) {
    MemoryFiles files = FilesNamed({"0", "1." + std::to_string(pack), "cambios.txt"});
    const std::vector<ListedText> list = BuildFileList(files, pack, 40);
    ASSERT_EQ(list.size(), 2u) << "pack " << pack;
    EXPECT_EQ(list[1].name, "1." + std::to_string(pack));
    EXPECT_FALSE(PackEntryNumber("cambios.txt", pack, 40)) << "pack " << pack;
  }
}

}  // namespace
}  // namespace lexorva
