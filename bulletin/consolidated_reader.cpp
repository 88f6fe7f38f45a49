#include "bulletin/consolidated_reader.h"

#include <expat.h>

#include <array>
#include <utility>
#include <vector>

#include "bulletin/expat_messages.h"
#include "bulletin/piece_styles.h"
#include "bulletin/table_layout.h"
#include "platform/vga/nearest_cp850.h"

namespace lexorva {

namespace {

// A block's text is kept until its last version has been seen; this bounds it.
constexpr std::size_t kLargestBlock = std::size_t{4} << 20;
// With every version kept, all of a block's versions together.
constexpr std::size_t kLargestBlockHistory = std::size_t{16} << 20;
constexpr std::size_t kDeepestNesting = 256;
// expat reads a tag (its attributes' values with it), a comment or a
// processing instruction again from its start each time more of it arrives:
// one of 64 MB took half a minute. Text arrives piece by piece, and is not
// bounded here.
constexpr XML_Index kLargestMarkup = XML_Index{1} << 20;
constexpr std::string_view kImage = "[imagen]";

struct MetadataField {
  std::string_view element;
  std::string ProvisionMetadata::*field;
};
constexpr std::array<MetadataField, 11> kMetadataFields = {{
    {"identificador", &ProvisionMetadata::identifier},
    {"rango", &ProvisionMetadata::rank},
    {"fecha_disposicion", &ProvisionMetadata::date},
    {"numero_oficial", &ProvisionMetadata::number},
    {"titulo", &ProvisionMetadata::title},
    {"fecha_publicacion", &ProvisionMetadata::publication},
    {"estatus_derogacion", &ProvisionMetadata::repealed},
    {"fecha_derogacion", &ProvisionMetadata::repealDate},
    {"vigencia_agotada", &ProvisionMetadata::spent},
    {"fecha_actualizacion", &ProvisionMetadata::updated},
    {"url_eli", &ProvisionMetadata::eli},
}};

// A part of the whole document that is not the provision's text, though it
// holds elements named as its parts are. The analysis is another (a
// reference's own `texto`): of it only the later changes are read.
constexpr std::string_view kPassedOver = "metadata-eli";

// The daily bulletin's markers at the start of a paragraph, not words of the law.
constexpr std::array<std::string_view, 2> kBulletinMarkers = {"[precepto]", "[encabezado]"};

constexpr std::array<std::string_view, 6> kTableParts = {"table", "thead", "tbody", "tr", "td", "th"};

// Elements that run on within a line of text: text around them stays one paragraph.
constexpr std::array<std::string_view, 12> kInline = {"a",   "strong", "b",   "em",  "i",    "u",
                                                      "span", "sup",   "sub", "abbr", "font", "small"};

template <std::size_t N>
bool IsOneOf(std::string_view name, const std::array<std::string_view, N>& names) {
  for (std::string_view known : names) {
    if (known == name) return true;
  }
  return false;
}

std::string_view Attribute(const XML_Char** attributes, std::string_view name) {
  for (const XML_Char** a = attributes; a[0] != nullptr; a += 2) {
    if (name == a[0]) return a[1];
  }
  return {};
}

std::string WithoutBulletinMarker(std::string text) {
  for (std::string_view marker : kBulletinMarkers) {
    if (text.starts_with(marker)) return NormalisedBlanks(std::string_view(text).substr(marker.size()));
  }
  return text;
}

std::string Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1));
}

// The day a version took force: its fecha_vigencia; one that gives none took
// force when it was published, or, giving neither, was always in force.
std::optional<CompactDate> VersionDay(const XML_Char** attributes) {
  for (const char* name : {"fecha_vigencia", "fecha_publicacion"}) {
    const std::string_view day = Attribute(attributes, name);
    if (!day.empty()) return ParseCompactDate(day);
  }
  return CompactDate{0};
}

// "noDesde20150101" among a blockquote's classes: an editorial note not
// shown from that day on; 0 for a note that gives no valid day, and for one
// always shown ("siempreSeVe").
std::optional<CompactDate> NoteUntil(std::string_view classes) {
  constexpr std::string_view kPrefix = "noDesde";
  const std::size_t at = classes.find(kPrefix);
  if (at == std::string_view::npos) return classes.find("siempreSeVe") != std::string_view::npos ? 0 : std::optional<CompactDate>();
  return ParseCompactDate(classes.substr(at + kPrefix.size(), 8)).value_or(0);
}

