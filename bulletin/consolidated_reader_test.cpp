/*
 * Feeds XML written out in the tests to ConsolidatedReader and checks both ends of it: the calls
 * it makes on a TextReceiver and the ReadingResult it keeps. All but the tests of a refusing and
 * of a throwing receiver go through ReadDocument, which cuts the document into blocks, stops once
 * Feed returns false and otherwise closes with an empty last block. Collector flattens the calls
 * into strings, so one comparison covers a whole reading. The documents are nested from Block and
 * Version inside Wrapped or WholeDocument, or written out whole. Expected pieces are bytes of code
 * page 850, while metadata and error messages stay in UTF-8.
 */
#include "bulletin/consolidated_reader.h"
#include "bulletin/piece_styles.h"

#include <gtest/gtest.h>

#include <map>
#include <new>
#include <stdexcept>
#include <set>

namespace lexorva {
namespace {

// The á takes two bytes in UTF-8, so "Orgánica" is nine bytes long, the length the encodings test
// cuts out. The identifier is the same as kOwn, so versions marked with kOwn belong to the
// provision named here.
constexpr std::string_view kMetadata =
    "<metadatos><identificador>BOE-A-1985-90001</identificador><rango>Ley Orgánica</rango>"
    "<fecha_disposicion>19851209</fecha_disposicion><numero_oficial>13/1985</numero_oficial>"
    "<titulo>Ley de prueba</titulo></metadatos>";

// Keeps everything and resets nothing, so one Collector serves one reading.
class Collector final : public TextReceiver {
 public:
  std::optional<std::string> BeginText(const ProvisionMetadata& given) override {
    metadata = given;
    ++begun;
    // Empty lets the reading go on; a string stops it and becomes the error of the result. A test
    // that wants a refusal sets it before the first Feed.
    return refusal;
  }
  // Appended rather than assigned, so that a second call would show as two words run together
  // instead of passing unnoticed.
  void BeginBody(bool published) override { bodies += published ? "published" : "consolidated"; }
  void AddPiece(const TextPiece& piece) override {
    std::string text = piece.text;
    // A piece with rows is shown as a table and its own text is dropped from the record.
    if (!piece.rows.empty()) {
      std::string table;
      for (const auto& row : piece.rows) {
        std::string line;
        // The slash goes in only once the line has something in it. A row of "0,00 y más" and an
        // empty cell therefore reads "0,00 y más/", its last cell still visible, while an empty
        // first cell leaves no mark.
        for (const std::string& cell : row) line += (line.empty() ? "" : "/") + cell;
        table += line + ";";
      }
      text = std::to_string(piece.headerRows) + "[" + table + "]";
    }
    texts += (texts.empty() ? "" : "|") + text;
    // One entry for each piece, a table included, so the positions here match the pieces between
    // the bars in texts.
    indents.push_back(piece.indent);
  }

