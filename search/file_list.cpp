/*
 * Turns the names found for a pack into a sorted list of entries to read. The names make a round
 * trip through the list file, which is closed between writing and reading and deleted before the
 * entries are worked out. From then on only the entry number counts: names are rebuilt from it, so
 * a listed name can differ from the one found.
 */
#include "search/file_list.h"

#include <algorithm>

#include "platform/system/failure.h"

namespace lexorva {

namespace {

// A name with a control byte in it could not stand on one line of the list.
bool FitsOnALine(std::string_view name) {
  // The cast matters where char is signed: a byte such as 0x82 would be -126 and count as a
  // control byte.
  return std::none_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 32; });
}

void WriteListFile(Files& files, const std::vector<std::string>& names) {
  files.Delete(kListFile);
  const std::unique_ptr<OutputFile> list = files.Create(kListFile);
  if (!list) throw RuntimeFailure("the list of texts cannot be written");
  for (const std::string& name : names) {
    if (FitsOnALine(name) && !list->Write(name + "\r\n")) throw RuntimeFailure("the list of texts cannot be written");
  }
}

// The lines of the list file: each ends at CR, with an LF after it.
std::vector<std::string> ReadListFile(Files& files) {
  const std::unique_ptr<InputFile> list = files.OpenForReading(kListFile);
  if (!list) throw RuntimeFailure("the list of texts is gone");
  std::string contents;
  char block[4096];
  for (std::ptrdiff_t count; (count = list->Read(block, sizeof block)) != 0;) {
    if (count < 0) throw RuntimeFailure("the list of texts cannot be read");
    contents.append(block, static_cast<std::size_t>(count));
  }
  std::vector<std::string> lines;
  for (std::size_t start = 0; start < contents.size();) {
    // Without a CR, find gives npos and the minimum cuts it to the end. The next start can then
    // lie one past the size, hence the comparison with < above.
    const std::size_t end = std::min(contents.find('\r', start), contents.size());
    lines.push_back(contents.substr(start, end - start));
    start = end + 1;
    if (start < contents.size() && contents[start] == '\n') ++start;
  }
  return lines;
}

}  // namespace

std::optional<int> ListedEntryNumber(std::string_view name) {
  if (name.empty() || name.front() < '0' || name.front() > '9') return std::nullopt;
  int number = 0;
  for (const char c : name) {
    if (c < '0' || c > '9') break;
    number = number * 10 + (c - '0');
    // Checked at each digit, so the number is at most 999,999 before the next multiplication and
    // cannot overflow.
    if (number > 999'999) return std::nullopt;
  }
  return number;
}

std::vector<ListedText> BuildFileList(Files& files, int pack, int lastRow) {
  const std::string extension = std::to_string(pack);
  WriteListFile(files, files.NamesWithExtension(extension));
  const std::vector<std::string> names = ReadListFile(files);
  files.Delete(kListFile);
  std::vector<int> entries;
  for (const std::string& name : names) {
    const std::optional<int> entry = ListedEntryNumber(name);
    if (entry && *entry <= lastRow && *entry <= kMostListedTexts) entries.push_back(*entry);
  }
  std::sort(entries.begin(), entries.end());
  // Duplicates stay in, so this limits names, not different entries; the shared text comes on top.
  if (entries.size() > kMostListedTexts) entries.resize(kMostListedTexts);
  std::vector<ListedText> list{{0, "0"}};
  for (const int entry : entries) list.push_back({entry, std::to_string(entry) + "." + extension});
  return list;
}

}  // namespace lexorva