// One of the analysis's later changes as it is read: its relation ("SE
// MODIFICA") and its text ("el art. 49, por ...").
struct LaterChange {
  std::string norm = {};  // the amending provision's identifier
  std::string relation = {};
  std::string text = {};
};

struct Version {
  CompactDate inForce = 0;
  std::string norm = {};        // id_norma
  CompactDate published = 0;   // fecha_publicacion
  std::optional<CompactDate> noteGoes = {};  // the first day after the chosen one when a note of it goes
  std::vector<TextPiece> pieces = {};  // text in UTF-8 until handed on
  std::size_t bytes = 0;
};

struct Table {
  std::vector<std::vector<std::string>> rows = {};
  std::size_t headerRows = 0;
};

// A table row as it is read: its cells, and whether every one is a heading
// (`th`, or a paragraph of class cabeza_tabla).
struct Row {
  std::vector<std::string> cells = {};
  bool heading = true;
};

}  // namespace

class ConsolidatedReader::State {
 public:
  State(ReadingOptions options, TextReceiver& receiver)
      : options_(std::move(options)), receiver_(receiver), parser_(XML_ParserCreate(nullptr)) {
    XML_SetUserData(parser_, this);
    XML_SetElementHandler(parser_, OnStart, OnEnd);
    XML_SetCharacterDataHandler(parser_, OnCharacters);
    XML_SetStartDoctypeDeclHandler(parser_, OnDoctype);
    XML_SetUnknownEncodingHandler(parser_, OnUnknownEncoding, nullptr);
    // Comments, processing instructions and the rest of the markup: seen, to
    // know how far the parse has come.
    XML_SetDefaultHandlerExpand(parser_, OnOther);
  }
  ~State() { XML_ParserFree(parser_); }

  bool Feed(std::string_view bytes, bool last);
  const ReadingResult& result() const { return result_; }

 private:
  static void XMLCALL OnStart(void* self, const XML_Char* name, const XML_Char** attributes) {
    if (static_cast<State*>(self)->Markup()) static_cast<State*>(self)->Start(name, attributes);
  }
  static void XMLCALL OnEnd(void* self, const XML_Char* name) {
    if (static_cast<State*>(self)->Markup()) static_cast<State*>(self)->End(name);
  }
  static void XMLCALL OnCharacters(void* self, const XML_Char* text, int length) {
    static_cast<State*>(self)->Parsed();
    static_cast<State*>(self)->Characters({text, static_cast<std::size_t>(length)});
  }
  static void XMLCALL OnOther(void* self, const XML_Char*, int) { static_cast<State*>(self)->Markup(); }
  static void XMLCALL OnDoctype(void* self, const XML_Char*, const XML_Char*, const XML_Char*, int) {
    static_cast<State*>(self)->Stop("el documento trae una declaración DOCTYPE, que no se admite");
  }

  // The parse has come to the end of the current event.
  void Parsed() { parsed_ = XML_GetCurrentByteIndex(parser_) + XML_GetCurrentByteCount(parser_); }
  // The same for a piece of markup; false (the document stopped) when it is
  // larger than the bound.
  bool Markup();
  void Start(std::string_view name, const XML_Char** attributes);
  void End(std::string_view name);
  void Characters(std::string_view text);
  void CountUnplaced(std::string_view text);
  void StartInAnalysis(std::string_view name, const XML_Char** attributes);
  void EndInAnalysis(std::string_view name, std::size_t depth);
  void StartInText(std::string_view name, const XML_Char** attributes);
  void StartInVersion(std::string_view name, const XML_Char** attributes);
  void EndInText(std::string_view name);
  void EndInVersion(std::string_view name);
  void BeginText();
  void BeginBlock(const XML_Char** attributes);
  void BeginPublishedText();
  void StartQuotation(const XML_Char** attributes);
  void EndQuotation();
  void EndParagraph();
  void KeepParagraphLine();
  void QuotationIsANote();
  void EndCell();
  void EndTableRow();
  void EndTable();
  void KeepLooseText();
  void EndVersion();
  void EndBlock();
  void Keep(TextPiece piece);
  void HandOn(TextPiece piece);
  TextPiece InCp850(TextPiece piece);
  void KeepInHistory(Version version);
  void Skip() { skipFrom_ = open_.size(); }
  bool InNote() const { return noteBlock_ || noteQuotes_ > 0; }
  std::optional<std::string> MetadataMismatch() const;
  std::string Refusal() const;
  std::string TooLarge() const;
  std::string MarkupTooLarge() const;
  void Stop(std::string message);

