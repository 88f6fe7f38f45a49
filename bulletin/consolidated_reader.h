#pragma once
// Reads the bulletin's consolidated-text XML as a stream, in bounded memory:
// the provision's metadata (`metadatos`), then its text (`texto` > `bloque` >
// `version` > paragraphs, quotations, tables, images), with or without the
// `response`/`data` wrapper, as the whole document (its `analisis`, whose
// references carry a `texto` of their own, is passed over), as its text
// alone, or as bare blocks (the answer for one block). Of each block only the
// version in force on the chosen day is handed on, piece by piece in code
// page 850; a block with none in force then, or expired by that day
// (`fecha_caducidad`), is left out, and so is an editorial note that is no
// longer shown from that day (`noDesdeAAAAMMDD`). The daily bulletin's own
// XML of a provision (paragraphs in `texto`, no blocks) is its text as first
// published, in force from its publication. A DOCTYPE is refused, so no
// entity is expanded.

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "bulletin/provision_metadata.h"
#include "bulletin/text_layout.h"

namespace lexorva {

class TextReceiver {
 public:
  virtual ~TextReceiver() = default;
  // The text begins, with the metadata of the document or, when it has none,
  // of its metadata file. An error message (Spanish) stops the reading.
  virtual std::optional<std::string> BeginText(const ProvisionMetadata& metadata) = 0;
  // Before the first piece: whether the text is the daily bulletin's as first
  // published, or consolidated.
  virtual void BeginBody(bool published) = 0;
  virtual void AddPiece(const TextPiece& piece) = 0;
};

inline constexpr CompactDate kLatestVersion = 99991231;

// One wording of a block: the provision that gave it (id_norma), the day
// that provision was published and the day the wording took force, and its
// pieces in code page 850.
struct BlockVersion {
  std::string norm = {};
  CompactDate published = 0;
  CompactDate inForce = 0;
  std::vector<TextPiece> pieces = {};
};

struct BlockHeader {
  std::string id = {};
  std::string type = {};   // "precepto", "nota_inicial", ...
  std::string title = {};  // the heading as the text shows it: "Artículo 13"
  std::optional<CompactDate> expires = {};  // fecha_caducidad: out of force from that day
};

// Takes every version of every block, instead of the one in force on a day.
class VersionReceiver {
 public:
  virtual ~VersionReceiver() = default;
  // One of the analysis's later changes: the amending provision
  // (`referencia`) and what it did ("SE MODIFICA el art. 49, por ...").
  virtual void AddLaterChange(std::string_view norm, std::string change) = 0;
  // Whether the block is wanted: one that is not is passed over unread.
  virtual bool Wants(const BlockHeader&) { return true; }
  // A block with its versions in the document's order.
  virtual void AddBlock(BlockHeader header, std::vector<BlockVersion> versions) = 0;
};

struct ReadingOptions {
  CompactDate inForceOn = kLatestVersion;
  bool notes = true;
  std::optional<ProvisionMetadata> metadataFile = {};  // for a document without metadatos
  // When given, every block goes to it with all its versions (notes left
  // out as `notes` says; inForceOn is then not used).
  VersionReceiver* everyVersion = nullptr;
};

struct ReadingResult {
  bool hasText = false;        // the document has a `texto` (or bare blocks)
  bool published = false;      // it is the daily bulletin's text as first published
  ProvisionMetadata metadata;  // the document's own; empty when it has none
  int blocks = 0;
  int blocksInForce = 0;
  int blocksExpired = 0;                // left out: expired by the day
  std::map<CompactDate, int> changes;   // blocks whose text changes after the day, by the first day it does
  std::size_t lost = 0;                 // characters of the pieces handed on not kept as themselves
  std::size_t unplaced = 0;             // characters of text found where no text goes (outside every block)
  std::set<std::string> unplacedIn;     // the elements that held them
  std::optional<std::string> error;     // what is wrong with the document, in Spanish
};

class ConsolidatedReader {
 public:
  ConsolidatedReader(ReadingOptions options, TextReceiver& receiver);
  ~ConsolidatedReader();
  ConsolidatedReader(const ConsolidatedReader&) = delete;
  ConsolidatedReader& operator=(const ConsolidatedReader&) = delete;

  // The document's next bytes; `last` with the final ones. False as soon as
  // the document is found wrong or the receiver stopped it (result().error).
  bool Feed(std::string_view bytes, bool last);
  const ReadingResult& result() const;

  class State;

 private:
  std::unique_ptr<State> state_;
};

}  // namespace lexorva
