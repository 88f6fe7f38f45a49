/*
 * Feeds a document's bytes to a ConsolidatedReader only until the metadata arrive, then compares
 * the identifier read with the one asked for. Feed takes the bytes piece by piece; Verdict closes
 * the input if the reader has not stopped by then, so it comes last. CheckCachedDocument takes the
 * same steps over a file.
 */
#include "download/document_check.h"

#include "bulletin/consolidated_reader.h"
#include "bulletin/document_size.h"
#include "download/bulletin_service.h"
#include "platform/system/ordinary_file.h"

namespace lexorva {

namespace {

constexpr const char* kEnough = "";  // the reading stops here: the metadata are known

// Takes the metadata when the text begins and stops the reading there.
class MetadataOnly : public TextReceiver {
 public:
  // The fault with an empty text is what stops the reader. `began` tells this stop from a real
  // error, so Verdict looks at it before the reader's own result.
  Fault BeginText(const ProvisionMetadata& metadata) override {
    identifier = metadata.identifier;
    began = true;
    return std::string(kEnough);
  }
  void BeginBody(bool) override {}
  void AddPiece(const TextPiece&) override {}

  bool began = false;
  std::string identifier;
};

}  // namespace

struct DocumentCheck::State {
  explicit State(std::string asked) : identifier(std::move(asked)), reader({}, receiver) {}
  std::string identifier;
  // Must stay declared before `reader`, which is constructed with it: members are built in the
  // order of their declaration.
  MetadataOnly receiver;
  ConsolidatedReader reader;
  bool done = false;
  bool any = false;
};

DocumentCheck::DocumentCheck(std::string identifier) : state_(std::make_unique<State>(std::move(identifier))) {}

// Defaulted here, where State is complete, because unique_ptr needs the whole type to delete it.
DocumentCheck::~DocumentCheck() = default;

void DocumentCheck::Feed(std::string_view bytes) {
  state_->any = state_->any || !bytes.empty();
  if (!state_->done && !state_->reader.Feed(bytes, false)) state_->done = true;
}

bool DocumentCheck::Known() const { return state_->done; }

Fault DocumentCheck::Verdict() {
  // Ends the input of a document that ran out before the reader stopped. With `done` set
  // afterwards, a second Verdict does not end it again.
  if (!state_->done) state_->reader.Feed({}, true);
  state_->done = true;
  if (!state_->any) return "el servicio devolvió un documento vacío";
  const MetadataOnly& read = state_->receiver;
  if (!read.began) {
    const auto& error = state_->reader.result().error;
    return "lo que dio el servicio no es un documento del BOE" +
           (error && !error->empty() ? " (" + PrintableText(*error) + ")" : std::string());
  }
  if (read.identifier != state_->identifier) {
    return "el servicio dio otro documento (" +
           (read.identifier.empty() ? std::string("sin identificador") : PrintableText(read.identifier)) + ") por " +
           state_->identifier;
  }
  return std::nullopt;
}

Fault CheckCachedDocument(const std::filesystem::path& document, const std::string& identifier) {
  DocumentCheck check(identifier);
  const SystemError read = ReadOrdinaryFileInChunks(document, kLargestDocument, [&](std::string_view bytes) {
    check.Feed(bytes);
    return !check.Known();  // the metadata stand at the start: the rest need not be read
  });
  if (!read.Ok()) return "el documento de la caché no se puede leer: " + ErrnoWords(read);
  return check.Verdict();
}

}  // namespace lexorva
