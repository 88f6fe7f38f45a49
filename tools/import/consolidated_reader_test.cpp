#include "tools/import/consolidated_reader.h"

#include <gtest/gtest.h>

namespace lexorva::tools {
namespace {

constexpr std::string_view kMetadata =
    "<metadatos><identificador>BOE-A-1985-90001</identificador><rango>Ley Orgánica</rango>"
    "<fecha_disposicion>19851209</fecha_disposicion><numero_oficial>13/1985</numero_oficial>"
    "<titulo>Ley de prueba</titulo></metadatos>";

class Collector final : public TextReceiver {
 public:
  std::optional<std::string> BeginText(const ProvisionMetadata& given) override {
    metadata = given;
    ++begun;
    return refusal;
  }
  void AddPiece(const TextPiece& piece) override { texts += (texts.empty() ? "" : "|") + piece.text; }

  std::optional<std::string> refusal;
  ProvisionMetadata metadata;
  int begun = 0;
  std::string texts;  // the pieces handed on, apart by "|"
};

struct Read {
  ReadingResult result;
  Collector collector;
};

// Feeds the document in blocks of `block` bytes, so that elements are cut anywhere.
std::unique_ptr<Read> ReadDocument(std::string_view xml, ReadingOptions options = {}, std::size_t block = 5) {
  auto read = std::make_unique<Read>();
  ConsolidatedReader reader(std::move(options), read->collector);
  bool going = true;
  for (std::size_t at = 0; going && at < xml.size(); at += block) going = reader.Feed(xml.substr(at, block), false);
  if (going) reader.Feed({}, true);
  read->result = reader.result();
  return read;
}

std::string Wrapped(std::string_view text) {
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?><response><data>" + std::string(kMetadata) + "<texto>" +
         std::string(text) + "</texto></data></response>";
}

// A block whose article was reworded in force from 1990 and from 1995.
const std::string kVersions = Wrapped(
    "<bloque id=\"a1\" tipo=\"precepto\">"
    "<version fecha_vigencia=\"19860601\"><p class=\"parrafo\">primera</p></version>"
    "<version fecha_vigencia=\"19900101\"><p class=\"parrafo\">segunda</p></version>"
    "<version fecha_vigencia=\"19950101\"><p class=\"parrafo\">tercera</p></version>"
    "</bloque><bloque id=\"a2\"><version fecha_vigencia=\"19920101\"><p>nuevo</p></version></bloque>");

TEST(ConsolidatedReader, TakesOfEachBlockTheVersionInForceOnTheDay) {
  struct Case {
    CompactDate day;
    std::string texts;
  };
  const Case cases[] = {
      {19860531, ""},                // before the first version: nothing in force
      {19860601, "primera"},         // the day it takes force
      {19891231, "primera"},
      {19900101, "segunda"},
      {19930101, "segunda|nuevo"},   // between two, and a block added later
      {19980630, "tercera|nuevo"},
      {kLatestVersion, "tercera|nuevo"},
  };
  for (const Case& c : cases) {
    const auto read = ReadDocument(kVersions, {c.day});
    ASSERT_FALSE(read->result.error) << *read->result.error;
    EXPECT_EQ(read->collector.texts, c.texts) << c.day;
    EXPECT_EQ(read->result.blocks, 2);
    EXPECT_EQ(read->result.blocksInForce, c.texts.empty() ? 0 : c.texts.find('|') == std::string::npos ? 1 : 2);
  }
}

TEST(ConsolidatedReader, OfVersionsInForceTheSameDayTheLaterCounts) {
  const auto read = ReadDocument(Wrapped(
      "<bloque id=\"a\"><version fecha_vigencia=\"19950101\"><p>antes</p></version>"
      "<version fecha_vigencia=\"19900101\"><p>vieja</p></version>"
      "<version fecha_vigencia=\"19950101\"><p>después</p></version></bloque>"));
  EXPECT_EQ(read->collector.texts, "despu\x82s");
}

TEST(ConsolidatedReader, AVersionWithoutItsDayInForceTookForceWhenPublished) {
  const std::string xml = Wrapped(
      "<bloque id=\"a\"><version><p>siempre</p></version>"
      "<version fecha_publicacion=\"19900101\"><p>publicada</p></version></bloque>");
  EXPECT_EQ(ReadDocument(xml, {19891231})->collector.texts, "siempre");
  EXPECT_EQ(ReadDocument(xml, {19900101})->collector.texts, "publicada");
}

TEST(ConsolidatedReader, ReadsTheMetadataWithOrWithoutTheWrapper) {
  const std::string bare = "<documento>" + std::string(kMetadata) +
                           "<texto><bloque id=\"a\"><version fecha_vigencia=\"19860101\"><p>x</p></version></bloque>"
                           "</texto></documento>";
  for (const std::string& xml : {Wrapped("<bloque/>"), bare}) {
    const auto read = ReadDocument(xml);
    EXPECT_EQ(read->collector.metadata.identifier, "BOE-A-1985-90001") << xml;
    EXPECT_EQ(read->collector.metadata.rank, "Ley Orgánica");
    EXPECT_EQ(read->collector.metadata.date, "19851209");
    EXPECT_EQ(read->collector.metadata.number, "13/1985");
    EXPECT_EQ(read->collector.metadata.title, "Ley de prueba");
  }
}

TEST(ConsolidatedReader, AMetadataFileStandsInForMissingMetadata) {
  ProvisionMetadata given;
  given.identifier = "BOE-A-1978-31229";
  const std::string textOnly = "<response><data><texto><bloque id=\"a\"><version fecha_vigencia=\"19781229\">"
                               "<p>x</p></version></bloque></texto></data></response>";
  const auto read = ReadDocument(textOnly, {kLatestVersion, true, given});
  EXPECT_EQ(read->collector.metadata.identifier, "BOE-A-1978-31229");
  const auto metadataOnly = ReadDocument("<response><data>" + std::string(kMetadata) + "</data></response>");
  EXPECT_FALSE(metadataOnly->result.hasText);
  EXPECT_FALSE(metadataOnly->result.error);
  EXPECT_EQ(metadataOnly->result.metadata.number, "13/1985");
}

TEST(ConsolidatedReader, ReadsTheEncodingsADocumentDeclares) {
  const std::string body = "<texto><bloque id=\"a\"><version fecha_vigencia=\"19860101\"><p>Espa\xF1" "a \x93y\x94 \x80</p>"
                           "</version></bloque></texto>";
  for (const std::string encoding : {"ISO-8859-1", "windows-1252", "ISO-8859-15"}) {
    const auto read = ReadDocument("<?xml version=\"1.0\" encoding=\"" + encoding + "\"?><response><data>" +
                                   std::string(kMetadata).replace(kMetadata.find("Orgánica"), 9, "Org\xE1nica") +
                                   body + "</data></response>");
    ASSERT_FALSE(read->result.error) << encoding << ": " << *read->result.error;
    EXPECT_EQ(read->collector.metadata.rank, "Ley Orgánica") << encoding;
    const std::string texts = encoding == "windows-1252" ? "Espa\xA4" "a \"y\" EUR" : "Espa\xA4" "a ?y? ?";
    EXPECT_EQ(read->collector.texts, texts) << encoding;
  }
  const auto euro = ReadDocument("<?xml version=\"1.0\" encoding=\"iso-8859-15\"?><response><data>" +
                                 std::string(kMetadata) + "<texto><bloque><version fecha_vigencia=\"19860101\">"
                                 "<p>5 \xA4, \xBD" "uvre</p></version></bloque></texto></data></response>");
  EXPECT_EQ(euro->collector.texts, "5 EUR, oeuvre");
  EXPECT_TRUE(ReadDocument("<?xml version=\"1.0\" encoding=\"EBCDIC-ES\"?><r/>")->result.error);
}

TEST(ConsolidatedReader, NotesStayUnlessLeftOut) {
  const std::string xml = Wrapped(
      "<bloque id=\"ni\" tipo=\"nota_inicial\"><version fecha_vigencia=\"19860101\"><p>inicial</p></version>"
      "</bloque><bloque id=\"a\"><version fecha_vigencia=\"19860101\"><p class=\"parrafo\">texto</p>"
      "<p class=\"nota_pie\">al pie</p></version></bloque>");
  EXPECT_EQ(ReadDocument(xml)->collector.texts, "inicial|texto|al pie");
  EXPECT_EQ(ReadDocument(xml, {kLatestVersion, false})->collector.texts, "texto");
}

TEST(ConsolidatedReader, ARefusalOfTheReceiverStopsTheReading) {
  Collector collector;
  collector.refusal = "no hay entrada";
  ConsolidatedReader reader({}, collector);
  EXPECT_FALSE(reader.Feed(kVersions, true));
  EXPECT_EQ(reader.result().error, "no hay entrada");
  EXPECT_EQ(collector.texts, "");
}

TEST(ConsolidatedReader, NamesTheFaultOfADocumentItCannotTake) {
  const std::string bomb =
      "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;\">"
      "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;\"><!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;\">]><r>&d;&d;&d;</r>";
  struct Case {
    std::string name;
    std::string xml;
    std::string fault;  // the start of the message
  };
  const Case cases[] = {
      {"cut short", kVersions.substr(0, kVersions.size() / 2), "XML no válido en la línea 1: el XML está cortado"},
      {"tags crossed", Wrapped("<bloque><p></bloque>"), "XML no válido en la línea 1: etiqueta de cierre"},
      {"a daily summary", "<response><data><sumario><diario/></sumario></data></response>",
       "es un sumario del boletín"},
      {"another kind of XML", "<html><body>hola</body></html>", "no es un texto consolidado"},
      {"an entity bomb", bomb, "el documento trae una declaración DOCTYPE"},
      {"invalid UTF-8", Wrapped("<bloque><version fecha_vigencia=\"19860101\"><p>\xC3\x28</p></version></bloque>"),
       "XML no válido en la línea 1: carácter no válido"},
      {"a version without a day", Wrapped("<bloque id=\"a9\"><version fecha_vigencia=\"1986\"/></bloque>"),
       "el bloque «a9» tiene una versión sin fecha_vigencia válida"},
      {"a block too large",
       Wrapped("<bloque id=\"b\"><version fecha_vigencia=\"19860101\"><p>" + std::string(5 << 20, 'x') +
               "</p></version></bloque>"),
       "el bloque «b» es demasiado grande"},
  };
  for (const Case& c : cases) {
    const auto read = ReadDocument(c.xml, {}, 1 << 16);
    ASSERT_TRUE(read->result.error) << c.name;
    EXPECT_EQ(read->result.error->substr(0, c.fault.size()), c.fault) << c.name << ": " << *read->result.error;
  }
}

}  // namespace
}  // namespace lexorva::tools
