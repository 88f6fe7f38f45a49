/*
 * Checks how bytes are cut into lines: what ends a line, where the text stops and which line holds
 * an offset. Documents are built in memory. LinesOf flattens one into strings for the table of
 * cases; the other tests query the document directly.
 */
#include "programs/vuv/text_document.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lexorva {
namespace {

// Line gives views into the document's own bytes, so they are copied here to outlive a temporary
// document.
std::vector<std::string> LinesOf(const TextDocument& document) {
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < document.LineCount(); ++i) lines.emplace_back(document.Line(i));
  return lines;
}

TEST(TextDocumentTest, SplitsLinesAtEachKindOfLineEndAndStopsAtByte26) {
  using std::string_literals::operator""s;
  // In the case "an empty line last" the lines start at 0 and 4: the lone CR at 3 ends "uno", and
  // the CR LF at 4 and 5 ends an empty line.
  const struct {
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;
  } cases[] = {
      {"CR LF", "uno\r\ndos\r\n", {"uno", "dos"}},
      {"LF", "uno\ndos\n", {"uno", "dos"}},
      {"CR", "uno\rdos\r", {"uno", "dos"}},
      {"mixed", "uno\r\ndos\ntres\rcuatro", {"uno", "dos", "tres", "cuatro"}},
      {"LF CR is two line ends", "uno\n\rdos", {"uno", "", "dos"}},
      {"CR CR LF", "uno\r\r\ndos", {"uno", "", "dos"}},
      {"empty lines", "\r\n\r\nfin\r\n", {"", "", "fin"}},
      {"only CR", "\r\r\r", {"", "", ""}},
      {"only LF", "\n\n", {"", ""}},
      {"only CR LF", "\r\n\r\n", {"", ""}},
      {"LF then CR LF", "\n\r\n", {"", ""}},
      {"an empty line last", "uno\r\r\n", {"uno", ""}},
      {"one byte lines", "a\nb\rc\r\nd", {"a", "b", "c", "d"}},
      {"no line end at the end", "uno\r\ndos", {"uno", "dos"}},
      {"byte 26 ends the text", "uno\r\ndos\x1A" "tres\r\ncuatro\r\n", {"uno", "dos"}},
      {"byte 26 after a line end", "uno\r\n\x1A\r\n", {"uno"}},
      {"CR just before byte 26", "uno\r\x1A\n", {"uno"}},
      {"byte 26 first", "\x1A" "uno\r\n", {}},
      {"empty file", "", {}},
      {"control bytes and NUL stay in the line", "a\tb\x01\x1B\0c\r\n"s, {"a\tb\x01\x1B\0c"s}},
      {"high bytes stay", "\x80\xA4\xFF\r\n", {"\x80\xA4\xFF"}},
  };
  for (const auto& c : cases) EXPECT_EQ(LinesOf(TextDocument(c.bytes)), c.lines) << c.name;
}

TEST(TextDocumentTest, KeepsALineLongerThanTheScreenWhole) {
  const std::string longLine(5000, 'x');
  const TextDocument document("corta\r\n" + longLine + "\r\notra");
  ASSERT_EQ(document.LineCount(), 3u);
  EXPECT_EQ(document.Line(1), longLine);
  EXPECT_EQ(document.Line(2), "otra");
}

TEST(TextDocumentTest, BinaryBytesGiveLinesAndNeverMore) {
  std::string bytes;
  // 37 is odd, so 256 steps of i give every byte value once. Byte 26 first comes at i = 35 (35 *
  // 37 + 11 = 1306 = 5 * 256 + 26), which leaves a text of 35 bytes.
  for (int i = 0; i < 4096; ++i) bytes.push_back(static_cast<char>((i * 37 + 11) % 256));
  const TextDocument document(bytes);
  const std::size_t end = bytes.find('\x1A');
  EXPECT_EQ(document.Text(), std::string_view(bytes).substr(0, end));
  std::size_t inLines = 0;
  for (std::size_t i = 0; i < document.LineCount(); ++i) {
    EXPECT_EQ(document.Line(i).find_first_of("\r\n"), std::string_view::npos) << "line " << i;
    inLines += document.Line(i).size();
  }
  EXPECT_LE(inLines, end);
}

TEST(TextDocumentTest, FindsTheLineOfAnOffset) {
  const TextDocument document("uno\r\ndos\nz\r\r\n");
  EXPECT_EQ(document.LineStart(1), 5u);
  EXPECT_EQ(document.LineStart(3), 11u);
  const struct {
    std::size_t offset;
    std::size_t line;
  } cases[] = {{0, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 1}, {8, 1}, {9, 2}, {10, 2}, {11, 3}, {12, 3}};
  for (const auto& c : cases) EXPECT_EQ(document.LineAt(c.offset), c.line) << "offset " << c.offset;
}

}  // namespace
}  // namespace lexorva