  ReadingOptions options_;
  TextReceiver& receiver_;
  XML_Parser parser_;
  ReadingResult result_;
  XML_Index fed_ = 0;     // the bytes given to the parser
  XML_Index parsed_ = 0;  // where its last event ended: the rest waits for the end of a piece of markup

  std::vector<std::string> open_;  // the elements open, outermost first
  std::string root_;
  bool rootSeen_ = false;
  std::size_t skipFrom_ = 0;       // while not 0, the elements from this depth on are passed over
  std::string* field_ = nullptr;   // the metadata field being read
  bool inMetadata_ = false;
  std::size_t analysisLevel_ = 0;  // while not 0, how many elements were open with the analisis
  std::optional<LaterChange> laterChange_;
  bool inText_ = false;
  std::size_t textLevel_ = 0;      // how many elements were open with the texto
  bool fromMetadataFile_ = false;  // the text takes the metadata of the file before it
  // The receiver's refusal of a text that takes them: said only when the
  // metadata and the text are the same provision's; else their mismatch is.
  std::optional<std::string> deferredRefusal_;
  std::string firstNorm_;          // the first id_norma of a version
  bool normMatches_ = false;       // a version's id_norma is the metadata's identifier
  bool inBlock_ = false;
  bool noteBlock_ = false;         // a note block that --no-notes leaves out
  bool statusBlock_ = false;       // the initial note: notes, but kept by --no-notes
  std::string blockId_;
  std::optional<CompactDate> nextChange_;  // the first day after the chosen one when the block changes
  std::optional<Version> version_;
  std::optional<Version> chosen_;
  BlockHeader header_;                 // with every version kept: the block's, and its versions so far
  std::vector<BlockVersion> history_;
  std::size_t historyBytes_ = 0;
  std::string previousClass_;
  std::vector<bool> quotes_;       // the blockquotes open in the version: true for an editorial note
  std::size_t quoteDepth_ = 0;     // the quotations among them
  std::size_t noteQuotes_ = 0;     // the notes among them
  std::string loose_;              // text outside any paragraph, kept as one
  std::optional<std::string> paragraph_;
  std::string paragraphClass_;
  std::size_t paragraphLevel_ = 0;  // how many elements were open with its p
  bool paragraphBroken_ = false;    // a line break has ended a line of it
  std::optional<Table> table_;
  std::optional<Row> row_;
  std::optional<std::string> cell_;
  std::size_t cellLevel_ = 0;       // how many elements were open with its td
  bool loneCell_ = false;           // a cell outside any row: a row of its own
  bool headingCell_ = false;        // a th, or a cell of cabeza_tabla paragraphs
};

bool ConsolidatedReader::State::Feed(std::string_view bytes, bool last) {
  if (result_.error) return false;
  if (XML_Parse(parser_, bytes.data(), static_cast<int>(bytes.size()), last ? XML_TRUE : XML_FALSE) ==
      XML_STATUS_ERROR) {
    if (!result_.error) {
      result_.error = "XML no válido en la línea " + std::to_string(XML_GetCurrentLineNumber(parser_)) + ": " +
                      ExpatMessage(XML_GetErrorCode(parser_), rootSeen_, last);
    }
    return false;
  }
  // What waits for its end is one piece of markup: refused before it grows
  // further (each feed would read it all again).
  fed_ += static_cast<XML_Index>(bytes.size());
  if (fed_ - parsed_ > kLargestMarkup && !result_.error) result_.error = MarkupTooLarge();
  if (last && !result_.hasText && result_.metadata.Empty()) result_.error = Refusal();
  if (last && !result_.error) result_.error = MetadataMismatch();
  if (last && !result_.error) result_.error = deferredRefusal_;
  return !result_.error;
}

