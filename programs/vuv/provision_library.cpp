/*
 * Finds which text of the directory holds a provision, by the catalogue's rows and by an index of
 * the texts' heads, and reads a text for the viewer. An identifier is looked up in the heads
 * first; a rank and number go to the rows first and to the heads only when no row's file is there.
 * HeadKeys and FromHeads both build their keys with ProvisionKey or from the bare identifier, so
 * the two sides must keep the same form. When nothing is found, the answer carries a message with
 * what is known.
 */
#include "programs/vuv/provision_library.h"

#include <charconv>
#include <new>

#include "bulletin/text_head.h"
#include "platform/system/dos_path.h"
#include "platform/vga/cp850.h"
#include "platform/vga/nearest_cp850.h"
#include "programs/vuv/text_encoding.h"
#include "programs/vuv/text_in_force.h"
#include "programs/vuv/text_title.h"
#include "textscan/folding.h"

namespace lexorva {

namespace {

// An imported text's head: its title, the identifier under it, its dates.
constexpr std::size_t kHeadLines = 15;
constexpr std::size_t kHeadBytes = 2048;
constexpr std::size_t kMostTextsInAPack = 1000;

std::string_view TrimmedLine(std::string_view line) {
  const std::size_t first = line.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const std::size_t last = line.find_last_not_of(" \t");
  return line.substr(first, last - first + 1);
}

// A catalogue row's rank and number: the row's fields are two blanks apart
// or more, the number last ("30/92"), the rank before it, after one blank
// where the number is wide ("R.D.LEGISLATIVO 1564/89").
std::optional<ProvisionName> RowProvision(std::string_view row) {
  std::vector<std::string_view> fields;
  for (std::size_t at = 0; at < row.size();) {
    at = row.find_first_not_of(' ', at);
    if (at == std::string_view::npos) break;
    std::size_t end = row.find("  ", at);
    if (end == std::string_view::npos) end = row.size();
    fields.push_back(row.substr(at, end - at));
    at = end;
  }
  // With fewer than three fields the row is not taken for a provision; the test also makes the two
  // fields read below exist.
  if (fields.size() < 3) return std::nullopt;
  std::string_view last = fields.back();
  std::string_view rank = fields[fields.size() - 2];
  // A blank inside the last field means that the rank ran into it: "R.D.LEGISLATIVO 1564/89" is
  // split into the rank and "1564/89".
  if (const std::size_t blank = last.rfind(' '); blank != std::string_view::npos) {
    rank = last.substr(0, blank);
    last = last.substr(blank + 1);
  }
  ProvisionName name{RankKey(rank)};
  const std::size_t slash = last.find('/');
  if (slash != std::string_view::npos) {
    std::from_chars(last.data(), last.data() + slash, name.number);
    std::from_chars(last.data() + slash + 1, last.data() + last.size(), name.year);
  }
  return name;
}

bool YearsMatch(int row, int reference) {
  const bool rowShort = row < 100;
  const bool referenceShort = reference < 100;
  if (rowShort == referenceShort) return row == reference;
  // One year has two digits and the other four, so only the last two are compared: 92 matches
  // 1992. Two years of the same length must be equal.
  return row % 100 == reference % 100;
}

bool RowNames(const ProvisionName& row, const ProvisionName& name) {
  if (row.rank != name.rank) return false;
  // A name without a number is matched by its rank alone.
  if (name.number == 0) return true;
  return row.number == name.number && YearsMatch(row.year, name.year);
}

// "12.2" is of pack 2.
int PackOf(std::string_view dosName) {
  const std::size_t dot = dosName.rfind('.');
  // A name without a dot, such as "0", gives pack 0, which no row has; Find then goes through the
  // packs in plain order.
  int pack = 0;
  if (dot != std::string_view::npos) std::from_chars(dosName.data() + dot + 1, dosName.data() + dosName.size(), pack);
  return pack;
}

}  // namespace

std::vector<std::string> HeadKeys(std::string_view head) {
  std::vector<std::string> keys;
  std::size_t lines = 0;
  bool titled = false;
  // Blank lines count towards the limit too, although they give no key.
  for (std::size_t at = 0; at < head.size() && lines < kHeadLines; ++lines) {
    std::size_t end = head.find_first_of("\r\n", at);
    if (end == std::string_view::npos) end = head.size();
    const std::string_view line = TrimmedLine(head.substr(at, end - at));
    // A CR LF pair is one line end; taken as two it would add an empty line and use up the limit
    // twice as fast.
    at = end + (head.substr(end).starts_with("\r\n") ? 2 : 1);
    if (line.empty()) continue;
    if (std::string identifier = ReadHeadFacts(line).identifier; !identifier.empty()) keys.push_back(std::move(identifier));
    // Only the first line that is not blank can name the provision; later ones can still give
    // identifiers.
    if (titled) continue;
    titled = true;
    std::size_t used = 0;
    if (const auto name = ReadProvisionName(ListFold(line), used); name && name->number > 0) {
      keys.push_back(ProvisionKey(*name));
    }
  }
  return keys;
}

std::string ProvisionKey(const ProvisionName& name) {
  if (!name.id.empty()) return name.id;
  // The year is cut to two digits so that 40/2015 and 40/15 share a key ending in "40/15".
  return name.rank + " " + std::to_string(name.number) + "/" + std::to_string(name.year % 100);
}

// Only references to `files` and `catalogue` are kept, so both must outlive the library. No file
// is read here.
FolderLibrary::FolderLibrary(Files& files, const Catalogue& catalogue, std::string_view home, std::string_view ownName)
    : files_(files), catalogue_(catalogue), home_(home), pack_(PackOf(ownName)) {}

void FolderLibrary::ReadHeads() {
  // Set before reading, so the heads are gone through once; a text added later is not in the
  // index.
  headsRead_ = true;
  std::vector<std::string> names = {"0"};
  for (int pack = 1; pack <= kPackCount; ++pack) {
    Listing listing = files_.NamesWithExtension(std::to_string(pack), kMostTextsInAPack);
    names.insert(names.end(), listing.names.begin(), listing.names.end());
  }
  std::string head(kHeadBytes, '\0');
  for (const std::string& name : names) {
    const Opened<InputFile> file = files_.OpenForReading(name);
    if (!file) continue;
    const ReadResult read = file->Read(head.data(), head.size());
    // The buffer is used again for each text, so only the bytes just read may be looked at.
    // emplace keeps the first text for a key: "0" goes before the packs, and a lower pack before a
    // higher one.
    for (std::string& key : HeadKeys(std::string_view(head).substr(0, read.bytes))) heads_.emplace(std::move(key), name);
  }
}

std::optional<std::string> FolderLibrary::FromHeads(const ProvisionName& name) {
  // Without an identifier or a number the key would fit no title, since HeadKeys leaves out titles
  // without a number.
  if (!name.id.empty() || name.number > 0) {
    if (!headsRead_) ReadHeads();
    const auto found = heads_.find(ProvisionKey(name));
    if (found != heads_.end()) return found->second;
  }
  return std::nullopt;
}

ProvisionLibrary::Answer FolderLibrary::Find(const ProvisionName& name) {
  if (!name.id.empty()) {
    if (auto held = FromHeads(name)) return {*held, {}};
  }
  // The rows that name it, the viewer's own pack first.
  std::vector<std::string> rows;
  for (int round = 0; round < 2 && !name.rank.empty(); ++round) {
    for (int pack = 1; pack <= kPackCount; ++pack) {
      // The first round takes only the viewer's pack and the second only the others, so no row is
      // listed twice.
      if ((pack == pack_) != (round == 0)) continue;
      for (int row = 0; row < catalogue_.LastRow(pack); ++row) {
        const auto provision = RowProvision(catalogue_.Entry(pack, row).text);
        if (provision && RowNames(*provision, name)) rows.push_back(EntryFileName(pack, row));
      }
    }
  }
  // The first row whose file is there wins; the rows that are missing serve only for the messages
  // below.
  for (const std::string& row : rows) {
    if (files_.IsOrdinaryFile(row)) return {row, {}};
  }
  if (name.id.empty()) {
    if (auto held = FromHeads(name)) return {*held, {}};
  }
  const std::string label = ProvisionLabel(name);
  // Rows were found but none has its file. With an identifier the command can fetch that very text
  // under the row's name; without one it downloads by row.
  if (!rows.empty() && !name.id.empty()) {
    return {{}, "Falta la fila " + rows.front() + ": lexorva-import --id " + name.id + " --as " + rows.front()};
  }
  if (!rows.empty()) return {{}, label + " es la fila " + rows.front() + ", que falta: lexorva-import --download " + rows.front()};
  if (!name.id.empty()) return {{}, label + cp850(" no está: lexorva-import --id ").str() + name.id + " --as N.P"};
  return {{}, label + cp850(" no está en el catálogo ni en esta carpeta").str()};
}

std::optional<ViewableText> FolderLibrary::Open(std::string_view dosName) {
  // The reason for a failure is dropped here; callers of Open learn only that there is no text.
  FileProblem problem = FileProblem::None;
  return ReadViewableText(dosName, home_, problem);
}

std::optional<ViewableText> ReadViewableText(std::string_view dosName, std::string_view home, FileProblem& problem) {
  TextFile file = ReadTextFile(PosixPath(dosName, home));
  problem = file.problem;
  if (problem != FileProblem::None) return std::nullopt;
  try {
    const bool utf8 = IsUtf8BeyondAscii(file.bytes);
    // Converted before the document is built, so that its lines are made of code page 850 bytes;
    // `utf8` remembers what the file was.
    if (utf8) file.bytes = AsCp850(file.bytes);
    ViewableText text{TextDocument(std::move(file.bytes)), TextTitle(dosName, home), utf8};
    // Reads the document inside `text`, because the file's bytes have been moved into it.
    text.inForce = InForceNote(text.document, SystemDate());
    return text;
  } catch (const std::bad_alloc&) {
    problem = FileProblem::NoMemory;  // for the index of its lines
    return std::nullopt;
  }
}

}  // namespace lexorva
