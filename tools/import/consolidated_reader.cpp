#include "tools/import/consolidated_reader.h"

#include <expat.h>

#include <array>
#include <utility>
#include <vector>

#include "tools/import/nearest_cp850.h"
#include "tools/import/piece_styles.h"
#include "tools/import/plain_text.h"

namespace lexorva::tools {

namespace {

// A block's text is kept until its last version has been seen; this bounds it.
constexpr std::size_t kLargestBlock = std::size_t{4} << 20;
constexpr std::size_t kDeepestNesting = 256;
constexpr std::string_view kImage = "[imagen]";

struct MetadataField {
  std::string_view element;
  std::string ProvisionMetadata::*field;
};
constexpr std::array<MetadataField, 5> kMetadataFields = {{
    {"identificador", &ProvisionMetadata::identifier},
    {"rango", &ProvisionMetadata::rank},
    {"fecha_disposicion", &ProvisionMetadata::date},
    {"numero_oficial", &ProvisionMetadata::number},
    {"titulo", &ProvisionMetadata::title},
}};

std::string_view Attribute(const XML_Char** attributes, std::string_view name) {
  for (const XML_Char** a = attributes; a[0] != nullptr; a += 2) {
    if (name == a[0]) return a[1];
  }
  return {};
}

std::string Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1));
}

// `atEnd`: the fault was found with the last bytes, where a document cut
// short shows as a tag, a character or the root left open.
std::string ExpatMessage(XML_Error code, bool rootSeen, bool atEnd) {
  const bool leftOpen = code == XML_ERROR_NO_ELEMENTS || code == XML_ERROR_UNCLOSED_TOKEN ||
                        code == XML_ERROR_PARTIAL_CHAR || code == XML_ERROR_UNCLOSED_CDATA_SECTION;
  if (atEnd && rootSeen && leftOpen) return "el XML está cortado: termina antes de cerrar sus elementos";
  switch (code) {
    case XML_ERROR_NO_ELEMENTS: return "no hay ningún elemento XML";
    case XML_ERROR_INVALID_TOKEN: return "carácter no válido (o UTF-8 mal formado)";
    case XML_ERROR_PARTIAL_CHAR: return "carácter incompleto (UTF-8 mal formado)";
    case XML_ERROR_UNCLOSED_TOKEN: return "etiqueta sin cerrar";
    case XML_ERROR_TAG_MISMATCH: return "etiqueta de cierre que no corresponde a la abierta";
    case XML_ERROR_DUPLICATE_ATTRIBUTE: return "atributo repetido";
    case XML_ERROR_JUNK_AFTER_DOC_ELEMENT: return "contenido después del elemento raíz";
    case XML_ERROR_UNDEFINED_ENTITY: return "entidad no definida";
    case XML_ERROR_UNKNOWN_ENCODING: return "codificación desconocida";
    case XML_ERROR_INCORRECT_ENCODING: return "la codificación declarada no corresponde al contenido";
    case XML_ERROR_SYNTAX: return "error de sintaxis";
    default: return std::string("XML mal formado (") + XML_ErrorString(code) + ")";
  }
}

// ISO-8859-15's characters where it differs from ISO-8859-1 (the euro sign,
// Š š Ž ž Œ œ Ÿ).
constexpr std::array<std::pair<unsigned char, char32_t>, 8> kLatin9 = {{
    {0xA4, 0x20AC}, {0xA6, 0x0160}, {0xA8, 0x0161}, {0xB4, 0x017D},
    {0xB8, 0x017E}, {0xBC, 0x0152}, {0xBD, 0x0153}, {0xBE, 0x0178},
}};