std::string ConsolidatedReader::State::TooLarge() const {
  const std::string limit = " (más de " + std::to_string(kLargestBlock >> 20) + " MB)";
  if (result_.published) return "un párrafo del texto es demasiado grande" + limit;
  return "el bloque «" + blockId_ + "» es demasiado grande" + limit;
}

std::string ConsolidatedReader::State::MarkupTooLarge() const {
  return "una etiqueta, un comentario o una instrucción de proceso es demasiado grande (más de " +
         std::to_string(kLargestMarkup >> 20) + " MB)";
}

bool ConsolidatedReader::State::Markup() {
  if (XML_GetCurrentByteCount(parser_) > kLargestMarkup) Stop(MarkupTooLarge());
  Parsed();
  return !result_.error;
}

// Another kind of XML, named by its root element.
std::string ConsolidatedReader::State::Refusal() const {
  return "es un documento «" + root_ +
         "» sin «metadatos» ni «texto»: no es un texto consolidado ni del diario del boletín";
}

// A metadata file stands for the text after it only when the text is that
// provision's: its original wording carries the provision's own identifier
// as id_norma, where later wordings carry their reform's.
std::optional<std::string> ConsolidatedReader::State::MetadataMismatch() const {
  if (!fromMetadataFile_ || firstNorm_.empty() || normMatches_) return std::nullopt;
  return "los metadatos del fichero anterior son de " + options_.metadataFile->identifier +
         " y el texto es de " + firstNorm_ + ": no se unen (¿falta el fichero de sus metadatos?)";
}

void ConsolidatedReader::State::Stop(std::string message) {
  if (!result_.error) result_.error = std::move(message);
  XML_StopParser(parser_, XML_FALSE);
}

void ConsolidatedReader::State::Start(std::string_view name, const XML_Char** attributes) {
  if (result_.error) return;
  if (open_.size() == kDeepestNesting) return Stop("los elementos se anidan a demasiada profundidad");
  if (name == "sumario") return Stop("es un sumario del boletín, no un texto consolidado");
  open_.emplace_back(name);
  if (!rootSeen_) root_ = name;
  rootSeen_ = true;
  if (skipFrom_ != 0) return;
  if (inText_) return StartInText(name, attributes);
  if (analysisLevel_ != 0) return StartInAnalysis(name, attributes);
  if (name == kPassedOver) {
    Skip();
  } else if (name == "analisis") {
    analysisLevel_ = open_.size();
  } else if (name == "metadatos") {
    inMetadata_ = true;
  } else if (inMetadata_ && open_.size() >= 2 && open_[open_.size() - 2] == "metadatos") {
    for (const MetadataField& known : kMetadataFields) {
      if (known.element == name) field_ = &(result_.metadata.*known.field);
    }
  } else if (inMetadata_) {
    return;
  } else if (name == "texto" && !result_.hasText) {
    BeginText();
  } else if (name == "bloque" && !result_.hasText) {  // the answer for one block: blocks without a texto
    BeginText();
    if (inText_) StartInText(name, attributes);
  }
}

void ConsolidatedReader::State::End(std::string_view name) {
  if (result_.error || open_.empty()) return;
  const std::size_t depth = open_.size();
  open_.pop_back();
  if (skipFrom_ != 0) {
    if (depth == skipFrom_) skipFrom_ = 0;
    return;
  }
  if (inText_) return EndInText(name);
  if (analysisLevel_ != 0) return EndInAnalysis(name, depth);
  if (name == "metadatos") inMetadata_ = false;
  if (field_ != nullptr) *field_ = Trimmed(*field_);
  field_ = nullptr;
}

// Of the analysis only `referencias` > `posteriores` > `posterior`: its
// relation (`palabra`, or `relacion`) and its `texto`.
void ConsolidatedReader::State::StartInAnalysis(std::string_view name, const XML_Char** attributes) {
  const std::string_view parent = open_.size() >= 2 ? std::string_view(open_[open_.size() - 2]) : "";
  if (name == "posterior" && parent == "posteriores") {
    laterChange_.emplace();
    laterChange_->norm = Trimmed(Attribute(attributes, "referencia"));
  } else if (laterChange_ && parent == "posterior" && (name == "palabra" || name == "relacion")) {
    field_ = &laterChange_->relation;
  } else if (laterChange_ && parent == "posterior" && name == "texto") {
    field_ = &laterChange_->text;
  }
}

