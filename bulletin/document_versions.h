#pragma once
// Every wording a consolidated document holds: for each block, in the
// document's order, all its versions with the provision that gave each one
// and the day it took force, as plain paragraphs in code page 850 (a table
// row is a paragraph of its cells); and what the document's analysis says
// each later provision changed. Editorial notes are left out: they are not
// the law's wording. The daily bulletin's text, as first published, is one
// block with one version.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bulletin/consolidated_reader.h"
#include "bulletin/provision_metadata.h"

namespace lexorva {

struct WordingVersion {
  std::string norm = {};           // id_norma: "BOE-A-2024-3099"
  CompactDate published = 0;  // fecha_publicacion
  CompactDate inForce = 0;    // fecha_vigencia (its publication when it gives none)
  std::vector<std::string> paragraphs = {};  // code page 850, blanks as one
};

struct VersionedBlock {
  std::string id = {};       // "a49"
  std::string type = {};     // "precepto"
  std::string heading = {};  // "Artículo 49", as the text shows it (code page 850)
  std::optional<CompactDate> expires = {};  // fecha_caducidad
  std::vector<WordingVersion> versions = {};     // in the document's order
};

// The analysis's later changes by the amending provision's identifier, each
// in code page 850: "SE MODIFICA el art. 49, por Reforma ...".
using LaterChanges = std::map<std::string, std::vector<std::string>, std::less<>>;

struct DocumentVersions {
  ProvisionMetadata metadata;
  LaterChanges laterChanges;
  std::vector<VersionedBlock> blocks = {};
  std::optional<std::string> error;  // what is wrong with the document, in Spanish
};

// The wording of the block in force on the day: the latest version that took
// force on or before it (of two the same day, the later in the document);
// none when it had none yet or the block was out of force by then.
const WordingVersion* WordingOn(const VersionedBlock& block, CompactDate day);

// Reads the document as a stream in bounded memory, handing on each block
// once its versions have all been read; the analysis comes before the text,
// so laterChanges() is complete by the first block.
class DocumentVersionsReader {
 public:
  // Of a block whose id and heading (code page 850) `wanted` refuses, nothing
  // is read but its place: asking for one article reads the rest as markup only.
  using BlockFilter = std::function<bool(std::string_view id, std::string_view heading)>;
  explicit DocumentVersionsReader(std::function<void(VersionedBlock)> onBlock, BlockFilter wanted = {});
  ~DocumentVersionsReader();
  DocumentVersionsReader(const DocumentVersionsReader&) = delete;
  DocumentVersionsReader& operator=(const DocumentVersionsReader&) = delete;

  // False as soon as the document is found wrong (error()).
  bool Feed(std::string_view bytes, bool last);
  const ProvisionMetadata& metadata() const;
  const LaterChanges& laterChanges() const;
  const std::optional<std::string>& error() const;

  class Collector;

 private:
  std::unique_ptr<Collector> collector_;
  ConsolidatedReader reader_;
};

// The whole document at once; with `wanted`, only the blocks it takes.
DocumentVersions ReadDocumentVersions(std::string_view bytes, DocumentVersionsReader::BlockFilter wanted = {});

}  // namespace lexorva