  std::optional<std::string> refusal;
  ProvisionMetadata metadata;
  int begun = 0;
  std::string bodies;  // what BeginBody was told, each time
  std::string texts;  // the pieces handed on, apart by "|"; a table as "1[a/b;c/d;]", after its heading rows
  std::vector<std::size_t> indents;
};

// Lives on the heap from before the reader is built, because the reader is given the collector by
// reference and the caller goes on looking at it after ReadDocument returns.
struct Read {
  ReadingResult result;
  Collector collector;
};

// Feeds the document in blocks of `block` bytes, so that elements are cut anywhere.
std::unique_ptr<Read> ReadDocument(std::string_view xml, ReadingOptions options = {}, std::size_t block = 5) {
  auto read = std::make_unique<Read>();
  ConsolidatedReader reader(std::move(options), read->collector);
  bool going = true;
  // Five bytes at a time split tags, attribute values and two-byte characters, so the reader has
  // to carry unfinished input from one call to the next. A false from Feed ends the loop, and the
  // result then tells why.
  for (std::size_t at = 0; going && at < xml.size(); at += block) going = reader.Feed(xml.substr(at, block), false);
  // The end comes as a block of its own with no bytes in it. A document cut short is well formed
  // as far as it goes, so its fault can only be found by this call; after a refusal it is skipped.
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

// Each day sits on or beside a border of kVersions. A version counts from its own day on, so
// 19891231 still gives "primera" and 19900101 already gives "segunda".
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
    // Both blocks are counted whatever the day, even on 19860531 when neither has a version in
    // force.
    EXPECT_EQ(read->result.blocks, 2);
    // Works out the blocks in force from the expected text, as each block has a single paragraph:
    // nothing gives 0, "primera" gives 1, and the bar in "segunda|nuevo" gives 2.
    EXPECT_EQ(read->result.blocksInForce, c.texts.empty() ? 0 : c.texts.find('|') == std::string::npos ? 1 : 2);
  }
}

TEST(ConsolidatedReader, OfVersionsInForceTheSameDayTheLaterCounts) {
  // The versions stand out of order of date. "vieja" must not displace "antes", since 1990 is
  // before 1995, but "después" must, since an equal day goes to the one further down the document.
  const auto read = ReadDocument(Wrapped(
      "<bloque id=\"a\"><version fecha_vigencia=\"19950101\"><p>antes</p></version>"
      "<version fecha_vigencia=\"19900101\"><p>vieja</p></version>"
      "<version fecha_vigencia=\"19950101\"><p>después</p></version></bloque>"));
  EXPECT_EQ(read->collector.texts, "despu\x82s");
}

TEST(ConsolidatedReader, AVersionWithoutItsDayInForceTookForceWhenPublished) {
  // The first version has neither date and so counts from the beginning; the second has only its
  // day of publication, which stands in for the day in force. The two readings fall on the day
  // before it and on the day itself.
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
  // The first document has only an empty block, so the metadata must reach BeginText even though
  // no piece will follow. The second has another root and no data element around its parts.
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
  // The third option supplies metadata for a document that brings none of its own; here the
  // receiver sees it in BeginText just as if it had been read.
  const auto read = ReadDocument(textOnly, {kLatestVersion, true, given});
  EXPECT_EQ(read->collector.metadata.identifier, "BOE-A-1978-31229");
  // The other half of such a pair: metadata and no texto is not an error. hasText tells the caller
  // so, and the metadata is taken from the result, ready to be given along with the text.
  const auto metadataOnly = ReadDocument("<response><data>" + std::string(kMetadata) + "</data></response>");
  EXPECT_FALSE(metadataOnly->result.hasText);
  EXPECT_FALSE(metadataOnly->result.error);
  EXPECT_EQ(metadataOnly->result.metadata.number, "13/1985");
}

TEST(ConsolidatedReader, ReadsTheEncodingsADocumentDeclares) {
  // Bytes of a single-byte encoding, not UTF-8. The literal is broken after \xF1 because the "a"
  // that follows is a hexadecimal digit and would be taken into the escape.
  const std::string body = "<texto><bloque id=\"a\"><version fecha_vigencia=\"19860101\"><p>Espa\xF1" "a \x93y\x94 \x80</p>"
                           "</version></bloque></texto>";
  for (const std::string encoding : {"ISO-8859-1", "windows-1252", "ISO-8859-15"}) {
    // Nine bytes of UTF-8 give way to eight in the declared encoding, where á is the one byte E1.
    // Left as it was, the word would come out as two wrong letters in place of the á.
    const auto read = ReadDocument("<?xml version=\"1.0\" encoding=\"" + encoding + "\"?><response><data>" +
                                   std::string(kMetadata).replace(kMetadata.find("Orgánica"), 9, "Org\xE1nica") +
                                   body + "</data></response>");
    ASSERT_FALSE(read->result.error) << encoding << ": " << *read->result.error;
    EXPECT_EQ(read->collector.metadata.rank, "Ley Orgánica") << encoding;
    // Only windows-1252 has quotation marks at 93 and 94 and the euro at 80; in the two ISO sets
    // these are control codes and each becomes "?". Code page 850 has no euro or curly quotes,
    // hence "EUR" and the straight marks.
    const std::string texts = encoding == "windows-1252" ? "Espa\xA4" "a \"y\" EUR" : "Espa\xA4" "a ?y? ?";
    EXPECT_EQ(read->collector.texts, texts) << encoding;
  }
  // Here the euro is at A4 and the œ at BD, where ISO-8859-1 has other signs, so this tells the
  // two ISO sets apart. The name is in small letters this time, and the block has no id.
  const auto euro = ReadDocument("<?xml version=\"1.0\" encoding=\"iso-8859-15\"?><response><data>" +
                                 std::string(kMetadata) + "<texto><bloque><version fecha_vigencia=\"19860101\">"
                                 "<p>5 \xA4, \xBD" "uvre</p></version></bloque></texto></data></response>");
  EXPECT_EQ(euro->collector.texts, "5 EUR, oeuvre");
  // An encoding the reader does not know is an error of its own, even though the document after it
  // is plain ASCII.
  EXPECT_TRUE(ReadDocument("<?xml version=\"1.0\" encoding=\"EBCDIC-ES\"?><r/>")->result.error);
}

TEST(ConsolidatedReader, NotesStayUnlessLeftOut) {
  // Two kinds of note: a whole block that is one by its tipo, and a single paragraph that is one
  // by its class inside an ordinary block. Only the second kind goes when notes are switched off.
  const std::string xml = Wrapped(
      "<bloque id=\"ni\" tipo=\"nota_inicial\"><version fecha_vigencia=\"19860101\"><p>inicial</p></version>"
      "</bloque><bloque id=\"a\"><version fecha_vigencia=\"19860101\"><p class=\"parrafo\">texto</p>"
      "<p class=\"nota_pie\">al pie</p></version></bloque>");
  EXPECT_EQ(ReadDocument(xml)->collector.texts, "inicial|texto|al pie");
  EXPECT_EQ(ReadDocument(xml, {kLatestVersion, false})->collector.texts, "inicial|texto");  // the status stays
}

TEST(ConsolidatedReader, ARefusalOfTheReceiverStopsTheReading) {
  // Built by hand because ReadDocument makes its own Collector, which leaves no moment to set the
  // refusal before the reading starts.
  Collector collector;
  collector.refusal = "no hay entrada";
  ConsolidatedReader reader({}, collector);
  // The whole document goes in at once, so the reader must stop in the middle of a block: all the
  // paragraphs are already in its hands, yet none may reach the receiver.
  EXPECT_FALSE(reader.Feed(kVersions, true));
  EXPECT_EQ(reader.result().error, "no hay entrada");
  EXPECT_EQ(collector.texts, "");
}

TEST(ConsolidatedReader, NamesTheFaultOfADocumentItCannotTake) {
  // Each entity repeats the one before it eight times, so 10 characters become 80, 640 and 5120,
  // and the three in the root would make 15360. The fault expected names the DOCTYPE declaration,
  // not the size of what it expands to.
  const std::string bomb =
      "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;\">"
      "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;\"><!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;\">]><r>&d;&d;&d;</r>";
  struct Case {
    std::string name;
    std::string xml;
    std::string fault;  // the start of the message
  };
  // The byte C3 opens a two-byte character that 28 cannot finish. A day of "1986" is not a full
  // date and is refused, unlike a missing one. A block with 5 MB of text is too large, while 3 MB
  // passes in the test of the markup bound, so the limit lies between the two.
  const Case cases[] = {
      {"cut short", kVersions.substr(0, kVersions.size() / 2), "XML no válido en la línea 1: el XML está cortado"},
      {"tags crossed", Wrapped("<bloque><p></bloque>"), "XML no válido en la línea 1: etiqueta de cierre"},
      {"a daily summary", "<response><data><sumario><diario/></sumario></data></response>",
       "es un sumario del boletín"},
      {"another kind of XML", "<html><body>hola</body></html>",
       "es un documento «html» sin «metadatos» ni «texto»: no es un texto consolidado ni del diario"},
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
    // Blocks of 64 KB, because the largest case has over 5 MB and would need more than a million
    // calls at five bytes each.
    const auto read = ReadDocument(c.xml, {}, 1 << 16);
    ASSERT_TRUE(read->result.error) << c.name;
    // Only the start is compared, so what the message adds after it, such as the name of a tag,
    // may change without breaking the case.
    EXPECT_EQ(read->result.error->substr(0, c.fault.size()), c.fault) << c.name << ": " << *read->result.error;
  }
}


// The attributes are pasted as they come, so the caller writes the quotes; they may be of any
// length, which the test of the markup bound uses.
std::string Block(std::string_view attributes, std::string_view versions) {
  return "<bloque " + std::string(attributes) + ">" + std::string(versions) + "</bloque>";
}

// The one day serves as day of publication and day in force. A test that needs them to differ, or
// one of them missing, writes its version out by hand.
std::string Version(std::string_view norm, std::string_view day, std::string_view body) {
  return "<version id_norma=\"" + std::string(norm) + "\" fecha_publicacion=\"" + std::string(day) +
         "\" fecha_vigencia=\"" + std::string(day) + "\">" + std::string(body) + "</version>";
}

// expat reads a piece of markup again each time more of it arrives: one
// over 1 MB (a comment, a processing instruction, a tag with a huge
// attribute value) is refused, fed in blocks or whole; text, which arrives
// piece by piece, and markup under the bound are read.
TEST(ConsolidatedReader, RefusesMarkupOverTheBoundHoweverItIsFed) {
  // One byte more than 1 MB before the delimiters are added, so each piece of markup built with it
  // is over the bound however its length is counted.
  const std::string over((1 << 20) + 1, 'x');
  const std::string paragraph = "<version fecha_vigencia=\"19860101\"><p>Vigente.</p></version>";
  // The oversized markup sits in a comment, a processing instruction and an attribute inside the
  // text, and last in a comment after the root has closed, where the bound must still hold.
  const std::string cases[] = {
      Wrapped("<!--" + over + "-->" + Block("id=\"a\"", paragraph)),
      Wrapped("<?nota " + over + "?>" + Block("id=\"a\"", paragraph)),
      Wrapped(Block("id=\"a\" nota=\"" + over + "\"", paragraph)),
      Wrapped(Block("id=\"a\"", paragraph)) + "<!--" + over + "-->",
  };
  for (const std::string& xml : cases) {
    // The second size hands over the whole document in one call, so the bound cannot depend on
    // markup being left unfinished between blocks.
    for (const std::size_t block : {std::size_t{1} << 16, xml.size()}) {
      const auto read = ReadDocument(xml, {}, block);
      // Shows only the first 200 bytes, as the document itself runs to more than a megabyte.
      ASSERT_TRUE(read->result.error) << xml.substr(0, 200) << " in blocks of " << block;
      EXPECT_EQ(*read->result.error,
                "una etiqueta, un comentario o una instrucción de proceso es demasiado grande (más de 1 MB)");
    }
  }
  // The 4096 bytes to spare leave room for the delimiters and the other attributes of the tag, so
  // the whole markup stays under the bound and not just its filling.
  const std::string under((1 << 20) - 4096, 'x');
  // Three times the bound, but as text. The same length comes again below inside a CDATA section,
  // which must count as text and not as one long piece of markup.
  const std::string longText = "<version fecha_vigencia=\"19860101\"><p>" + std::string(3 << 20, 'y') + "</p></version>";
  const std::string accepted[] = {
      Wrapped("<!--" + under + "-->" + Block("id=\"a\"", paragraph)),
      Wrapped(Block("id=\"a\" nota=\"" + under + "\"", paragraph)),
      Wrapped(Block("id=\"a\"", longText)),
      Wrapped(Block("id=\"a\"", "<version fecha_vigencia=\"19860101\"><p><![CDATA[" + std::string(3 << 20, 'y') +
                                       "]]></p></version>")),
  };
  for (const std::string& xml : accepted) {
    const auto read = ReadDocument(xml, {}, 1 << 16);
    EXPECT_FALSE(read->result.error) << *read->result.error;
    // Shows that the block after or around the long markup was really read, not silently dropped.
    EXPECT_EQ(read->result.blocksInForce, 1);
  }
}

// The norm of a version names the provision that gave it its wording: kOwn marks the original one,
// kReform a later law that changed it.
constexpr std::string_view kOwn = "BOE-A-1985-90001";
constexpr std::string_view kReform = "BOE-A-1990-90077";

// The whole document as the service serves it: the analysis, whose
// references each carry a texto of their own, and the ELI metadata, before
// the provision's text.
std::string WholeDocument(std::string_view blocks) {
  // The status, the note and the references all hold words that no expected text contains, so a
  // leak would show as an extra piece. The references use the same element name as the provision's
  // text, so the name alone cannot tell them apart.
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?><response><status><code>200</code><text>ok</text></status>"
         "<data>" + std::string(kMetadata) +
         "<analisis><materias><materia codigo=\"1\">Pruebas</materia></materias><notas><nota>Una nota del "
         "análisis.</nota></notas><referencias><anteriores><anterior referencia=\"BOE-A-1980-90002\">"
         "<palabra>DEROGA</palabra><texto>la Ley 9/1980, de prueba.</texto></anterior></anteriores>"
         "<posteriores><posterior referencia=\"BOE-A-1990-90077\"><palabra>SE MODIFICA</palabra>"
         "<texto>el art. 1, por Ley 1/1990.</texto></posterior></posteriores></referencias></analisis>"
         "<metadata-eli><eli:uri xmlns:eli=\"http://data.europa.eu/eli/ontology#\">https://x.example/eli</eli:uri>"
         "</metadata-eli><texto>" + std::string(blocks) + "</texto></data></response>";
}

// An article reworded in force from 1990, its former wording kept after it
// as an editorial note that is no longer shown from that day.
const std::string kReworded = Block("id=\"a1\" tipo=\"precepto\"",
    Version(kOwn, "19860601", "<p class=\"articulo\">Artículo 1.</p><p class=\"parrafo\">Primera redacción.</p>") +
    Version(kReform, "19900101", "<p class=\"articulo\">Artículo 1.</p><p class=\"parrafo\">Nueva redacción.</p>"
            "<blockquote class=\"noDesde19950101\"><p class=\"parrafo\">Redacción anterior:</p>"
            "<p class=\"parrafo\">«Primera redacción.»</p></blockquote>"));

// The name states the rule the case proves and is printed on failure; day and notes become the
// first two reading options.
struct DocumentCase {
  std::string name;
  std::string xml;
  CompactDate day;
  bool notes;
  std::string texts;
};

TEST(ConsolidatedReader, ReadsTheBulletinsDocumentsAsTheServiceServesThem) {
  // The expiry date belongs to the block, not to a version. The cases read this on 19810731, when
  // the heading still stands, and in 1998, when only the article is left.
  const std::string expiredHeading = WholeDocument(
      Block("id=\"c2\" tipo=\"precepto\" fecha_caducidad=\"19810801\"",
            Version(kOwn, "19790101", "<p class=\"capitulo_num\">CAPÍTULO II</p><p class=\"capitulo_tit\">Del "
                                      "régimen antiguo</p>")) +
      Block("id=\"a2\" tipo=\"precepto\"", Version(kOwn, "19790101", "<p class=\"articulo\">Artículo 2.</p>")));
  // Four pieces are expected: the bare words of the version, the paragraph, the quotation without
  // a paragraph and the unknown element. The strong inside the quotation must not split it.
  const std::string looseText = WholeDocument(Block(
      "id=\"a3\" tipo=\"precepto\"",
      Version(kOwn, "19860601", "Texto suelto en la versión. <p class=\"parrafo\">Dentro.</p>"
                                "<blockquote>Anulado por la <strong>Sentencia</strong> 1/1990.</blockquote>"
                                "<div><span>En un elemento desconocido.</span></div>")));
  const std::string future = WholeDocument(Block(
      "id=\"a4\" tipo=\"precepto\"",
      Version(kOwn, "19860601", "<p>vigente</p>") + Version(kReform, "20991001", "<p>futura</p>")));
  // No metadata and no texto: the block hangs straight from data, and the reader must still take
  // it as text of the provision.
  const std::string blockAnswer =
      "<response><status><code>200</code></status><data>" +
      Block("id=\"a1\" tipo=\"precepto\" titulo=\"Artículo 1\"", Version(kOwn, "19860601", "<p>Un bloque.</p>")) +
      "</data></response>";
  // Paragraphs stand directly in texto, without blocks or versions, so the only date is that of
  // publication in the metadata. On 19851210, the day before it, the text comes out empty.
  const std::string published =
      "<documento fecha_actualizacion=\"19851211\"><metadatos><identificador>BOE-A-1985-90001</identificador>"
      "<rango codigo=\"1290\">Ley Orgánica</rango><fecha_disposicion>19851209</fecha_disposicion>"
      "<numero_oficial>13/1985</numero_oficial><titulo>Ley de prueba</titulo><diario>Boletín</diario>"
      "<fecha_publicacion>19851211</fecha_publicacion></metadatos><analisis><referencias><anteriores>"
      "<anterior><texto>una referencia</texto></anterior></anteriores></referencias></analisis>"
      "<texto><p class=\"articulo\">Artículo 1.</p><p class=\"parrafo\">Publicado.</p>"
      "<table><tr><td>a</td><td>b</td></tr></table></texto></documento>";
  // The first row is a heading because both its cells are, one by the class of its paragraph and
  // one as a th. The second has just one such cell and is an ordinary row, so the count is 1. The
  // inner table's two cells run together into the cell that holds them.
  const std::string nestedTable = WholeDocument(Block(
      "id=\"t\"", Version(kOwn, "19860601",
                          "<table><tbody><tr><td><p class=\"cabeza_tabla\">Clase</p></td><th>Plazo</th></tr>"
                          "<tr><td><p class=\"cabeza_tabla\">Leve</p></td><td>Un mes</td></tr>"
                          "<tr><td>Grave</td><td><table><tr><td>Un año</td><td>o dos</td></tr></table></td></tr>"
                          "</tbody></table>")));
  // A marker in brackets is dropped only at the start of a paragraph; the one in the middle of a
  // sentence stays. Two line breaks in a row, or one at the end, make no empty piece, and a break
  // inside em splits the paragraph as well.
  const std::string markedUp =
      "<documento><metadatos><identificador>BOE-A-1978-90001</identificador><fecha_publicacion>19781229"
      "</fecha_publicacion></metadatos><texto><p class=\"centro_redonda\">[encabezado]DISPOSICIONES TRANSITORIAS"
      "</p><p class=\"parrafo\">[precepto]Cuarta.</p><p class=\"parrafo\">Dice [precepto] en medio.</p>"
      "<p class=\"seccion\">SECCIÓN 1.ª<br/>De los derechos fundamentales<br/></p>"
      "<p class=\"parrafo\">Uno<br/><br/>dos, <em>tres<br/>cuatro</em></p></texto></documento>";
  // Paragraphs of a heading cell are kept apart by line breaks, those of any other cell by a
  // blank. The empty td must survive as a cell, which is the slash at the end of the expected row.
  const std::string stackedHeading = WholeDocument(Block(
      "id=\"t\"", Version(kOwn, "19860601",
                          "<table><tr><th><p>Base liquidable</p><p>-</p><p>Hasta euros</p></th>"
                          "<td><p class=\"cabeza_tabla\">Cuota</p><p class=\"cabeza_tabla\">Euros</p></td></tr>"
                          "<tr><td><p>0,00</p><p>y más</p></td><td></td></tr></table>")));
  const DocumentCase cases[] = {
      {"the daily bulletin's markers are not words of the law, a line break starts a line", markedUp,
       kLatestVersion, true,
       "DISPOSICIONES TRANSITORIAS|Cuarta.|Dice [precepto] en medio.|SECCI\xE0N 1.\xA6|De los derechos "
       "fundamentales|Uno|dos, tres|cuatro"},
      {"a heading cell keeps its paragraphs apart, another runs them on", stackedHeading, kLatestVersion, true,
       "1[Base liquidable\n-\nHasta euros/Cuota\nEuros;0,00 y m\xA0s/;]"},
      {"an expired heading is left out on and after its day", expiredHeading, 19980630, true, "Art\xA1" "culo 2."},
      {"an expired heading stays before its day", expiredHeading, 19810731, true,
       "CAP\xD6TULO II|Del r\x82gimen antiguo|Art\xA1" "culo 2."},
      {"the references' texts are not the provision's", WholeDocument(kReworded), 19891231, true,
       "Art\xA1" "culo 1.|Primera redacci\xA2n."},
      {"a dated note before its day is a note", WholeDocument(kReworded), 19940630, true,
       "Art\xA1" "culo 1.|Nueva redacci\xA2n.|Redacci\xA2n anterior:|\xAEPrimera redacci\xA2n.\xAF"},
      {"a dated note before its day goes with the notes", WholeDocument(kReworded), 19940630, false,
       "Art\xA1" "culo 1.|Nueva redacci\xA2n."},
      {"a dated note is not shown from its day", WholeDocument(kReworded), 19950101, true,
       "Art\xA1" "culo 1.|Nueva redacci\xA2n."},
      {"text outside paragraphs is kept", looseText, kLatestVersion, true,
       "Texto suelto en la versi\xA2n.|Dentro.|Anulado por la Sentencia 1/1990.|En un elemento desconocido."},
      {"a version not yet in force is not taken", future, 20270101, true, "vigente"},
      {"the future wording when asked for", future, 20991001, true, "futura"},
      {"a block answer, bare blocks", blockAnswer, kLatestVersion, true, "Un bloque."},
      {"the daily bulletin's text as published", published, kLatestVersion, true, "Art\xA1" "culo 1.|Publicado.|0[a/b;]"},
      {"the daily bulletin's text before it was published", published, 19851210, true, ""},
      {"tables keep their heading rows and nested cells", nestedTable, kLatestVersion, true,
       "1[Clase/Plazo;Leve/Un mes;Grave/Un a\xA4o o dos;]"},
  };
  for (const DocumentCase& c : cases) {
    const auto read = ReadDocument(c.xml, {c.day, c.notes});
    ASSERT_FALSE(read->result.error) << c.name << ": " << *read->result.error;
    EXPECT_EQ(read->collector.texts, c.texts) << c.name;
    // BeginText comes once for every document, even the one read before its publication, which
    // hands on no piece.
    EXPECT_EQ(read->collector.begun, 1) << c.name;
  }
}

TEST(ConsolidatedReader, SaysWhatTheDayLeftOutAndWhatHadNoPlace) {
  // Read on 1 January 2027, the four blocks fare differently: c2 has expired, a1 is in force and
  // changes in July, a2 is in force until 2030, and a3 does not exist yet. The last counts among
  // the blocks but neither as in force nor as expired.
  const std::string xml = WholeDocument(
      Block("id=\"c2\" fecha_caducidad=\"19810801\"", Version(kOwn, "19860601", "<p>caducado</p>")) +
      Block("id=\"a1\"", "texto sin versión" + Version(kOwn, "19860601", "<p>uno</p>") +
                             Version(kReform, "20270701", "<p>dos</p>")) +
      Block("id=\"a2\" fecha_caducidad=\"20300101\"", Version(kOwn, "19860601", "<p>hasta 2030</p>")) +
      Block("id=\"a3\"", Version(kReform, "20270701", "<p>nuevo</p>")));
  const auto read = ReadDocument(xml, {20270101});
  EXPECT_EQ(read->collector.texts, "uno|hasta 2030");
  EXPECT_EQ(read->result.blocks, 4);
  EXPECT_EQ(read->result.blocksInForce, 2);
  EXPECT_EQ(read->result.blocksExpired, 1);
  // Counts blocks by the day they next change: a1 gets a new wording and a3 its first on 20270701,
  // which makes 2, and a2 ends on 20300101. The expiry of c2 is past and is not listed.
  EXPECT_EQ(read->result.changes, (std::map<CompactDate, int>{{20270701, 2}, {20300101, 1}}));
  // 5 + 3 + 7 letters, with the ó counted as one though it has two bytes in UTF-8.
  EXPECT_EQ(read->result.unplaced, 15);  // "texto sin versión" but its blanks
  EXPECT_EQ(read->result.unplacedIn, std::set<std::string>{"bloque"});
}

TEST(ConsolidatedReader, NotesAreIndentedAsNotesAndTheStatusStaysWithoutThem) {
  const std::string xml = WholeDocument(
      Block("id=\"ni\" tipo=\"nota_inicial\"", Version(kOwn, "19860601", "<p>Norma derogada.</p>")) + kReworded);
  // A day before 19950101, so the dated quotation of kReworded is still shown. The indents follow
  // the pieces: the initial note, the two paragraphs of the article, the two of the dated note.
  const auto read = ReadDocument(xml, {19940630});
  EXPECT_EQ(read->collector.indents, (std::vector<std::size_t>{kNoteIndent, 0, 0, kNoteIndent, kNoteIndent}));
  EXPECT_EQ(ReadDocument(xml, {19940630, false})->collector.texts,
            "Norma derogada.|Art\xA1" "culo 1.|Nueva redacci\xA2n.");
}

// The notes of every kind as the bulletin writes them: a note's paragraphs
// in a quotation, with the table of a former wording after them; a note
// until a day; text standing bare in a note always shown. All are indented
// alike, and --no-notes leaves out all of each, its table too.
TEST(ConsolidatedReader, NotesOfEveryKindAreIndentedAlikeAndGoWhole) {
  const std::string xml = WholeDocument(Block(
      "id=\"a1\" tipo=\"precepto\"",
      Version(kOwn, "19860601",
              "<p class=\"parrafo\">Texto.</p><blockquote><p class=\"nota_pie\">Redactado por la Ley 1/1990.</p>"
              "<table><tr><td>Tramo</td><td>Tipo</td></tr></table></blockquote>"
              "<blockquote class=\"noDesde20300101\"><p class=\"parrafo\">Téngase en cuenta.</p></blockquote>"
              "<blockquote class=\"siempreSeVe\">Nota que siempre se ve.</blockquote>"
              "<blockquote><p class=\"parrafo\">«Una cita.»</p></blockquote>")));
  // Before 2030, so the dated note is still shown. The footnote paragraph makes its whole
  // quotation a note, table included, whereas the last quotation has only an ordinary paragraph
  // and keeps the indent of a quotation.
  const auto withNotes = ReadDocument(xml, {20270101});
  EXPECT_EQ(withNotes->collector.texts,
            "Texto.|Redactado por la Ley 1/1990.|0[Tramo/Tipo;]|T\x82ngase en cuenta.|Nota que siempre se ve.|"
            "\xAEUna cita.\xAF");
  EXPECT_EQ(withNotes->collector.indents,
            (std::vector<std::size_t>{0, kNoteIndent, kNoteIndent, kNoteIndent, kNoteIndent, kQuoteIndent}));
  // Even the note that is always shown goes when notes are left out; the plain quotation is part
  // of the law and stays.
  EXPECT_EQ(ReadDocument(xml, {20270101, false})->collector.texts, "Texto.|\xAEUna cita.\xAF");
}

// A note that goes on a later day changes the text then, as a new version
// does; one of a version not taken, or left out with the notes, does not.
TEST(ConsolidatedReader, ANoteThatGoesLaterIsAChangeOfItsBlock) {
  const std::string note = "<blockquote class=\"noDesde20300101\"><p>Nota.</p></blockquote>";
  // Only a1 changes in 2030. The wording of a2 in force gives way in 2028, before its note would
  // go, and the note of the 2028 wording belongs to a version not taken. The wording of a3 in
  // force since 2020 has no note.
  const std::string xml = WholeDocument(
      Block("id=\"a1\"", Version(kOwn, "19860601", "<p>uno</p>" + note)) +
      Block("id=\"a2\"", Version(kOwn, "19860601", "<p>dos</p>" + note) +
                             Version(kReform, "20280101", "<p>dos bis</p>" + note)) +
      Block("id=\"a3\"", Version(kOwn, "19860601", "<p>tres</p>" + note) +
                             Version(kReform, "20200101", "<p>tres bis</p>")));
  const auto read = ReadDocument(xml, {20270101});
  EXPECT_EQ(read->result.changes, (std::map<CompactDate, int>{{20280101, 1}, {20300101, 1}}));
  // Without notes nothing disappears in 2030, and only the new wording of a2 remains as a change.
  EXPECT_EQ(ReadDocument(xml, {20270101, false})->result.changes, (std::map<CompactDate, int>{{20280101, 1}}));
}

TEST(ConsolidatedReader, AMetadataFileJoinsOnlyItsOwnProvisionsText) {
  ProvisionMetadata civilCode;
  civilCode.identifier = "BOE-A-1889-90004";
  // With no metadata in the document, its versions are all that tells whose text it is. The first
  // is of kOwn and the second of kReform; the message expected below names kOwn, so a reform does
  // not pass for the provision.
  const std::string textOnly = "<response><data><texto>" + kReworded + "</texto></data></response>";
  const auto other = ReadDocument(textOnly, {kLatestVersion, true, civilCode});
  ASSERT_TRUE(other->result.error);
  EXPECT_EQ(*other->result.error,
            "los metadatos del fichero anterior son de BOE-A-1889-90004 y el texto es de BOE-A-1985-90001: no se "
            "unen (¿falta el fichero de sus metadatos?)");
  ProvisionMetadata own;
  own.identifier = std::string(kOwn);
  EXPECT_FALSE(ReadDocument(textOnly, {kLatestVersion, true, own})->result.error);
  // A document with its own metadata is its own provision: its reforms' identifiers do not matter.
  EXPECT_FALSE(ReadDocument(WholeDocument(kReworded), {kLatestVersion, true, civilCode})->result.error);
}

// The analysis's later changes, for the head of the daily bulletin's text:
// each relation with its text, the first few kept and all counted; its
// earlier references are not changes.
TEST(ConsolidatedReader, ReadsTheLaterChangesTheAnalysisNames) {
  std::string changes;
  for (int at = 1; at <= 7; ++at) {
    // The kind of change comes under either element name, so odd entries use one and even entries
    // the other, and both must be read alike.
    const std::string relation = at % 2 == 0 ? "relacion" : "palabra";
    changes += "<posterior referencia=\"BOE-A-1990-9000" + std::to_string(at) + "\"><" + relation +
               " codigo=\"270\">SE MODIFICA</" + relation + "><texto>el art. " + std::to_string(at) +
               ",\n por la Ley " + std::to_string(at) + "/1990</texto></posterior>";
  }
  // The empty posterior at the end has nothing to say and is not counted, so the total is 7 and
  // not 8. The earlier reference has the same shape as a change and must stay out of both the list
  // and the count.
  const std::string xml =
      "<documento><metadatos><identificador>BOE-A-1978-90001</identificador><fecha_publicacion>19781229"
      "</fecha_publicacion><url_eli>https://x.example/eli/es/c/1978/12/27/(1)</url_eli></metadatos><analisis>"
      "<referencias><anteriores><anterior referencia=\"BOE-A-1970-90002\"><palabra>DEROGA</palabra><texto>la "
      "Ley 2/1970</texto></anterior></anteriores><posteriores>" + changes + "<posterior/></posteriores>"
      "</referencias></analisis><texto><p>Artículo 1.</p></texto></documento>";
  const auto read = ReadDocument(xml);
  ASSERT_FALSE(read->result.error) << *read->result.error;
  const ProvisionMetadata& metadata = read->collector.metadata;
  EXPECT_EQ(metadata.eli, "https://x.example/eli/es/c/1978/12/27/(1)");
  EXPECT_EQ(metadata.laterChangeCount, 7u);
  ASSERT_EQ(metadata.laterChanges.size(), kLaterChangesKept);
  EXPECT_EQ(metadata.laterChanges.front(), "SE MODIFICA el art. 1, por la Ley 1/1990");
  // The fifth of seven is the last one kept: the list fills from the front and then stops, while
  // the count goes on.
  EXPECT_EQ(metadata.laterChanges.back(), "SE MODIFICA el art. 5, por la Ley 5/1990");
  EXPECT_EQ(read->collector.texts, "Art\xA1" "culo 1.");
  // Paragraphs straight in texto make this a published text, and the receiver is told so exactly
  // once.
  EXPECT_EQ(read->collector.bodies, "published");
}

// A receiver that throws where it is told: expat's C frames lie between it
// and the caller.
class ThrowingReceiver final : public TextReceiver {
 public:
  // One value for each call a reader makes on its receiver, so the test can throw from every one
  // of them.
  enum class At { kBeginText, kBeginBody, kAddPiece };
  explicit ThrowingReceiver(At at) : at_(at) {}
  std::optional<std::string> BeginText(const ProvisionMetadata&) override {
    if (at_ == At::kBeginText) throw std::bad_alloc();
    return std::nullopt;
  }
  void BeginBody(bool) override {
    // A different type from the other two, with a message, so the test can see that the exception
    // arrives as it was thrown and not as a general failure.
    if (at_ == At::kBeginBody) throw std::runtime_error("del receptor");
  }
  void AddPiece(const TextPiece&) override {
    if (at_ == At::kAddPiece) throw std::bad_alloc();
  }

