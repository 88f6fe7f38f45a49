#include "tests/support/golden_screen.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/vga/cp850.h"
#include "tests/support/read_file.h"
#include "tests/support/screen_dump.h"

namespace lexorva::testing {
namespace {

std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    lines.push_back(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
  }
  return lines;
}

// The UTF-8 characters of a "|"-fenced row, one string each.
std::vector<std::string> Characters(std::string_view row) {
  if (row.size() >= 2 && row.front() == '|' && row.back() == '|') row = row.substr(1, row.size() - 2);
  std::vector<std::string> cells;
  for (std::size_t at = 0; at < row.size();) {
    std::size_t next = at + 1;
    while (next < row.size() && (static_cast<unsigned char>(row[next]) & 0xC0) == 0x80) ++next;
    cells.emplace_back(row.substr(at, next - at));
    at = next;
  }
  return cells;
}

// One line about a row that differs: the columns (1-based) where it does,
// with what was expected and what came.
std::string RowDifference(std::size_t line, std::string_view expected, std::string_view actual, bool attributes,
                          std::size_t rows) {
  const bool charactersPart = line <= rows;
  const std::size_t row = charactersPart ? line : line - rows - 1;
  std::string out = std::string(charactersPart ? "characters" : "attributes") + " of row " + std::to_string(row) + ":";
  std::vector<std::string> want, got;
  if (attributes) {
    for (std::size_t at = 0; at + 1 < expected.size(); at += 2) want.emplace_back(expected.substr(at, 2));
    for (std::size_t at = 0; at + 1 < actual.size(); at += 2) got.emplace_back(actual.substr(at, 2));
  } else {
    want = Characters(expected);
    got = Characters(actual);
  }
  for (std::size_t cell = 0; cell < std::max(want.size(), got.size()); ++cell) {
    const std::string a = cell < want.size() ? want[cell] : "(none)";
    const std::string b = cell < got.size() ? got[cell] : "(none)";
    if (a != b) out += " col " + std::to_string(cell + 1) + " '" + a + "'->'" + b + "'";
  }
  if (!attributes) out += "\n  expected " + std::string(expected) + "\n  actual   " + std::string(actual);
  return out + "\n";
}

}  // namespace

std::string GoldenScreenText(const VideoBuffer& buffer) {
  std::string out;
  for (int row = 1; row <= buffer.Rows(); ++row) out += Joined({"|", RowText(buffer, row, 1, buffer.Columns()), "|\n"});
  out += "attributes\n";
  for (int row = 1; row <= buffer.Rows(); ++row) {
    for (int column = 1; column <= buffer.Columns(); ++column) {
      char hex[3];
      std::snprintf(hex, sizeof hex, "%02X", buffer.Attribute(row, column));
      out += hex;
    }
    out += "\n";
  }
  return out;
}

std::string GoldenScreenDifferences(std::string_view expected, std::string_view actual) {
  const std::vector<std::string_view> want = Lines(expected), got = Lines(actual);
  std::size_t rows = 0;  // the character rows come before the "attributes" line
  while (rows < got.size() && got[rows] != "attributes") ++rows;
  std::string out;
  for (std::size_t line = 0; line < std::max(want.size(), got.size()); ++line) {
    const std::string_view a = line < want.size() ? want[line] : std::string_view();
    const std::string_view b = line < got.size() ? got[line] : std::string_view();
    if (a == b) continue;
    if (line == rows) {
      out += "the golden file's shape differs: line " + std::to_string(line + 1) + " is '" + std::string(a) + "'\n";
      break;
    }
    out += RowDifference(line + 1, a, b, line > rows, rows);
  }
  return out;
}

void ExpectGoldenScreen(const VideoBuffer& buffer, const std::string& name) {
  const std::filesystem::path file = std::filesystem::path(LEXORVA_SCREENS_TESTDATA) / (name + ".txt");
  const std::string actual = GoldenScreenText(buffer);
  const char* generate = std::getenv("LEXORVA_GENERATE");
  if (generate != nullptr && std::string_view(generate) == "1") {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << actual;
    return;
  }
  if (!std::filesystem::exists(file)) {
    ADD_FAILURE() << "no golden screen " << file.string() << " (LEXORVA_GENERATE=1 writes it); the screen:\n"
                  << DumpScreen(buffer);
    return;
  }
  const std::string differences = GoldenScreenDifferences(ReadWholeFile(file), actual);
  if (!differences.empty()) {
    ADD_FAILURE() << "the screen differs from " << file.string() << " (LEXORVA_GENERATE=1 rewrites it):\n"
                  << differences;
  }
}

}  // namespace lexorva::testing
