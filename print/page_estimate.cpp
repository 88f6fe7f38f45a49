#include "print/page_estimate.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

namespace lexorva {

namespace {

// The importer's head stands under a title of a few lines.
constexpr int kHeadLines = 16;
constexpr std::size_t kKeptOfALine = 32;
constexpr std::array<std::string_view, 2> kHeadStarts = {"Vigente a ", "Texto original publicado"};

bool IsHeadLine(std::string_view start) {
  for (std::string_view head : kHeadStarts) {
    if (start.starts_with(head)) return true;
  }
  return false;
}

int PagesOf(int lines) { return (std::max(lines, 1) + kLinesPerPage - 1) / kLinesPerPage; }

}  // namespace

std::optional<int> ImportedTextPages(InputFile& file) {
  std::array<char, 8192> block;
  std::string start;  // the start of the line being read
  int lines = 0;
  bool imported = false;
  bool ended = false;
  while (!ended) {
    const ReadResult read = file.Read(block.data(), block.size());
    if (!read.error.Ok()) return std::nullopt;
    ended = read.bytes == 0;
    for (std::size_t at = 0; at < read.bytes && !ended; ++at) {
      const char byte = block[at];
      ended = byte == 26;
      if (ended) break;
      if (byte != '\n') {
        if (start.size() < kKeptOfALine) start += byte;
        continue;
      }
      imported = imported || IsHeadLine(start);
      start.clear();
      if (++lines == kHeadLines && !imported) return std::nullopt;  // not read to its end
    }
  }
  if (!imported) return std::nullopt;
  return PagesOf(lines + (start.empty() ? 0 : 1));
}

}  // namespace lexorva