 private:
  At at_;
};

TEST(ConsolidatedReader, WhatTheReceiverThrowsReachesTheCallerOfFeedAndEndsTheReading) {
  using At = ThrowingReceiver::At;
  const std::string xml = Wrapped("<p>uno</p><p>dos</p>");
  for (const At at : {At::kBeginText, At::kBeginBody, At::kAddPiece}) {
    // Whole, the throw comes in the only call; in blocks of seven, it comes in one of many, with
    // input already held over from earlier calls.
    for (const std::size_t block : {xml.size(), std::size_t{7}}) {
      SCOPED_TRACE(testing::Message() << "thrower " << static_cast<int>(at) << ", blocks of " << block);
      ThrowingReceiver receiver(at);
      ConsolidatedReader reader({}, receiver);
      bool thrown = false;
      try {
        for (std::size_t from = 0; from < xml.size(); from += block) {
          // Each Feed that returns must return true, since a throw has to leave through Feed
          // itself and not turn into a false. The last block is marked as such in the same call,
          // without an empty one after it.
          ASSERT_TRUE(reader.Feed(std::string_view(xml).substr(from, block), from + block >= xml.size()));
        }
      } catch (const std::bad_alloc&) {
        // Set only when the type caught is the one this receiver throws; with the wrong type it
        // stays false and the check below fails.
        thrown = at != At::kBeginBody;
      } catch (const std::runtime_error& error) {
        thrown = at == At::kBeginBody && std::string(error.what()) == "del receptor";
      }
      EXPECT_TRUE(thrown);
      EXPECT_FALSE(reader.Feed("<p>tres</p>", true)) << "a reading cut short takes nothing more";
      // The reading ended by an exception also leaves an error in the result, for a caller that
      // looks there and not at the exception.
      EXPECT_TRUE(reader.result().error);
    }
  }
}

}  // namespace
}  // namespace lexorva
