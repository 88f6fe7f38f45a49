/*
 * Looks up the versions of one part of a text in the cached document that the text's head names.
 * PartAt describes the part by its heading and its place among equal headings; Find takes the
 * identifier from the head and either repeats the last answer or calls Read. Read streams the
 * document through DocumentVersionsReader and keeps the one block in the same place among its
 * equals. Every failure comes back as a message without versions.
 */
#include "programs/vuv/cached_versions.h"

#include <cerrno>

#include "bulletin/document_size.h"
#include "bulletin/text_head.h"
#include "platform/vga/cp850.h"
#include "platform/vga/nearest_cp850.h"

namespace lexorva {

namespace {

constexpr std::size_t kReadBlock = 1 << 16;

std::string Unreadable(const std::string& identifier, std::string_view why) {
  return "sin versiones: el documento " + identifier + cp850(" de la caché no se lee").str() +
         (why.empty() ? std::string() : ": " + std::string(why));
}

}  // namespace

std::optional<std::string> TextIdentifier(const TextDocument& text) {
  std::string identifier = ReadHeadFacts(text.Text()).identifier;
  if (identifier.empty()) return std::nullopt;
  return identifier;
}

std::string NoDocumentMessage() { return "sin versiones: este texto no procede de un documento descargado"; }

// The line a heading stands on is left out, since the text and the document place the same part
// differently.
bool SameHeading(const Heading& text, const Heading& block) {
  return text.kind == block.kind && text.disposition == block.disposition && text.number == block.number &&
         text.mark == block.mark && text.only == block.only;
}

std::optional<TextPart> PartAt(HeadingIndex& headings, std::size_t line) {
  const std::vector<Heading>& all = headings.All();
  const std::optional<std::size_t> at = HeadingAtOrAbove(all, line);
  if (!at) return std::nullopt;
  TextPart part{all[*at]};
  // Counts equal headings above the part: the second "Artículo 1" of a text gets sameBefore 1.
  for (std::size_t before = 0; before < *at; ++before) {
    if (SameHeading(all[before], part.heading)) ++part.sameBefore;
  }
  return part;
}

VersionSource::Answer CachedVersions::Find(const TextDocument& text, const TextPart* part) {
  const std::optional<std::string> identifier = TextIdentifier(text);
  if (!identifier || !folder_) return {std::nullopt, NoDocumentMessage()};
  // lastPart_ starts empty, so the first call always reads. The identifier is compared too,
  // because two texts can have equal parts.
  if (part != nullptr && *identifier == lastIdentifier_ && *part == lastPart_) return last_;
  Answer answer = Read(*identifier, part);
  if (part == nullptr) return answer;
  lastIdentifier_ = *identifier;
  lastPart_ = *part;
  last_ = answer;
  return answer;
}

// Fed block by block: only the block asked for is kept.
VersionSource::Answer CachedVersions::Read(const std::string& identifier, const TextPart* part) {
  const std::string path = (*folder_ / (identifier + ".xml")).string();
  const Opened<InputFile> file = files_.OpenForReading(path);
  // A missing file means the text has no document; any other failure to open is reported as
  // unreadable. This comes before the test for a part, so a text without a document says so even
  // when no part is given.
  if (!file) return {std::nullopt, file.error.code() == ENOENT ? NoDocumentMessage() : Unreadable(identifier, "")};
  if (part == nullptr) return {std::nullopt, cp850("sin versiones: lo alto de la página no está en ninguna parte con título").str()};
  std::optional<VersionedBlock> found;
  std::size_t same = 0;
  // Only the blocks of the same heading are read whole; the k-th is the one.
  const auto sameHeading = [&](std::string_view, std::string_view heading) {
    // Starts at None for every block, so no group carries over from the block before.
    DispositionKind group = DispositionKind::None;
    const std::optional<Heading> read = ReadHeading(heading, group);
    return !found && read && SameHeading(part->heading, *read);
  };
  DocumentVersionsReader reader(
      [&](VersionedBlock block) {
        // `same` is raised only until the block is found. With sameBefore 1 the first equal block
        // compares 0 and is passed over, the second compares 1 and is kept.
        if (!found && same++ == part->sameBefore) found = std::move(block);
      },
      sameHeading);
  std::string buffer(kReadBlock, '\0');
  std::size_t total = 0;
  for (bool last = false; !last;) {
    const ReadResult read = file->Read(buffer.data(), buffer.size());
    if (!read.error.Ok()) return {std::nullopt, Unreadable(identifier, "")};
    total += read.bytes;
    if (total > kLargestDocument) return {std::nullopt, Unreadable(identifier, cp850("pasa de 64 MB").str())};
    // An empty read marks the end and is still fed, with `last` true, so the reader learns that
    // the document is complete.
    last = read.bytes == 0;
    // Finding the block does not end the loop: laterChanges() is asked for after the reading,
    // about the whole document.
    if (!reader.Feed(std::string_view(buffer).substr(0, read.bytes), last)) break;
  }
  if (reader.error()) {
    std::string why;  // the reader words it in UTF-8
    AppendAsCp850(*reader.error(), why);
    return {std::nullopt, Unreadable(identifier, why)};
  }
  if (!found) {
    return {std::nullopt, "sin versiones: " + ShortHeadingName(part->heading) + cp850(" no está en el documento ").str() + identifier};
  }
  return {BlockVersions{identifier, std::move(*found), reader.laterChanges()}, {}};
}

}  // namespace lexorva