void ConsolidatedReader::State::EndInAnalysis(std::string_view name, std::size_t depth) {
  if (depth == analysisLevel_) {
    analysisLevel_ = 0;
    laterChange_.reset();
  }
  if (field_ != nullptr && (name == "palabra" || name == "relacion" || name == "texto")) field_ = nullptr;
  if (name != "posterior" || !laterChange_) return;
  std::string change = NormalisedBlanks(laterChange_->relation + " " + laterChange_->text);
  const std::string norm = std::move(laterChange_->norm);
  laterChange_.reset();
  if (change.empty()) return;
  if (options_.everyVersion != nullptr && !norm.empty()) options_.everyVersion->AddLaterChange(norm, change);
  ProvisionMetadata& metadata = result_.metadata;
  ++metadata.laterChangeCount;
  if (metadata.laterChanges.size() < kLaterChangesKept) metadata.laterChanges.push_back(std::move(change));
}

void ConsolidatedReader::State::Characters(std::string_view text) {
  if (skipFrom_ != 0) return;
  std::string* target = cell_ ? &*cell_ : paragraph_ ? &*paragraph_ : version_ ? &loose_ : field_;
  if (target == nullptr) {
    if (inText_) CountUnplaced(text);
    return;
  }
  if (target->size() + text.size() > kLargestBlock) return Stop(TooLarge());
  target->append(text);
}

// Text where no text goes (in a block outside its versions): its characters
// but blanks, counted for the report, and the element that held them.
void ConsolidatedReader::State::CountUnplaced(std::string_view text) {
  std::size_t characters = 0;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    characters += byte != ' ' && byte != '\t' && byte != '\r' && byte != '\n' && (byte < 0x80 || byte >= 0xC0) ? 1 : 0;
  }
  if (characters == 0) return;
  result_.unplaced += characters;
  result_.unplacedIn.insert(open_.empty() ? std::string() : open_.back());
}

void ConsolidatedReader::State::BeginText() {
  inText_ = true;
  textLevel_ = open_.size();
  result_.hasText = true;
  fromMetadataFile_ = result_.metadata.Empty() && options_.metadataFile.has_value();
  const ProvisionMetadata metadata = fromMetadataFile_ ? *options_.metadataFile : result_.metadata;
  if (auto refusal = receiver_.BeginText(metadata)) {
    if (!fromMetadataFile_) return Stop(std::move(*refusal));
    deferredRefusal_ = std::move(refusal);  // read on, for the identifiers of its versions
  }
}

void ConsolidatedReader::State::StartInText(std::string_view name, const XML_Char** attributes) {
  if (name == "bloque" && !result_.published) return BeginBlock(attributes);
  if (!inBlock_ && !result_.published && result_.blocks == 0) BeginPublishedText();
  if (name == "version" && !version_ && inBlock_) {
    const auto inForce = VersionDay(attributes);
    if (!inForce) return Stop("el bloque «" + blockId_ + "» tiene una versión sin fecha_vigencia válida");
    const std::string_view norm = Attribute(attributes, "id_norma");
    if (firstNorm_.empty()) firstNorm_ = norm;
    normMatches_ = normMatches_ || (fromMetadataFile_ && norm == options_.metadataFile->identifier);
    version_ = Version{*inForce};
    version_->norm = norm;
    version_->published = ParseCompactDate(Attribute(attributes, "fecha_publicacion")).value_or(0);
    previousClass_.clear();
    return;
  }
  if (version_) StartInVersion(name, attributes);
}

