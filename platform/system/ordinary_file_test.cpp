/*
 * Checks that the whole-file reader and the one in chunks give the same bytes and the same
 * failures. One table runs both over ordinary files around the limit, things that are not files,
 * and a /proc file. A second test covers the claimed size and stopping early.
 */
#include "platform/system/ordinary_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <tuple>

#include "tests/support/temp_folder.h"

namespace lexorva {
namespace {

using testing::TempFolder;

// What both readers give for one file: the whole one and the one in chunks
// must agree on every failure.
struct Reading {
  std::string bytes;
  SystemError error;
};

// Joins the chunks into one string. After a failure, bytes holds whatever was handed over before
// it.
Reading InChunks(const std::filesystem::path& path, std::size_t limit, std::uintmax_t* claimed = nullptr) {
  Reading reading;
  reading.error = ReadOrdinaryFileInChunks(
      path, limit,
      [&](std::string_view bytes) {
        reading.bytes += bytes;
        return true;
      },
      claimed);
  return reading;
}

TEST(OrdinaryFile, ReadsEveryByteOrSaysWhichFailure) {
  TempFolder dir;
  // The explicit length carries the string past its zero byte. The literal is split because "f" is
  // a hexadecimal digit and would otherwise be taken into the escape before it.
  const std::string bytes("uno\r\n\0\xFF\x1A" "fin", 10);
  dir.Write("texto", bytes);
  // Exactly the limit of 100 used below, and the next file is one byte over it, so both sides of
  // the boundary are tried.
  dir.Write("justo", std::string(100, 'x'));
  dir.Write("grande", std::string(101, 'x'));
  std::filesystem::create_directory(dir.Path("carpeta"));
  ASSERT_EQ(::mkfifo(dir.Path("tuberia").c_str(), 0600), 0);  // opened to read, it would wait for a writer
  const struct {
    std::string path;
    std::string bytes;
    Operation operation;
    int code;
  } cases[] = {
      {dir.Path("texto"), bytes, Operation::kNone, 0},
      {dir.Path("justo"), std::string(100, 'x'), Operation::kNone, 0},
      {dir.Path("grande"), "", Operation::kOpen, EFBIG},
      {dir.Path("falta"), "", Operation::kOpen, ENOENT},
      {dir.Path("carpeta"), "", Operation::kOpen, EISDIR},
      {dir.Path("tuberia"), "", Operation::kOpen, EINVAL},
      {"/dev/zero", "", Operation::kOpen, EINVAL},
      // Claims no size and holds more than the limit: refused as it is read.
      {"/proc/self/status", "", Operation::kRead, EFBIG},
  };
  for (const auto& c : cases) {
    const WholeFile whole = ReadOrdinaryFile(c.path, 100);
    const Reading chunks = InChunks(c.path, 100);
    for (const auto& [name, got, error] : {std::tuple{"whole", whole.bytes, whole.error},
                                           std::tuple{"in chunks", chunks.bytes, chunks.error}}) {
      SCOPED_TRACE(c.path + ", " + name);
      EXPECT_EQ(error.code(), c.code);
      EXPECT_EQ(error.operation(), c.operation);
      EXPECT_EQ(error.file(), c.code != 0 ? c.path : "");
      // Holds for the chunks of /proc/self/status as well, since its first read already passes 100
      // bytes and is not handed over.
      EXPECT_EQ(got, c.code != 0 ? "" : c.bytes);
    }
    EXPECT_TRUE(whole.error.Ok() || whole.bytes.empty()) << "a failure keeps no part of the file";
  }
}

TEST(OrdinaryFile, SaysTheSizeAFileClaimsAndStopsWhenToldTo) {
  TempFolder dir;
  // 307200 bytes, more than four buffers of 64 KiB, so reading to the end would take several
  // chunks.
  dir.Write("grande", std::string(300 << 10, 'x'));
  std::uintmax_t claimed = 0;
  // Refused by its claimed size, before any reading.
  EXPECT_EQ(InChunks(dir.Path("grande"), 1000, &claimed).error.code(), EFBIG);
  EXPECT_EQ(claimed, std::uintmax_t{300} << 10) << "the caller can say how large it is";
  std::size_t chunks = 0;
  // The limit of 1 MiB is above the file's size, so it is the callback that ends the reading, and
  // after one chunk.
  const SystemError stopped = ReadOrdinaryFileInChunks(dir.Path("grande"), std::size_t{1} << 20, [&](std::string_view) {
    ++chunks;
    return false;
  });
  EXPECT_TRUE(stopped.Ok());
  EXPECT_EQ(chunks, 1u);
  // /proc files claim no size: read to their end all the same.
  const WholeFile status = ReadOrdinaryFile("/proc/self/status", std::size_t{1} << 20);
  ASSERT_TRUE(status.error.Ok()) << Describe(status.error);
  // A field of the real file, to show that the success did not come with empty or wrong contents.
  EXPECT_NE(status.bytes.find("Pid:"), std::string::npos);
}

}  // namespace
}  // namespace lexorva