// Windows-1252 and ISO-8859-15, which expat does not know by itself and
// Windows and older tools declare.
int XMLCALL OnUnknownEncoding(void*, const XML_Char* name, XML_Encoding* info) {
  std::string folded(name);
  for (char& c : folded) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  const bool windows = folded == "windows-1252" || folded == "cp1252";
  const bool latin9 = folded == "iso-8859-15" || folded == "latin-9";
  if (!windows && !latin9) return XML_STATUS_ERROR;
  for (int byte = 0; byte < 256; ++byte) {
    const char32_t c = windows ? Windows1252Character(static_cast<unsigned char>(byte)) : byte;
    info->map[byte] = c == 0 ? -1 : static_cast<int>(c);
  }
  if (latin9) {
    for (const auto& [byte, c] : kLatin9) info->map[byte] = static_cast<int>(c);
  }
  info->data = nullptr;
  info->convert = nullptr;
  info->release = nullptr;
  return XML_STATUS_OK;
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

struct Version {
  CompactDate inForce = 0;
  std::vector<TextPiece> pieces = {};  // text in UTF-8 until handed on
  std::size_t bytes = 0;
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
  }
  ~State() { XML_ParserFree(parser_); }

  bool Feed(std::string_view bytes, bool last);
  const ReadingResult& result() const { return result_; }

 private:
  static void XMLCALL OnStart(void* self, const XML_Char* name, const XML_Char** attributes) {
    static_cast<State*>(self)->Start(name, attributes);
  }
  static void XMLCALL OnEnd(void* self, const XML_Char* name) { static_cast<State*>(self)->End(name); }
  static void XMLCALL OnCharacters(void* self, const XML_Char* text, int length) {
    static_cast<State*>(self)->Characters({text, static_cast<std::size_t>(length)});
  }
  static void XMLCALL OnDoctype(void* self, const XML_Char*, const XML_Char*, const XML_Char*, int) {
    static_cast<State*>(self)->Stop("el documento trae una declaración DOCTYPE, que no se admite");
  }

  void Start(std::string_view name, const XML_Char** attributes);
  void End(std::string_view name);
  void Characters(std::string_view text);
  void StartInText(std::string_view name, const XML_Char** attributes);
  void EndInText(std::string_view name);
  void BeginText();
  void EndParagraph();
  void EndTableRow();
  void EndVersion();
  void EndBlock();
  void Keep(TextPiece piece);
  void Stop(std::string message);

  ReadingOptions options_;
  TextReceiver& receiver_;
  XML_Parser parser_;
  ReadingResult result_;

  std::vector<std::string> open_;  // the elements open, outermost first
  bool rootSeen_ = false;
  std::string* field_ = nullptr;   // the metadata field being read
  bool inMetadata_ = false;
  bool inText_ = false;
  bool noteBlock_ = false;
  std::string blockId_;
  std::optional<Version> version_;
  std::optional<Version> chosen_;
  std::string previousClass_;
  std::size_t quoteDepth_ = 0;
  std::optional<std::string> paragraph_;
  std::string paragraphClass_;
  std::size_t paragraphLevel_ = 0;  // how many elements were open with its p
  std::optional<std::vector<std::string>> row_;
  std::optional<std::string> cell_;
  int tableRows_ = 0;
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
  if (last && !result_.hasText && result_.metadata.Empty()) {
    result_.error = "no es un texto consolidado del boletín: no trae «metadatos» ni «texto»";
  }
  return !result_.error;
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
  rootSeen_ = true;
  if (inText_) return StartInText(name, attributes);
  if (name == "metadatos") {
    inMetadata_ = true;
  } else if (inMetadata_ && open_.size() >= 2 && open_[open_.size() - 2] == "metadatos") {
    for (const MetadataField& known : kMetadataFields) {
      if (known.element == name) field_ = &(result_.metadata.*known.field);
    }
  } else if (name == "texto") {
    BeginText();
  }
}

void ConsolidatedReader::State::End(std::string_view name) {
  if (result_.error || open_.empty()) return;
  open_.pop_back();
  if (inText_) return EndInText(name);
  if (name == "metadatos") inMetadata_ = false;
  if (field_ != nullptr) *field_ = Trimmed(*field_);
  field_ = nullptr;
}

void ConsolidatedReader::State::Characters(std::string_view text) {
  std::string* target = cell_ ? &*cell_ : paragraph_ ? &*paragraph_ : field_;
  if (target == nullptr) return;
  if (target->size() + text.size() > kLargestBlock) return Stop("el bloque «" + blockId_ + "» es demasiado grande");
  target->append(text);
}

void ConsolidatedReader::State::BeginText() {
  inText_ = true;
  result_.hasText = true;
  const ProvisionMetadata metadata =
      result_.metadata.Empty() && options_.metadataFile ? *options_.metadataFile : result_.metadata;
  if (auto refusal = receiver_.BeginText(metadata)) Stop(std::move(*refusal));
}