void ConsolidatedReader::State::BeginBlock(const XML_Char** attributes) {
  if (++result_.blocks == 1 && !deferredRefusal_) receiver_.BeginBody(false);
  blockId_ = Attribute(attributes, "id");
  const std::string_view type = Attribute(attributes, "tipo");
  statusBlock_ = type == "nota_inicial";
  noteBlock_ = type.starts_with("nota") && !statusBlock_;
  chosen_.reset();
  nextChange_.reset();
  inBlock_ = true;
  const auto expires = ParseCompactDate(Attribute(attributes, "fecha_caducidad"));
  if (options_.everyVersion != nullptr) {
    header_ = BlockHeader{blockId_, std::string(type), Trimmed(Attribute(attributes, "titulo")), expires};
    history_.clear();
    historyBytes_ = 0;
    if (!options_.everyVersion->Wants(header_)) {
      inBlock_ = false;
      return Skip();
    }
    return;
  }
  if (expires && *expires <= options_.inForceOn) {
    ++result_.blocksExpired;
    inBlock_ = false;
    return Skip();
  }
  if (expires) nextChange_ = *expires;
}

// The daily bulletin's text: paragraphs in `texto`, the whole as one version
// in force from the day it was published, handed on as it is read.
void ConsolidatedReader::State::BeginPublishedText() {
  result_.published = true;
  ++result_.blocks;
  if (!deferredRefusal_) receiver_.BeginBody(true);
  const ProvisionMetadata& metadata = fromMetadataFile_ ? *options_.metadataFile : result_.metadata;
  version_ = Version{ParseCompactDate(metadata.publication).value_or(0)};
  if (version_->inForce <= options_.inForceOn) {
    ++result_.blocksInForce;
  } else {
    ++result_.changes[version_->inForce];
  }
}

void ConsolidatedReader::State::StartInVersion(std::string_view name, const XML_Char** attributes) {
  if (!paragraph_ && !cell_ && !IsOneOf(name, kInline)) KeepLooseText();
  if (name == "blockquote") {
    StartQuotation(attributes);
  } else if (cell_ && IsOneOf(name, kTableParts)) {  // a table inside a cell: its cells join the cell
    *cell_ += ' ';
  } else if (name == "table") {
    table_.emplace();
  } else if (name == "tr") {
    row_.emplace();
  } else if (name == "td" || name == "th") {
    loneCell_ = !row_;
    if (!row_) row_.emplace();
    headingCell_ = name == "th";
    cell_.emplace();
    cellLevel_ = open_.size();
  } else if (name == "img") {
    if (cell_ || paragraph_) {
      (cell_ ? *cell_ : *paragraph_).append(" ").append(kImage).append(" ");
    } else {
      Keep({std::string(kImage), false, quoteDepth_ * kQuoteIndent + (InNote() ? kNoteIndent : 0)});
    }
  } else if (name == "br" && paragraph_ && !cell_) {
    KeepParagraphLine();
  } else if (name == "br") {
    if (cell_) *cell_ += ' ';
  } else if (name == "p" && cell_) {
    headingCell_ = headingCell_ || std::string_view(Attribute(attributes, "class")).starts_with("cabeza_tabla");
    *cell_ += kCellParagraph;
  } else if (name == "p" && !paragraph_) {
    paragraph_.emplace();
    paragraphLevel_ = open_.size();
    paragraphClass_ = Attribute(attributes, "class");
    paragraphBroken_ = false;
  }
}

// A blockquote is a quotation, indented, or, with a class "noDesdeAAAAMMDD",
// an editorial note (the former wording, a "Téngase en cuenta") that is not
// shown from that day on.
void ConsolidatedReader::State::StartQuotation(const XML_Char** attributes) {
  const auto until = NoteUntil(Attribute(attributes, "class"));
  if (until && *until != 0 && *until <= options_.inForceOn) return Skip();
  if (until && !options_.notes) return Skip();
  quotes_.push_back(until.has_value());
  ++(until ? noteQuotes_ : quoteDepth_);
  // Its going changes the text as a new version would.
  if (until && *until != 0 && options_.notes && version_ && !result_.published) {
    version_->noteGoes = std::min(version_->noteGoes.value_or(*until), *until);
  }
}

// A quotation that holds a note's paragraph ("nota_pie") is that note's: what
// it holds after (a table) goes with the note, and is indented as notes are.
void ConsolidatedReader::State::QuotationIsANote() {
  if (quotes_.empty() || quotes_.back()) return;
  quotes_.back() = true;
  --quoteDepth_;
  ++noteQuotes_;
}

void ConsolidatedReader::State::EndQuotation() {
  if (quotes_.empty()) return;
  --(quotes_.back() ? noteQuotes_ : quoteDepth_);
  quotes_.pop_back();
}

