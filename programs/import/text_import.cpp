#include "programs/import/text_import.h"

#include <cerrno>
#include <memory>

#include "bulletin/consolidated_reader.h"
#include "bulletin/plain_text.h"
#include "bulletin/spanish_number.h"
#include "bulletin/text_head.h"
#include "bulletin/text_layout.h"
#include "platform/error/error.h"
#include "platform/system/ordinary_file.h"
#include "platform/vga/nearest_cp850.h"
#include "programs/import/catalogue_match.h"
#include "programs/import/document_input.h"
#include "programs/import/missing_texts.h"

namespace lexorva {

namespace {

// What a file stopped by Ctrl-C, SIGTERM or SIGHUP says.
std::string StopFault(int signal) { return "no se escribe: se pidió parar (señal " + std::to_string(signal) + ")"; }

// "BOE-A-1985-12666 Ley Orgánica 6/1985", or the file's name when it says nothing.
std::string Label(const ProvisionMetadata& metadata, const std::filesystem::path& file) {
  std::string label = metadata.identifier.empty() ? file.string() : metadata.identifier;
  if (!metadata.rank.empty()) label += " " + metadata.rank;
  if (!metadata.number.empty()) label += " " + metadata.number;
  return label;
}

// What the reading found beside the text written: the daily bulletin's text
// rather than the consolidated one, blocks that change after the day, text
// that had no place.
std::string ReadingNotes(const ReadingResult& read) {
  std::string notes;
  if (read.published) notes += "; es el texto publicado en el diario, no el consolidado";
  constexpr std::size_t kDaysShown = 3;
  std::size_t shown = 0, later = 0;
  for (const auto& [day, blocks] : read.changes) {
    const auto count = static_cast<std::size_t>(blocks);
    if (shown++ < kDaysShown) {
      notes += "; " + Plural(count, "bloque cambia", "bloques cambian") + " el " + SpanishDay(day);
    } else {
      later += count;
    }
  }
  if (later > 0) notes += "; " + Plural(later, "bloque cambia", "bloques cambian") + " más adelante";
  if (read.unplaced > 0) {
    std::string where;
    for (const std::string& element : read.unplacedIn) where.append(where.empty() ? "" : ", ").append("«" + element + "»");
    notes += "; " + Plural(read.unplaced, "carácter", "caracteres") + " de texto sin sitio, no escritos (en " +
             where + ")";
  }
  return notes;
}

std::string RowLines(const Catalogue& catalogue, const std::vector<RowPlace>& rows) {
  std::string lines;
  for (const RowPlace& row : rows) lines += "\n  " + RowSummary(catalogue, row);
  return lines;
}

// Receives the text as it is read and writes it into every text it goes to.
class TextWriter final : public TextReceiver {
 public:
  TextWriter(const std::filesystem::path& file, const ImportOptions& options, const Catalogue& catalogue)
      : file_(file), options_(options), catalogue_(catalogue) {}

  Fault BeginText(const ProvisionMetadata& metadata) override;
  void BeginBody(bool published) override;
  void AddPiece(const TextPiece& piece) override { layout_->Add(piece); }
  // Puts every text in place; the fault when one cannot be.
  Fault Finish(ImportOutcome& outcome);

  TextLayout& layout() { return *layout_; }
  std::size_t lost() const { return lost_; }
  const ProvisionMetadata& metadata() const { return metadata_; }

 private:
  std::variant<std::vector<std::string>, std::string> Destination() const;
  void WriteToAll(std::string_view bytes) {
    for (auto& text : files_) text.file->Write(bytes);
  }

