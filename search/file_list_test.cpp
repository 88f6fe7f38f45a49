/*
 * Checks which names the list keeps, in what order, and what becomes of the list file on the way.
 * The names are keys of an in-memory file map, and the entries and rebuilt names are compared
 * apart.
 */
#include "search/file_list.h"

#include <gtest/gtest.h>

#include "platform/system/failure.h"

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

MemoryFiles FilesNamed(std::initializer_list<std::string> names) {
  MemoryFiles files;
  // The contents do not matter, since the list is made from the names alone.
  for (const std::string& name : names) files.files[name] = "texto";
  return files;
}

TEST(FileList, SharedTextFirstThenThePacksTextsByEntryNumber) {
  struct Case {
    const char* what;
    std::initializer_list<std::string> names;
    int lastRow;
    std::vector<std::string> list;
  };
  // The pack is 2 in each case. The eleven-digit name is dropped for its size and must not wrap
  // round to a small row.
  const Case cases[] = {
      {"any order", {"12.2", "3.2", "0", "7.2", "10.2"}, 76, {"0", "3.2", "7.2", "10.2", "12.2"}},
      {"other packs and no extension", {"5.1", "5.12", "5", "c:\\6.2", "6.2"}, 76, {"0", "6.2"}},
      {"0.2 beside the shared text", {"0", "0.2", "1.2"}, 76, {"0", "0.2", "1.2"}},
      {"a name not starting with digits", {"notas.2", "x1.2", "4.2"}, 76, {"0", "4.2"}},
      {"digits then other characters", {"12abc.2"}, 76, {"0", "12.2"}},
      {"entries past the pack's last row", {"30.2", "31.2", "400.2", "99999999999.2"}, 30, {"0", "30.2"}},
  };
  for (const Case& c : cases) {
    MemoryFiles files = FilesNamed(c.names);
    EXPECT_EQ(Names(BuildFileList(files, 2, c.lastRow)), c.list) << c.what;
  }
}

TEST(FileList, KeepsTheFirst200ByEntryNumber) {
  MemoryFiles files;
  for (int entry = 1; entry <= 199; ++entry) {
    files.files[std::to_string(entry) + ".3"] = "";
    files.files[std::string("0").append(std::to_string(entry)) + ".3"] = "";  // 01.3 stands for entry 1 too
  }
  // The 398 names give each entry twice: 1, 1, 2, 2 and so on. The first 200 therefore end at
  // entry 100, at index 200 behind the shared text.
  const std::vector<ListedText> list = BuildFileList(files, 3, 199);
  ASSERT_EQ(list.size(), 201u) << "the shared text and 200 listed names";
  EXPECT_EQ(Entries(list)[200], 100);
  EXPECT_EQ(list[1].name, "1.3");
  // Found as "01.3", but the name is rebuilt from the number, without the zero.
  EXPECT_EQ(list[2].name, "1.3");
}

TEST(FileList, GoesThroughTheListFileAndDeletesIt) {
  MemoryFiles files = FilesNamed({"2.5", "1.5"});
  // A file left by an earlier run must neither stop the new list nor outlast it.
  files.files["c:\\lista98.tmp"] = "left over";
  BuildFileList(files, 5, 40);
  EXPECT_EQ(files.created, std::vector<std::string>{"c:\\lista98.tmp"});
  EXPECT_EQ(files.files.count("c:\\lista98.tmp"), 0u);
  EXPECT_EQ(files.openFiles, 0);
}

TEST(FileList, AListFileThatCannotBeWrittenIsARunTimeFailure) {
  MemoryFiles files = FilesNamed({"1.5"});
  files.refused.insert("c:\\lista98.tmp");
  EXPECT_THROW(BuildFileList(files, 5, 40), RuntimeFailure);
  EXPECT_EQ(files.openFiles, 0);
}

TEST(FileList, TheEntryNumberIsTheDigitsAtTheStart) {
  // A minus sign is not a digit, so "-3.2" gives nothing rather than -3. The longest number passes
  // the limit at its seventh digit, 1234567.
  const std::pair<const char*, std::optional<int>> cases[] = {
      {"12.2", 12}, {"0.2", 0}, {"007.2", 7}, {"12", 12}, {"notas.2", std::nullopt},
      {".2", std::nullopt}, {"-3.2", std::nullopt}, {"", std::nullopt}, {"12345678901.2", std::nullopt},
  };
  for (const auto& [name, entry] : cases) EXPECT_EQ(ListedEntryNumber(name), entry) << name;
}

}  // namespace
}  // namespace lexorva