void ConsolidatedReader::State::EndInText(std::string_view name) {
  if (name == "bloque" && inBlock_) return EndBlock();
  if (name == "texto" && open_.size() < textLevel_) {
    if (result_.published && version_) KeepLooseText();
    if (result_.published) version_.reset();
    inText_ = false;
    return;
  }
  if (!version_) return;
  if (name == "version" && !result_.published) return EndVersion();
  EndInVersion(name);
}

void ConsolidatedReader::State::EndInVersion(std::string_view name) {
  if (!paragraph_ && !cell_ && !IsOneOf(name, kInline)) KeepLooseText();
  if (name == "blockquote") {
    EndQuotation();
  } else if ((name == "td" || name == "th") && cell_ && open_.size() < cellLevel_) {
    EndCell();
  } else if (cell_ && IsOneOf(name, kTableParts)) {
    *cell_ += ' ';
  } else if (name == "tr" && row_) {
    EndTableRow();
  } else if (name == "table" && table_) {
    EndTable();
  } else if (name == "p" && paragraph_ && open_.size() < paragraphLevel_) {
    EndParagraph();
  }
}

void ConsolidatedReader::State::EndParagraph() {
  if (paragraphClass_ == "imagen" && !paragraphBroken_ && NormalisedBlanks(*paragraph_).empty()) *paragraph_ = kImage;
  KeepParagraphLine();
  paragraph_.reset();
}

// The paragraph's text so far: all of it, or a line that a `br` ends; the
// lines after the first follow on it.
void ConsolidatedReader::State::KeepParagraphLine() {
  std::string text = WithoutBulletinMarker(NormalisedBlanks(*paragraph_));
  paragraph_->clear();
  if (text.empty()) return;
  if (IsNoteClass(paragraphClass_)) QuotationIsANote();
  const bool note = InNote() || statusBlock_ || IsNoteClass(paragraphClass_);
  if (note && !options_.notes && !statusBlock_) return;
  TextPiece piece = StyledPiece(paragraphClass_, std::move(text), previousClass_, note, quoteDepth_);
  piece.followsOnPrevious = piece.followsOnPrevious || paragraphBroken_;
  paragraphBroken_ = true;
  Keep(std::move(piece));
  previousClass_ = paragraphClass_;
}

// Text that stands outside any paragraph (in a blockquote, a version, an
// element not known here) is a paragraph of its own.
void ConsolidatedReader::State::KeepLooseText() {
  if (loose_.empty()) return;
  std::string text = NormalisedBlanks(loose_);
  loose_.clear();
  if (text.empty()) return;
  const bool note = InNote() || statusBlock_;
  if (note && !options_.notes && !statusBlock_) return;
  Keep(StyledPiece("", std::move(text), previousClass_, note, quoteDepth_));
  previousClass_.clear();
}

// A heading cell keeps its paragraphs apart, to stack them in its column;
// another one runs them on.
void ConsolidatedReader::State::EndCell() {
  std::string text;
  for (std::size_t start = 0; start <= cell_->size();) {
    const std::size_t end = std::min(cell_->find(kCellParagraph, start), cell_->size());
    const std::string paragraph = NormalisedBlanks(std::string_view(*cell_).substr(start, end - start));
    if (!paragraph.empty()) text.append(text.empty() ? "" : headingCell_ ? "\n" : " ").append(paragraph);
    start = end + 1;
  }
  row_->cells.push_back(std::move(text));
  row_->heading = row_->heading && headingCell_;
  cell_.reset();
  if (loneCell_) EndTableRow();
  loneCell_ = false;
}

void ConsolidatedReader::State::EndTableRow() {
  Row row = std::move(*row_);
  row_.reset();
  bool empty = true;
  for (const std::string& cell : row.cells) empty = empty && cell.empty();
  if (empty) return;
  if (!table_) {  // a row outside any table: a table of its own
    table_.emplace();
    table_->rows.push_back(std::move(row.cells));
    return EndTable();
  }
  if (row.heading && table_->headerRows == table_->rows.size()) ++table_->headerRows;
  table_->rows.push_back(std::move(row.cells));
}