  const std::filesystem::path& file_;
  const ImportOptions& options_;
  const Catalogue& catalogue_;
  ProvisionMetadata metadata_;
  struct Text {
    std::unique_ptr<StagedFile> file;
    bool replaces;  // what stands under its name may go: --replace, or a demo text
  };
  std::vector<Text> files_;
  std::vector<std::string> kept_;
  std::unique_ptr<TextLayout> layout_;
  std::size_t lost_ = 0;
};

std::variant<std::vector<std::string>, std::string> TextWriter::Destination() const {
  if (options_.as) return std::vector<std::string>{*options_.as};
  if (metadata_.Empty()) return std::string("no trae metadatos: --as N.P dice a qué entrada va");
  const auto key = ReadProvisionKey(metadata_);
  if (const auto* fault = std::get_if<std::string>(&key)) return Label(metadata_, file_) + ": " + *fault;
  const ProvisionKey& provision = std::get<ProvisionKey>(key);
  const Placement placement = PlaceProvision(catalogue_, provision);
  const std::string described = Label(metadata_, file_) + " de " + SpanishDay(metadata_.date);
  if (!placement.undecided.empty()) {
    std::vector<RowPlace> rows;
    for (const auto& pack : placement.undecided) rows.insert(rows.end(), pack.begin(), pack.end());
    return described + ": le corresponde más de una entrada de un mismo pack; --as N.P decide cuál" +
           RowLines(catalogue_, rows);
  }
  if (placement.names.empty()) {
    const std::vector<RowPlace> closest = ClosestRows(catalogue_, provision);
    return described + ": ninguna entrada del catálogo le corresponde" +
           (closest.empty() ? std::string() : "; las más parecidas:" + RowLines(catalogue_, closest));
  }
  return placement.names;
}

Fault TextWriter::BeginText(const ProvisionMetadata& metadata) {
  metadata_ = metadata;
  auto destination = Destination();
  if (auto* fault = std::get_if<std::string>(&destination)) return std::move(*fault);
  for (const std::string& name : std::get<std::vector<std::string>>(destination)) {
    std::error_code ignored;
    const bool exists = std::filesystem::exists(options_.library / name, ignored);
    const bool replaces = options_.replace || (exists && IsDemoText(catalogue_, options_.library, name));
    if (exists && !replaces) {
      kept_.push_back(name);
      continue;
    }
    StagedFileCalls calls = options_.calls;
    calls.endRequest = options_.endRequest;  // a text is not put in place once a stop was asked
    auto staged = std::make_unique<StagedFile>(options_.library, name, calls);
    if (!staged->ok()) {
      return Describe(staged->error().Of(options_.library.string()), "no se puede escribir en la carpeta");
    }
    files_.push_back({std::move(staged), replaces});
  }
  if (files_.empty()) {
    return Label(metadata_, file_) + ": no se escribe: " + Joined(kept_, ", ") +
           (kept_.size() == 1 ? " ya existe (--replace lo sustituye)" : " ya existen (--replace los sustituye)");
  }
  layout_ = std::make_unique<TextLayout>([this](std::string_view bytes) { WriteToAll(bytes); });
  std::string title;
  lost_ += AppendAsCp850(metadata_.title, title);
  layout_->AddTitle(title);
  return std::nullopt;
}

// The head under the title; the legal status the metadata give after it,
// since the document's own blocks do not always say it.
void TextWriter::BeginBody(bool published) {
  const InForceDay inForce{options_.inForceOn, options_.inForceOnAsked};
  bool first = true;
  for (const HeadLine& line : HeadLines(metadata_, inForce, published)) {
    TextPiece piece{{}, false, line.indent, !first};
    piece.hanging = line.hanging;
    lost_ += AppendAsCp850(line.text, piece.text);
    layout_->Add(piece);
    first = false;
  }
  std::string status;
  lost_ += AppendAsCp850(StatusLine(metadata_, inForce), status);
  if (!status.empty()) layout_->Add({status, true});
}

Fault TextWriter::Finish(ImportOutcome& outcome) {
  layout_->Finish();
  // Every text on disk before any is renamed: a stop request meanwhile keeps
  // all the old texts, not some.
  for (auto& text : files_) text.file->Flush();
  Fault fault = {};
  for (auto& [staged, replaces] : files_) {
    const std::string name = staged->target().filename().string();
    // A stop request is answered until the first copy is in place; then the
    // others follow it, so that the packs never hold the old and the new.
    if (staged->Commit(!replaces, outcome.written.empty())) {
      outcome.written.push_back(name);
    } else if (staged->error().code() == EEXIST) {
      kept_.push_back(name);
    } else if (const int stop = options_.endRequest->Requested(); staged->error().code() == EINTR && stop != 0) {
      if (!fault) fault = StopFault(stop);
    } else if (!fault) {
      fault = Describe(staged->error().Of(staged->target().string()), "no se puede escribir");
    }
  }
  outcome.kept = kept_;
  return fault;
}

std::string WrittenReport(const std::string& label, const ImportOutcome& outcome, int lines, std::size_t lost) {
  std::string report = label + " → " + Joined(outcome.written, ", ") + ": " + Plural(lines, "línea", "líneas") + ", " +
                       Plural(lost, "carácter sustituido", "caracteres sustituidos");
  if (!outcome.kept.empty()) {
    report += "; se conserva " + Joined(outcome.kept, ", ") + ", que ya existía (--replace lo sustituye)";
  }
  return report;
}

// In bytes: a size just over the limit is not rounded to the limit itself.
std::string TooLarge(std::optional<std::uintmax_t> size) {
  const std::string limit = "el máximo es " + SpanishNumber(kLargestDocument) + " bytes)";
  return "es demasiado grande (" + (size ? SpanishNumber(*size) + " bytes; " : std::string()) + limit;
}

// Why the file could not be read; `claimedSize` is the size it claimed when
// opened, said when that is what the limit refused.
std::string ReadFault(const SystemError& error, std::uintmax_t claimedSize) {
  const bool atOpen = error.operation() == Operation::kOpen;
  if (error.code() == EFBIG) return TooLarge(atOpen ? std::optional(claimedSize) : std::nullopt);
  if (error.code() == EISDIR) return ErrnoWords(EISDIR) + ", no un fichero";
  if (error.code() == EINVAL && atOpen) return "no es un fichero ordinario";
  return "no se puede leer: " + ErrnoWords(error);
}

}  // namespace

Fault ReadDocumentFile(const std::filesystem::path& file, const EndRequest& endRequest,
                       const std::function<bool(std::string_view bytes)>& chunk) {
  if (endRequest.Requested() != 0) return StopFault(endRequest.Requested());
  Fault fault;
  std::uintmax_t claimedSize = 0;
  const auto take = [&](std::string_view bytes) {
    // A stop request ends the reading at the next block.
    if (endRequest.Requested() != 0) fault = StopFault(endRequest.Requested());
    return !fault && chunk(bytes);
  };
  const SystemError read = ReadOrdinaryFileInChunks(file, kLargestDocument, take, &claimedSize);
  if (!read.Ok()) return ReadFault(read, claimedSize);
  if (!fault && endRequest.Requested() != 0) fault = StopFault(endRequest.Requested());
  return fault;
}

namespace {

bool LooksLikeXml(std::string_view start) {
  // UTF-16 with its byte order mark: expat reads it as it is.
  if (start.starts_with(std::string_view("\xFF\xFE<\0", 4)) || start.starts_with(std::string_view("\xFE\xFF\0<", 4))) {
    return true;
  }
  if (start.starts_with("\xEF\xBB\xBF")) start.remove_prefix(3);
  const std::size_t first = start.find_first_not_of(" \t\r\n");
  return first != std::string_view::npos && start[first] == '<';
}

ImportOutcome Failed(const std::filesystem::path& file, const std::string& fault) {
  ImportOutcome outcome;
  outcome.report = file.string() + ": " + fault;
  return outcome;
}

// A text that could not be put in place where others were: both are said.
ImportOutcome PartlyWritten(const std::filesystem::path& file, const std::string& fault, ImportOutcome outcome) {
  outcome.report = file.string() + ": " + fault;
  if (!outcome.written.empty()) outcome.report += " (sí se escribió " + Joined(outcome.written, ", ") + ")";
  outcome.ok = false;
  return outcome;
}

// An XML document read as its bytes come: the writer lays the text out
// while the reader goes through it.
struct XmlImport {
  XmlImport(const std::filesystem::path& file, const ImportOptions& options, const Catalogue& catalogue,
            const std::optional<ProvisionMetadata>& metadataFile)
      : writer(file, options, catalogue), reader({options.inForceOn, options.notes, metadataFile}, writer) {}
  TextWriter writer;
  ConsolidatedReader reader;
};

ImportOutcome FinishXml(const std::filesystem::path& file, XmlImport& xml, const ImportOptions& options) {
  TextWriter& writer = xml.writer;
  if (!xml.reader.Feed({}, true)) return Failed(file, *xml.reader.result().error);
  const ReadingResult& read = xml.reader.result();
  ImportOutcome outcome;
  if (!read.hasText) {
    outcome.metadataOnly = read.metadata;
    outcome.report = file.string() + ": metadatos de " + Label(read.metadata, file) + ", para el texto que le sigue";
    outcome.ok = true;
    return outcome;
  }
  if (read.blocks == 0) return Failed(file, "el texto no tiene ningún bloque");
  if (read.blocksInForce == 0) {
    return Failed(file, "ningún bloque del texto estaba en vigor el " + SpanishDay(options.inForceOn) + ReadingNotes(read));
  }
  if (auto fault = writer.Finish(outcome)) return PartlyWritten(file, *fault, std::move(outcome));
  outcome.report = WrittenReport(Label(writer.metadata(), file), outcome, writer.layout().Lines(),
                                 writer.lost() + read.lost) +
                   ReadingNotes(read);
  outcome.ok = outcome.kept.empty();
  return outcome;
}

ImportOutcome ImportPlainText(const std::filesystem::path& file, std::string bytes, const ImportOptions& options,
                              const Catalogue& catalogue) {
  if (auto utf8 = Utf16AsUtf8(bytes)) bytes = std::move(*utf8);
  if (bytes.find('\0') != std::string::npos) return Failed(file, "no es XML ni texto: tiene bytes nulos");
  if (!options.as) return Failed(file, "es texto sin metadatos: --as N.P dice a qué entrada va");
  const Encoding encoding = DetectEncoding(bytes);
  if (!encoding.encoding) {
    return Failed(file, "UTF-8 mal formado en la línea " + std::to_string(encoding.badLine));
  }
  TextWriter writer(file, options, catalogue);
  if (auto fault = writer.BeginText({})) return Failed(file, *fault);
  const std::size_t lost = LayOutPlainText(TextAsUtf8(bytes, *encoding.encoding), writer.layout());
  ImportOutcome outcome;
  if (auto fault = writer.Finish(outcome)) return PartlyWritten(file, *fault, std::move(outcome));
  outcome.report = WrittenReport(file.string(), outcome, writer.layout().Lines(), lost);
  outcome.ok = outcome.kept.empty();
  return outcome;
}

}  // namespace

ImportOutcome ImportFile(const std::filesystem::path& file, const ImportOptions& options, const Catalogue& catalogue,
                         const std::optional<ProvisionMetadata>& metadataFile) {
  // The start of the file tells XML, read as it comes, from plain text, read whole.
  std::optional<XmlImport> xml;
  std::string plain;
  Fault xmlFault;
  const auto take = [&](std::string_view bytes) {
    if (!xml && plain.empty() && LooksLikeXml(bytes)) xml.emplace(file, options, catalogue, metadataFile);
    if (!xml) {
      plain += bytes;
    } else if (!xml->reader.Feed(bytes, false)) {
      xmlFault = *xml->reader.result().error;
    }
    return !xmlFault;
  };
  const Fault fault = ReadDocumentFile(file, *options.endRequest, take);
  if (xmlFault) return Failed(file, *xmlFault);
  if (fault) return Failed(file, *fault);
  if (xml) return FinishXml(file, *xml, options);
  if (plain.empty()) return Failed(file, "está vacío");
  return ImportPlainText(file, std::move(plain), options, catalogue);
}

}  // namespace lexorva
