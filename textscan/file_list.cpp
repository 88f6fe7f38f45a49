#include "textscan/file_list.h"

#include <algorithm>
#include <limits>

#include "platform/system/failure.h"

namespace lexorva {

namespace {

// A name with a control byte in it could not stand on one line of the list.
bool FitsOnALine(std::string_view name) {
  return std::none_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 32; });
}

void WriteListFile(Files& files, const std::vector<std::string>& names) {
  const Opened<OutputFile> list = files.Create(kListFile);
  if (!list) throw FileFailure("no se puede crear la lista de textos", list.error);
  for (const std::string& name : names) {
    if (!FitsOnALine(name)) continue;
    if (const SystemError written = list->Write(name + "\r\n"); !written.Ok()) {
      throw FileFailure("no se puede escribir la lista de textos", written);
    }
  }
}

// The lines of the list file: each ends at CR, with an LF after it.
std::vector<std::string> ReadListFile(Files& files) {
  const Opened<InputFile> list = files.OpenForReading(kListFile);
  if (!list) throw FileFailure("no se puede abrir la lista de textos", list.error);
  std::string contents;
  char block[4096];
  for (;;) {
    const ReadResult read = list->Read(block, sizeof block);
    if (!read.error.Ok()) throw FileFailure("no se puede leer la lista de textos", read.error);
    if (read.bytes == 0) break;
    contents.append(block, read.bytes);
  }
  std::vector<std::string> lines;
  for (std::size_t start = 0; start < contents.size();) {
    const std::size_t end = std::min(contents.find('\r', start), contents.size());
    lines.push_back(contents.substr(start, end - start));
    start = end + 1;
    if (start < contents.size() && contents[start] == '\n') ++start;
  }
  return lines;
}

// The listed names, through the list file; it is gone afterwards, also when
// writing or reading it failed.
std::vector<std::string> ListThroughTheListFile(Files& files, const std::string& extension) {
  const Listing listing = files.NamesWithExtension(extension, std::numeric_limits<std::size_t>::max());
  if (!listing.error.Ok()) throw FileFailure("no se puede leer la carpeta de los textos", listing.error);
  try {
    WriteListFile(files, listing.names);
    std::vector<std::string> names = ReadListFile(files);
    files.Delete(kListFile);
    return names;
  } catch (...) {
    files.Delete(kListFile);
    throw;
  }
}

}  // namespace

std::optional<int> PackEntryNumber(std::string_view name, int pack, int lastRow) {
  std::string extension(1, '.');  // appended: GCC 12 at -O3 takes "." + string for an overlapping copy
  extension += std::to_string(pack);
  if (name.size() <= extension.size() || name.substr(name.size() - extension.size()) != extension) return std::nullopt;
  const std::string_view digits = name.substr(0, name.size() - extension.size());
  if (digits.size() > 6 || digits.front() == '0') return std::nullopt;
  int number = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    number = number * 10 + (c - '0');
  }
  if (number >= lastRow) return std::nullopt;
  return number;
}

std::vector<ListedText> BuildFileList(Files& files, int pack, int lastRow) {
  const std::string extension = std::to_string(pack);
  std::vector<int> entries;
  for (const std::string& name : ListThroughTheListFile(files, extension)) {
    const std::optional<int> entry = PackEntryNumber(name, pack, lastRow);
    if (entry && *entry <= kMostListedTexts) entries.push_back(*entry);
  }
  std::sort(entries.begin(), entries.end());
  entries.erase(std::unique(entries.begin(), entries.end()), entries.end());
  if (entries.size() > kMostListedTexts) entries.resize(kMostListedTexts);
  std::vector<ListedText> list;
  if (files.IsOrdinaryFile("0")) list.push_back({0, "0"});
  for (const int entry : entries) list.push_back({entry, std::to_string(entry) + "." + extension});
  return list;
}

}  // namespace lexorva