void ConsolidatedReader::State::EndTable() {
  Table table = std::move(*table_);
  table_.reset();
  if (row_ && !row_->cells.empty()) table.rows.push_back(std::move(row_->cells));  // cells without a tr
  row_.reset();
  if (table.rows.empty()) return;
  if (InNote() && !options_.notes) return;
  TextPiece piece{{}, false, quoteDepth_ * kQuoteIndent + (InNote() ? kNoteIndent : 0)};
  piece.rows = std::move(table.rows);
  piece.headerRows = table.headerRows;
  Keep(std::move(piece));
  previousClass_.clear();
}

void ConsolidatedReader::State::Keep(TextPiece piece) {
  if (result_.published) return HandOn(std::move(piece));
  for (const auto& row : piece.rows) {
    for (const std::string& cell : row) version_->bytes += cell.size() + 1;
  }
  version_->bytes += piece.text.size();
  if (version_->bytes > kLargestBlock) return Stop(TooLarge());
  version_->pieces.push_back(std::move(piece));
}

// The piece in code page 850 to the receiver.
void ConsolidatedReader::State::HandOn(TextPiece piece) {
  if (deferredRefusal_) return;
  if (result_.published && version_->inForce > options_.inForceOn) return;
  receiver_.AddPiece(InCp850(std::move(piece)));
}

TextPiece ConsolidatedReader::State::InCp850(TextPiece piece) {
  std::string cp850;
  result_.lost += AppendAsCp850(piece.text, cp850);
  piece.text = std::move(cp850);
  for (auto& row : piece.rows) {
    for (std::string& cell : row) {
      std::string cellCp850;
      result_.lost += AppendAsCp850(cell, cellCp850);
      cell = std::move(cellCp850);
    }
  }
  return piece;
}

void ConsolidatedReader::State::KeepInHistory(Version version) {
  historyBytes_ += version.bytes;
  if (historyBytes_ > kLargestBlockHistory) {
    return Stop("el bloque «" + blockId_ + "» es demasiado grande con todas sus versiones (más de " +
                std::to_string(kLargestBlockHistory >> 20) + " MB)");
  }
  BlockVersion kept{std::move(version.norm), version.published, version.inForce, {}};
  kept.pieces.reserve(version.pieces.size());
  for (TextPiece& piece : version.pieces) kept.pieces.push_back(InCp850(std::move(piece)));
  history_.push_back(std::move(kept));
}

// The version in force on the day is the latest one that took force on or
// before it; of two that took force the same day, the later in the document.
void ConsolidatedReader::State::EndVersion() {
  KeepLooseText();
  Version version = std::move(*version_);
  version_.reset();
  quotes_.clear();
  quoteDepth_ = noteQuotes_ = 0;
  paragraph_.reset();
  table_.reset();
  row_.reset();
  cell_.reset();
  if (options_.everyVersion != nullptr) return KeepInHistory(std::move(version));
  if (version.inForce > options_.inForceOn) {
    nextChange_ = std::min(nextChange_.value_or(version.inForce), version.inForce);
    return;
  }
  if (!chosen_ || version.inForce >= chosen_->inForce) chosen_ = std::move(version);
}

void ConsolidatedReader::State::EndBlock() {
  inBlock_ = false;
  if (options_.everyVersion != nullptr) {
    if (!deferredRefusal_) options_.everyVersion->AddBlock(std::move(header_), std::move(history_));
    history_.clear();
    return;
  }
  if (chosen_ && chosen_->noteGoes) nextChange_ = std::min(nextChange_.value_or(*chosen_->noteGoes), *chosen_->noteGoes);
  if (nextChange_) ++result_.changes[*nextChange_];
  if (!chosen_) return;
  ++result_.blocksInForce;
  for (TextPiece& piece : chosen_->pieces) HandOn(std::move(piece));
  chosen_.reset();
}

ConsolidatedReader::ConsolidatedReader(ReadingOptions options, TextReceiver& receiver)
    : state_(std::make_unique<State>(std::move(options), receiver)) {}

ConsolidatedReader::~ConsolidatedReader() = default;

bool ConsolidatedReader::Feed(std::string_view bytes, bool last) { return state_->Feed(bytes, last); }

const ReadingResult& ConsolidatedReader::result() const { return state_->result(); }

}  // namespace lexorva
