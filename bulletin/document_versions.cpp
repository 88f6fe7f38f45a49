/*
 * Gathers every wording of each block of a document, instead of the text of one day, and picks the
 * wording for a day afterwards. Collector listens to the reader in two roles: consolidated blocks
 * arrive whole with their versions and go straight on to the callback, while a published text,
 * which has no versions, is built up piece by piece into one block and handed on by Finish after
 * the last successful Feed.
 */
#include "bulletin/document_versions.h"

#include <utility>

#include "platform/vga/nearest_cp850.h"

namespace lexorva {

namespace {

// A table row reads as its cells one after another.
constexpr std::string_view kCellSeparator = " | ";

// The reader hands on paragraphs with their blanks as one already; only a
// cell, whose paragraphs a heading stacks on lines, needs them joined.
std::string PieceParagraph(std::string_view text) {
  // Tells whether the text can be copied as it is. "Cuota\nEuros" has a line break and goes
  // through NormalisedBlanks.
  const bool tidy = text.find_first_of("\t\r\n") == std::string_view::npos &&
                    text.find("  ") == std::string_view::npos && !text.starts_with(' ') && !text.ends_with(' ');
  return tidy ? std::string(text) : NormalisedBlanks(text);
}

void AddPieceParagraphs(const TextPiece& piece, std::vector<std::string>& paragraphs) {
  if (piece.rows.empty()) {
    std::string paragraph = PieceParagraph(piece.text);
    if (!paragraph.empty()) paragraphs.push_back(std::move(paragraph));
    return;
  }
  for (const auto& row : piece.rows) {
    std::string line;
    for (const std::string& cell : row) {
      const std::string text = PieceParagraph(cell);
      if (!line.empty()) line += kCellSeparator;
      line += text;
    }
    // A row whose cells are all empty leaves no paragraph.
    if (!NormalisedBlanks(line).empty()) paragraphs.push_back(std::move(line));
  }
}

bool IsNote(std::string_view type) { return type.starts_with("nota"); }

}  // namespace

class DocumentVersionsReader::Collector final : public TextReceiver, public VersionReceiver {
 public:
  Collector(std::function<void(VersionedBlock)> onBlock, BlockFilter wanted)
      : onBlock_(std::move(onBlock)), wanted_(std::move(wanted)) {}

  std::optional<std::string> BeginText(const ProvisionMetadata& metadata) override {
    metadata_ = metadata;
    return std::nullopt;
  }
  void BeginBody(bool published) override {
    if (!published) return;
    published_.emplace();
    published_->heading = AsCp850(metadata_.title);
    // Without a readable date of publication the day is 0, so the single wording counts as in
    // force on any real day.
    published_->versions.push_back({metadata_.identifier, ParseCompactDate(metadata_.publication).value_or(0),
                                    ParseCompactDate(metadata_.publication).value_or(0), {}});
  }
  void AddPiece(const TextPiece& piece) override {
    // Pieces count only for a published text; the wording of consolidated blocks comes with
    // AddBlock.
    if (published_) AddPieceParagraphs(piece, published_->versions.back().paragraphs);
  }
  void AddLaterChange(std::string_view norm, std::string change) override {
    laterChanges_[std::string(norm)].push_back(AsCp850(change));
  }
  bool Wants(const BlockHeader& header) override {
    // Notes are turned away before the caller's filter is asked. An empty filter wants everything
    // else.
    return !IsNote(header.type) && (!wanted_ || wanted_(header.id, AsCp850(header.title)));
  }
  void AddBlock(BlockHeader header, std::vector<BlockVersion> versions) override {
    if (IsNote(header.type)) return;
    // Only id and type have been moved from; title and expires are still read from the header
    // here.
    VersionedBlock block{std::move(header.id), std::move(header.type), AsCp850(header.title), header.expires, {}};
    block.versions.reserve(versions.size());
    for (BlockVersion& version : versions) {
      WordingVersion wording{std::move(version.norm), version.published, version.inForce, {}};
      for (const TextPiece& piece : version.pieces) AddPieceParagraphs(piece, wording.paragraphs);
      block.versions.push_back(std::move(wording));
    }
    onBlock_(std::move(block));
  }
  // The published text is whole only at the end.
  void Finish() {
    if (published_) onBlock_(std::move(*published_));
    // Cleared so that a second call hands on nothing.
    published_.reset();
  }

  const ProvisionMetadata& metadata() const { return metadata_; }
  const LaterChanges& laterChanges() const { return laterChanges_; }

 private:
  std::function<void(VersionedBlock)> onBlock_;
  BlockFilter wanted_;
  ProvisionMetadata metadata_;
  LaterChanges laterChanges_;
  std::optional<VersionedBlock> published_;
};

namespace {

ReadingOptions EveryVersion(VersionReceiver& receiver) {
  ReadingOptions options;
  options.notes = false;
  options.everyVersion = &receiver;
  return options;
}

}  // namespace

// The reader takes references to the collector, so collector_ must stay declared before reader_:
// members are built in order of declaration, whatever the order written here.
DocumentVersionsReader::DocumentVersionsReader(std::function<void(VersionedBlock)> onBlock, BlockFilter wanted)
    : collector_(std::make_unique<Collector>(std::move(onBlock), std::move(wanted))),
      reader_(EveryVersion(*collector_), *collector_) {}

// Defined here, where Collector is complete, as its unique_ptr needs to destroy it.
DocumentVersionsReader::~DocumentVersionsReader() = default;

bool DocumentVersionsReader::Feed(std::string_view bytes, bool last) {
  const bool ok = reader_.Feed(bytes, last);
  // A reading that fails never hands on its published text, though consolidated blocks may already
  // have gone out.
  if (ok && last) collector_->Finish();
  return ok;
}

const ProvisionMetadata& DocumentVersionsReader::metadata() const {
  return reader_.result().metadata.Empty() ? collector_->metadata() : reader_.result().metadata;
}

const LaterChanges& DocumentVersionsReader::laterChanges() const { return collector_->laterChanges(); }

const std::optional<std::string>& DocumentVersionsReader::error() const { return reader_.result().error; }

// The pointer leads into the block and lasts no longer than its versions. Null means nothing is in
// force: the block has expired, the day of expiry included, or no version has begun. On equal days
// the later in the list wins, so of 1995, 1990 and 1995 the third is chosen.
const WordingVersion* WordingOn(const VersionedBlock& block, CompactDate day) {
  if (block.expires && *block.expires <= day) return nullptr;
  const WordingVersion* chosen = nullptr;
  for (const WordingVersion& version : block.versions) {
    if (version.inForce <= day && (chosen == nullptr || version.inForce >= chosen->inForce)) chosen = &version;
  }
  return chosen;
}

DocumentVersions ReadDocumentVersions(std::string_view bytes, DocumentVersionsReader::BlockFilter wanted) {
  DocumentVersions document;
  DocumentVersionsReader reader([&document](VersionedBlock block) { document.blocks.push_back(std::move(block)); },
                                std::move(wanted));
  // The result can be ignored because the error is copied below; blocks gathered before a fault
  // stay in the document beside it.
  reader.Feed(bytes, true);
  document.metadata = reader.metadata();
  document.laterChanges = reader.laterChanges();
  document.error = reader.error();
  return document;
}

}  // namespace lexorva
