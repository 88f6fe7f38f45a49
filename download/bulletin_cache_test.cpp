// The cache of downloaded documents and its index, hostile ones among them.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include "download/bulletin_cache.h"
#include "tests/support/temp_folder.h"

namespace lexorva {
namespace {

// The first cache lives in its own block and is gone before the second opens, so whatever the
// second knows came from the index file.
TEST(BulletinCache, KeepsItsIndexFromOneRunToTheNext) {
  testing::TempFolder folder;
  const std::filesystem::path cacheFolder = folder.Path("cache/lexorva/boletin");
  {
    BulletinCache cache(cacheFolder);
    ASSERT_EQ(cache.Open(), std::nullopt);
    cache.RememberIdentifier("10.1", "BOE-A-1985-1");
    cache.RememberUpdated("BOE-A-1985-1", "20200101");
    folder.Write("10.1", "imported");
    cache.RememberText(folder.Path("10.1"), std::nullopt);
    folder.Write("11.4", "imported for a day");
    // The day is stored as a plain number and must come back as the same one.
    cache.RememberText(folder.Path("11.4"), 19980630);
    ASSERT_TRUE(cache.Save().Ok());
  }
  BulletinCache cache(cacheFolder);
  ASSERT_EQ(cache.Open(), std::nullopt);
  EXPECT_EQ(cache.IdentifierOf("10.1"), "BOE-A-1985-1");
  EXPECT_EQ(cache.IdentifierOf("88.2"), std::nullopt);
  EXPECT_EQ(cache.UpdatedOf("BOE-A-1985-1"), "20200101");
  EXPECT_TRUE(cache.IsImportedText(folder.Path("10.1")));
  // New bytes at the same path give another key, so the entry remembered for the old bytes no
  // longer matches.
  folder.Write("10.1", "edited by hand");
  EXPECT_FALSE(cache.IsImportedText(folder.Path("10.1"))) << "a text changed since the import is the user's";
  // This file was never written: its key is empty, and an empty key is never an imported text.
  EXPECT_FALSE(cache.IsImportedText(folder.Path("1.1")));
  EXPECT_EQ(cache.ChosenDayOf(folder.Path("11.4")), 19980630);
  EXPECT_EQ(cache.ChosenDayOf(folder.Path("10.1")), std::nullopt);
}

// Asks about a copy at a path the index never saw, which can only be recognised by its content.
TEST(BulletinCache, KnowsItsTextsInALibraryCopiedOrMoved) {
  testing::TempFolder folder;
  BulletinCache cache(folder.Path("cache"));
  ASSERT_EQ(cache.Open(), std::nullopt);
  std::filesystem::create_directories(folder.Path("lib"));
  folder.Write("lib/10.1", "imported");
  cache.RememberText(folder.Path("lib/10.1"), 20000101);
  ASSERT_TRUE(cache.Save().Ok());
  std::filesystem::create_directories(folder.Path("copy"));
  std::filesystem::copy_file(folder.Path("lib/10.1"), folder.Path("copy/10.1"));  // a new time, the same bytes
  BulletinCache again(folder.Path("cache"));
  ASSERT_EQ(again.Open(), std::nullopt);
  EXPECT_TRUE(again.IsImportedText(folder.Path("copy/10.1")));
  EXPECT_EQ(again.ChosenDayOf(folder.Path("copy/10.1")), 20000101);
}

// The old form names each text by path with [size, time]. The text that still matches is taken
// over under its content key; the other is left out.
TEST(BulletinCache, ReadsTheIndexAnEarlierVersionWrote) {
  testing::TempFolder folder;
  std::filesystem::create_directories(folder.Path("lib"));
  std::filesystem::create_directories(folder.Path("cache"));
  folder.Write("lib/10.1", "imported");
  folder.Write("lib/1.1", "imported, then edited");
  struct stat status {};
  ASSERT_EQ(::stat(folder.Path("lib/10.1").c_str(), &status), 0);
  // Seconds and nanoseconds joined into one count of nanoseconds, the unit the old index must hold
  // for its stamp to equal the file's.
  const long long modified = static_cast<long long>(status.st_mtim.tv_sec) * 1'000'000'000 + status.st_mtim.tv_nsec;
  // Both entries claim 8 bytes. That is the length of "imported", but lib/1.1 holds 21 bytes, and
  // its time of 1 does not match either.
  folder.Write("cache/indice.json", R"({"textos":{")" + folder.Path("lib/10.1") + R"(":[8,)" +
                                        std::to_string(modified) + R"(],")" + folder.Path("lib/1.1") + R"(":[8,1]}})");
  BulletinCache cache(folder.Path("cache"));
  ASSERT_EQ(cache.Open(), std::nullopt);
  EXPECT_TRUE(cache.IsImportedText(folder.Path("lib/10.1")));
  EXPECT_FALSE(cache.IsImportedText(folder.Path("lib/1.1"))) << "changed since that index was written";
}

TEST(BulletinCache, AnIndexThatDoesNotReadStartsAnew) {
  testing::TempFolder folder;
  // In turn: an empty file, cut JSON, an array where an object is needed, values of the wrong
  // type, and an identifier that is a path. The last is valid JSON and is dropped only for its
  // form, since identifiers become file names.
  for (const char* index : {"", "{", "[]", R"({"identificadores":{"10.1":7},"textos":{"x":["a",1]}})",
                            R"({"identificadores":{"10.1":"../../../etc/passwd"}})"}) {
    folder.Write("indice.json", index);
    BulletinCache cache(folder.Path());
    EXPECT_EQ(cache.Open(), std::nullopt) << index;
    EXPECT_EQ(cache.IdentifierOf("10.1"), std::nullopt) << index;
  }
  // A regular file stands where a parent folder is needed, so the folder cannot be created and
  // Open must report it.
  folder.Write("fichero", "x");
  EXPECT_NE(BulletinCache(folder.Path("fichero/boletin")).Open(), std::nullopt) << "a folder that cannot be made";
}

// The index must be refused for its kind before its content is read: opening a FIFO with no writer
// can block, and /dev/zero has no end.
TEST(HostileCache, AnIndexThatIsNoOrdinaryFileIsStartedAnewAndSaid) {
  testing::TempFolder folder;
  struct Case {
    const char* what;
    std::function<void(const std::filesystem::path&)> make;
  };
  const Case cases[] = {
      {"a FIFO", [](const std::filesystem::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
      {"a folder", [](const std::filesystem::path& p) { std::filesystem::create_directory(p); }},
      {"a link to /dev/zero", [](const std::filesystem::path& p) { std::filesystem::create_symlink("/dev/zero", p); }},
  };
  for (const Case& c : cases) {
    // The distance from the start of the array numbers the folders, "cache-0" to "cache-2", so no
    // case finds the index of another.
    const std::filesystem::path cacheFolder = folder.Path(std::string("cache-") + std::to_string(&c - cases));
    std::filesystem::create_directories(cacheFolder);
    c.make(cacheFolder / "indice.json");
    BulletinCache cache(cacheFolder);
    EXPECT_EQ(cache.Open(), std::nullopt) << c.what;
    EXPECT_NE(cache.notice().find("se empieza uno nuevo"), std::string::npos) << c.what << ": " << cache.notice();
  }
  // The cache folder itself is now the link. Unlike a bad index this is a fault, because there is
  // nowhere to keep documents.
  std::filesystem::create_directory_symlink(folder.Path("nowhere"), folder.Path("dangling"));
  const auto fault = BulletinCache(folder.Path("dangling")).Open();
  ASSERT_TRUE(fault.has_value());
  EXPECT_NE(fault->find("enlace simbólico que no lleva a ninguna parte"), std::string::npos) << *fault;
}

// Both caches open before either saves, so neither has the other's entries in memory and only the
// merge in Save can bring them together.
TEST(HostileCache, TwoRunsSavingOneCacheKeepWhatEachLearnt) {
  testing::TempFolder folder;
  BulletinCache first(folder.Path("cache")), second(folder.Path("cache"));
  ASSERT_EQ(first.Open(), std::nullopt);
  ASSERT_EQ(second.Open(), std::nullopt);
  first.RememberIdentifier("10.1", "BOE-A-1985-1");
  second.RememberIdentifier("53.1", "BOE-A-1990-2");
  second.RememberUpdated("BOE-A-1990-2", "20240101");
  ASSERT_TRUE(first.Save().Ok());
  // The second has not written yet, so it reads the file again and finds 10.1 there before adding
  // 53.1.
  ASSERT_TRUE(second.Save().Ok());
  // The first has already written once, but the second's save changed the file's stamp. This save
  // must notice that and merge again, or 53.1 would be lost.
  first.RememberUpdated("BOE-A-1985-1", "20230101");
  ASSERT_TRUE(first.Save().Ok());
  BulletinCache after(folder.Path("cache"));
  ASSERT_EQ(after.Open(), std::nullopt);
  EXPECT_EQ(after.IdentifierOf("10.1"), "BOE-A-1985-1");
  EXPECT_EQ(after.IdentifierOf("53.1"), "BOE-A-1990-2");
  EXPECT_EQ(after.UpdatedOf("BOE-A-1990-2"), "20240101");
  EXPECT_EQ(after.UpdatedOf("BOE-A-1985-1"), "20230101");
}

}  // namespace
}  // namespace lexorva
