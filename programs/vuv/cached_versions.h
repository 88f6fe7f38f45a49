#pragma once
// Where V finds the versions of the part of a text at the top of the page:
// the text's head names the bulletin's identifier, and the import keeps the
// document of that identifier whole in its cache, every version of every
// block with it. A document is read as a stream and only the block asked
// for is kept, so a document of 64 MB costs no more memory than its file.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

#include "bulletin/document_versions.h"
#include "platform/system/files.h"
#include "programs/vuv/text_document.h"
#include "programs/vuv/text_headings.h"

namespace lexorva {

// A block of a document and what the document's analysis says of the
// provisions that changed it.
struct BlockVersions {
  std::string identifier;  // the document's: "BOE-A-1978-31229"
  VersionedBlock block;
  LaterChanges laterChanges;
};

// Which part of a text: its heading, and how many headings of the text
// before it read the same (the chapters of every title are numbered anew).
struct TextPart {
  Heading heading;
  std::size_t sameBefore = 0;
  friend bool operator==(const TextPart&, const TextPart&) = default;
};

class VersionSource {
 public:
  virtual ~VersionSource() = default;
  struct Answer {
    std::optional<BlockVersions> versions;
    std::string message;  // else why there are none, for the bottom row (code page 850)
  };
  // The versions of the part of the text, whose head names its document;
  // without a part, why there are none.
  virtual Answer Find(const TextDocument& text, const TextPart* part) = 0;
};

// The documents of the import's cache folder ($XDG_CACHE_HOME/lexorva/boletin,
// ID.xml); without a folder no text has one.
class CachedVersions final : public VersionSource {
 public:
  CachedVersions(Files& files, std::optional<std::filesystem::path> folder)
      : files_(files), folder_(std::move(folder)) {}
  Answer Find(const TextDocument& text, const TextPart* part) override;

 private:
  Answer Read(const std::string& identifier, const TextPart* part);

  Files& files_;
  std::optional<std::filesystem::path> folder_;
  // The last answer: V again on the same part reads nothing.
  std::string lastIdentifier_;
  std::optional<TextPart> lastPart_;
  Answer last_;
};

// Whether a block's heading ("Artículo 13", "Disposición adicional primera")
// names the same part as a heading of the text ("Artículo 13. Derechos.",
// "Primera." under its group).
bool SameHeading(const Heading& text, const Heading& block);

// The bulletin's identifier the head of an imported text gives under its
// title ("BOE-A-1978-31229", alone or before its ELI address).
std::optional<std::string> TextIdentifier(const TextDocument& text);

// "sin versiones: este texto no procede de un documento descargado"
std::string NoDocumentMessage();
// The part at the top of the page, for V.
std::optional<TextPart> PartAt(HeadingIndex& headings, std::size_t line);

}  // namespace lexorva