void ConsolidatedReader::State::StartInText(std::string_view name, const XML_Char** attributes) {
  if (name == "bloque") {
    blockId_ = Attribute(attributes, "id");
    noteBlock_ = std::string_view(Attribute(attributes, "tipo")).starts_with("nota");
    chosen_.reset();
    ++result_.blocks;
  } else if (name == "version") {
    const auto inForce = VersionDay(attributes);
    if (!inForce) return Stop("el bloque «" + blockId_ + "» tiene una versión sin fecha_vigencia válida");
    version_ = Version{*inForce};
    previousClass_.clear();
  } else if (!version_) {
    return;
  } else if (name == "blockquote") {
    ++quoteDepth_;
  } else if (name == "tr") {
    row_.emplace();
  } else if (name == "td" || name == "th") {
    cell_.emplace();
  } else if (name == "table") {
    tableRows_ = 0;
  } else if (name == "img") {
    if (cell_ || paragraph_) {
      (cell_ ? *cell_ : *paragraph_).append(" ").append(kImage).append(" ");
    } else {
      Keep({std::string(kImage), false, quoteDepth_ * kQuoteIndent});
    }
  } else if (name == "br") {
    if (cell_ || paragraph_) (cell_ ? *cell_ : *paragraph_) += ' ';
  } else if (name == "p" && cell_) {
    *cell_ += ' ';
  } else if (name == "p" && !paragraph_) {
    paragraph_.emplace();
    paragraphLevel_ = open_.size();
    paragraphClass_ = Attribute(attributes, "class");
  }
}

void ConsolidatedReader::State::EndInText(std::string_view name) {
  if (name == "texto") {
    inText_ = false;
  } else if (name == "bloque") {
    EndBlock();
  } else if (!version_) {
    return;
  } else if (name == "version") {
    EndVersion();
  } else if (name == "blockquote" && quoteDepth_ > 0) {
    --quoteDepth_;
  } else if ((name == "td" || name == "th") && cell_) {
    if (row_) row_->push_back(NormalisedBlanks(*cell_));
    cell_.reset();
  } else if (name == "tr" && row_) {
    EndTableRow();
  } else if (name == "p" && paragraph_ && open_.size() < paragraphLevel_) {
    EndParagraph();
  }
}

void ConsolidatedReader::State::EndParagraph() {
  std::string text = std::move(*paragraph_);
  paragraph_.reset();
  if (paragraphClass_ == "imagen" && NormalisedBlanks(text).empty()) text = kImage;
  const bool note = noteBlock_ || IsNoteClass(paragraphClass_);
  if (!note || options_.notes) Keep(StyledPiece(paragraphClass_, std::move(text), previousClass_, note, quoteDepth_));
  previousClass_ = paragraphClass_;
}

// A table's rows follow one another without blank lines, cells apart by " | ".
void ConsolidatedReader::State::EndTableRow() {
  std::string line;
  for (const std::string& cell : *row_) line.append(line.empty() ? "" : " | ").append(cell);
  row_.reset();
  if (NormalisedBlanks(line).empty()) return;
  TextPiece piece{std::move(line), false, quoteDepth_ * kQuoteIndent, tableRows_ > 0};
  ++tableRows_;
  Keep(std::move(piece));
  previousClass_.clear();
}

void ConsolidatedReader::State::Keep(TextPiece piece) {
  version_->bytes += piece.text.size();
  if (version_->bytes > kLargestBlock) return Stop("el bloque «" + blockId_ + "» es demasiado grande");
  version_->pieces.push_back(std::move(piece));
}

// The version in force on the day is the latest one that took force on or
// before it; of two that took force the same day, the later in the document.
void ConsolidatedReader::State::EndVersion() {
  Version version = std::move(*version_);
  version_.reset();
  quoteDepth_ = 0;
  if (version.inForce > options_.inForceOn) return;
  if (!chosen_ || version.inForce >= chosen_->inForce) chosen_ = std::move(version);
}

void ConsolidatedReader::State::EndBlock() {
  if (!chosen_) return;
  ++result_.blocksInForce;
  for (TextPiece& piece : chosen_->pieces) {
    std::string cp850;
    result_.lost += AppendAsCp850(piece.text, cp850);
    piece.text = std::move(cp850);
    receiver_.AddPiece(piece);
  }
  chosen_.reset();
}

ConsolidatedReader::ConsolidatedReader(ReadingOptions options, TextReceiver& receiver)
    : state_(std::make_unique<State>(std::move(options), receiver)) {}

ConsolidatedReader::~ConsolidatedReader() = default;

bool ConsolidatedReader::Feed(std::string_view bytes, bool last) { return state_->Feed(bytes, last); }

const ReadingResult& ConsolidatedReader::result() const { return state_->result(); }

}  // namespace lexorva::tools
