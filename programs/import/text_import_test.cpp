/*
 * Runs whole imports through ImportFile against the built-in catalogue and a temporary library
 * folder, then checks the outcome, the report and the exact bytes left on disk. The fixture writes
 * the input to a file, imports it and lists the library, so a forgotten temporary file shows up as
 * an extra name. Options and library last for one test, and later runs in it meet the texts of
 * earlier ones unless replace is set. Failures and stop requests are brought about by putting
 * other functions in place of the write and rename calls, steered by variables at file scope that
 * each test sets before it runs.
 */
#include "programs/import/text_import.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unicode/unistr.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cerrno>
#include <fstream>
#include <iterator>

#include "bulletin/text_head.h"
#include "demo/library_text.h"
#include "platform/signals/stop_signals.h"
#include "platform/signals/testing/fake_end_request.h"
#include "programs/import/testing/built_in_catalogue.h"
#include "tests/support/read_file.h"
#include "tests/support/temp_folder.h"

namespace lexorva {
namespace {

namespace fs = std::filesystem;

// An invented organic law whose metadata are those of rows 10.1 and 88.2.
std::string Document(std::string_view body = "<p class=\"parrafo\">Texto de la ley.</p>") {
  // One block with one version, in force from 1 June 1986. Tests that choose a day depend on that
  // date, and those that edit the document depend on the order of the elements, since they change
  // the first match.
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?><response><data><metadatos>"
         "<identificador>BOE-A-1985-90001</identificador><rango>Ley Orgánica</rango>"
         "<fecha_disposicion>19851209</fecha_disposicion><numero_oficial>13/1985</numero_oficial>"
         "<titulo>Ley Orgánica 13/1985, de prueba</titulo></metadatos><texto><bloque id=\"a1\">"
         "<version fecha_vigencia=\"19860601\">" +
         std::string(body) + "</version></bloque></texto></data></response>";
}

// Only the first occurrence is changed. If `what` is not there, find gives npos and replace
// throws, so a test whose edit no longer applies fails instead of running on the unedited
// document.
std::string Replaced(std::string text, std::string_view what, std::string_view with) {
  return text.replace(text.find(what), what.size(), with);
}

// Directory order is unspecified, hence the sort. Nothing is filtered out, so comparing with an
// exact list also proves that no staged file was left behind.
std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// The library is a folder inside the temporary one. The input file is written beside it, not in
// it, and so never appears among the library's names.
class Import : public ::testing::Test {
 protected:
  Import() {
    fs::create_directory(library_.Path("biblioteca"));
    options_.library = library_.Path("biblioteca");
  }
  // The input is called ley.xml even when a test passes plain text or binary bytes: the importer
  // tells them apart by content, not by name.
  ImportOutcome Run(const std::string& bytes, const std::optional<ProvisionMetadata>& metadata = std::nullopt) {
    return ImportFile(library_.Write("ley.xml", bytes), options_, RealCatalogue(), metadata);
  }
  std::vector<std::string> Library() const { return Names(options_.library); }
  std::string Text(const std::string& name) const { return testing::ReadWholeFile(options_.library / name); }

  testing::TempFolder library_;
  ImportOptions options_;
};

TEST_F(Import, WritesTheTextIntoEveryPackItIsInAndSaysSo) {
  const ImportOutcome outcome = Run(Document());
  EXPECT_TRUE(outcome.ok);
  EXPECT_EQ(outcome.written, (std::vector<std::string>{"10.1", "88.2"}));
  // A row {pack, entry} is written as entry.pack in file names: rows {1, 10} and {2, 88} become
  // "10.1" and "88.2".
  EXPECT_EQ(outcome.report,
            "BOE-A-1985-90001 Ley Orgánica 13/1985 → 10.1, 88.2: 6 líneas, 0 caracteres sustituidos");
  EXPECT_EQ(Library(), (std::vector<std::string>{"10.1", "88.2"}));
  EXPECT_EQ(Text("10.1"), Text("88.2"));
  EXPECT_TRUE(Text("10.1").ends_with("\r\n\r\nTexto de la ley.\r\n\x1A"));
}

TEST_F(Import, KeepsAnExistingTextUnlessToldToReplaceIt) {
  std::ofstream(options_.library / "10.1") << "mine";
  // One of the two texts exists, so the other is still written; ok is false all the same, because
  // it requires that nothing was kept.
  const ImportOutcome kept = Run(Document());
  EXPECT_FALSE(kept.ok);
  EXPECT_EQ(kept.written, std::vector<std::string>{"88.2"});
  EXPECT_EQ(kept.kept, std::vector<std::string>{"10.1"});
  EXPECT_NE(kept.report.find("se conserva 10.1"), std::string::npos) << kept.report;
  EXPECT_EQ(Text("10.1"), "mine");

  std::ofstream(options_.library / "88.2") << "mine too";
  // Now both names are taken and the import stops before laying out any text. This path goes
  // through Failed, which starts a fresh outcome: the names kept are in the report only, not in
  // outcome.kept.
  const ImportOutcome allKept = Run(Document());
  EXPECT_TRUE(allKept.written.empty());
  EXPECT_NE(allKept.report.find("10.1, 88.2 ya existen (--replace los sustituye)"), std::string::npos)
      << allKept.report;

  options_.replace = true;
  const ImportOutcome replaced = Run(Document());
  EXPECT_TRUE(replaced.ok) << replaced.report;
  EXPECT_NE(Text("10.1"), "mine");
  EXPECT_EQ(Library(), (std::vector<std::string>{"10.1", "88.2"}));
}

TEST_F(Import, ReplacesADemoTextAsAMissingOne) {
  // The demo's exact bytes mark a text as replaceable without replace being set. The second file
  // has "edited" after the same kind of bytes, which is enough for it to count as the user's own.
  std::ofstream(options_.library / "10.1", std::ios::binary) << ProvisionText(RealCatalogue().Entry(1, 10), 1, 10);
  std::ofstream(options_.library / "88.2", std::ios::binary)
      << ProvisionText(RealCatalogue().Entry(2, 88), 2, 88) << "edited";
  const ImportOutcome outcome = Run(Document());
  EXPECT_EQ(outcome.written, std::vector<std::string>{"10.1"});
  EXPECT_EQ(outcome.kept, std::vector<std::string>{"88.2"});  // no longer the demo's bytes
  EXPECT_TRUE(Text("10.1").ends_with("Texto de la ley.\r\n\x1A"));
}

std::size_t writesLeft = 0;
// Lets writesLeft calls through and then reports a full disk on every later call. Each successful
// call takes at most 4096 bytes, so the caller also has to cope with short writes.
ssize_t FailingWrite(int fd, const void* bytes, std::size_t size) {
  if (writesLeft == 0) {
    errno = ENOSPC;
    return -1;
  }
  --writesLeft;
  return ::write(fd, bytes, std::min<std::size_t>(size, 4096));
}
int FailingRename(const char*, const char*, bool) {
  errno = EIO;
  return -1;
}

// A text long enough to be written in many blocks.
std::string LongDocument() {
  // The paragraphs come to about 90,000 characters once laid out, far more than the 5 * 4096 =
  // 20,480 bytes that the longest run of successful writes lets through. The failure therefore
  // falls in the middle of the text.
  std::string body;
  for (int i = 0; i < 4000; ++i) body += "<p class=\"parrafo\">Párrafo " + std::to_string(i) + " de la ley.</p>";
  return Document(body);
}

TEST_F(Import, AFailureInTheMiddleLeavesTheOldTextsWholeAndNothingElse) {
  std::ofstream(options_.library / "10.1") << "old";
  options_.replace = true;
  // The disk fills at the first write, at the second and at the sixth. The old "10.1" stays whole
  // because new bytes go to a staged file and reach the final name only by a rename, and the exact
  // list of names shows that the staged files are gone.
  for (const std::size_t writes : {0, 1, 5}) {
    writesLeft = writes;
    options_.calls.write = FailingWrite;
    const ImportOutcome outcome = Run(LongDocument());
    EXPECT_FALSE(outcome.ok) << writes;
    EXPECT_NE(outcome.report.find("no queda espacio en el disco"), std::string::npos) << outcome.report;
    EXPECT_EQ(Library(), std::vector<std::string>{"10.1"}) << writes;
    EXPECT_EQ(Text("10.1"), "old");
  }
  // The real calls are put back first, so that writing succeeds and only the last step, the
  // rename, fails. A short document is enough for that.
  options_.calls = SystemStagedFileCalls();
  options_.calls.rename = FailingRename;
  const ImportOutcome renaming = Run(Document());
  EXPECT_NE(renaming.report.find("error de entrada/salida"), std::string::npos) << renaming.report;
  EXPECT_EQ(Library(), std::vector<std::string>{"10.1"});
}

// The second of two texts cannot be put in place: the first is, and both are said.
int renamesLeft = 0;
int RenameOnce(const char* from, const char* to, bool keepExisting) {
  // Uses up one permitted rename per call; once the count is spent, later calls keep failing. The
  // permitted ones go to the real call with keepExisting passed on, so its rule about existing
  // files still holds.
  return renamesLeft-- > 0 ? SystemStagedFileCalls().rename(from, to, keepExisting) : FailingRename(from, to, false);
}

TEST_F(Import, ATextThatCannotBePutInPlaceIsSaidBesideTheOnesThatWere) {
  // Texts are put in place in the order of their names' list: the one permitted rename goes to
  // "10.1" and "88.2" meets the error. What was already in place is not undone, which is why the
  // report must name both.
  renamesLeft = 1;
  options_.calls.rename = RenameOnce;
  const ImportOutcome outcome = Run(Document());
  EXPECT_FALSE(outcome.ok);
  EXPECT_EQ(outcome.written, std::vector<std::string>{"10.1"});
  EXPECT_NE(outcome.report.find("88.2: error de entrada/salida (sí se escribió 10.1)"), std::string::npos)
      << outcome.report;
  EXPECT_EQ(Library(), std::vector<std::string>{"10.1"});
}

// Ctrl-C while a text is being written: the write goes on, the reading stops
// at the next block and the texts begun are removed.
ssize_t StopAndWrite(int fd, const void* bytes, std::size_t size) {
  // Raised from inside the first write, so the stop arrives when a staged file already holds part
  // of the text.
  if (StopSignal() == 0) ::raise(SIGINT);  // a second one would end the tests at once
  return ::write(fd, bytes, size);
}

TEST_F(Import, ASignalToStopInTheMiddleLeavesNothingBehind) {
  // Has to come before the import: without a handler, the SIGINT raised in the write would end the
  // test program by its default action.
  CatchStopSignals();
  options_.calls.write = StopAndWrite;
  // The 262,144 blanks after the root element are valid XML and add nothing to the text. They
  // leave blocks still to be read after the first write, and the request is looked at when a block
  // arrives.
  const ImportOutcome outcome = Run(LongDocument() + std::string(1 << 18, ' '));
  // The recorded signal is shared by the whole process. Left set, it would stop later imports that
  // use the default request, before they read anything.
  ForgetStopSignal();
  ::signal(SIGINT, SIG_DFL);
  EXPECT_FALSE(outcome.ok);
  EXPECT_NE(outcome.report.find("no se escribe: se pidió parar (señal 2)"), std::string::npos) << outcome.report;
  EXPECT_TRUE(Library().empty());
}

// The importer takes its request to end from its caller, as the other
// programs do: one made by the test, without a signal.
testing::FakeEndRequest* requestDuringWrites = nullptr;
ssize_t RequestAndWrite(int fd, const void* bytes, std::size_t size) {
  // Asks once, at the first write; later writes find the request made and simply go on.
  if (requestDuringWrites->Requested() == 0) requestDuringWrites->Request(SIGTERM);
  return ::write(fd, bytes, size);
}

TEST_F(Import, ARequestToEndFromTheCallerStopsTheImportAndLeavesNothingBehind) {
  const struct {
    const char* when;
    bool beforeReading;
  } cases[] = {{"before the file is read", true}, {"while the text is written", false}};
  // In the first case the request is seen before the file is opened; in the second it comes from
  // the first write and is seen at a later block. Both must give the same words, with signal 15
  // for SIGTERM.
  for (const auto& c : cases) {
    testing::FakeEndRequest request;
    options_.endRequest = &request;
    if (c.beforeReading) request.Request(SIGTERM);
    requestDuringWrites = &request;
    options_.calls.write = RequestAndWrite;
    const ImportOutcome outcome = Run(LongDocument() + std::string(1 << 18, ' '));
    // The options outlive this turn of the loop but `request` does not. Both the write call, which
    // reaches it through requestDuringWrites, and the pointer in the options are put back before
    // it goes out of scope.
    options_.calls = SystemStagedFileCalls();
    options_.endRequest = &kStopSignalRequest;
    EXPECT_FALSE(outcome.ok) << c.when;
    EXPECT_NE(outcome.report.find("no se escribe: se pidió parar (señal 15)"), std::string::npos)
        << c.when << ": " << outcome.report;
    EXPECT_TRUE(Library().empty()) << c.when;
  }
}

TEST_F(Import, AFolderThatCannotBeWrittenGetsNothing) {
  // The library is an ordinary file, so nothing can be created under it. Unlike a folder without
  // write permission, this fails for a privileged user too.
  options_.library = library_.Write("fichero", "no es una carpeta");
  const ImportOutcome outcome = Run(Document());
  EXPECT_FALSE(outcome.ok);
  EXPECT_NE(outcome.report.find("no se puede escribir en la carpeta"), std::string::npos) << outcome.report;
}

TEST_F(Import, BadInputIsNamedAndLeavesNothingHalfWritten) {
  struct Case {
    std::string what;
    std::string bytes;
    std::string report;  // what the line holds after the file's name
  };
  const std::string document = Document();
  // Dropping 30 bytes ends the first document inside "</bloque>", an error known only when the end
  // of input is announced, after its metadata were read. The binary case gives its length, 7,
  // because the literal holds null bytes, and is split after \x7F because the E that follows would
  // be read as another hexadecimal digit. "99/1985" keeps the day of row 10.1, which is then
  // offered as the closest.
  const Case cases[] = {
      {"cut short", document.substr(0, document.size() - 30), "el XML está cortado"},
      {"empty", "", "está vacío"},
      {"binary", std::string("\x7F" "ELF\0\0\x01", 7), "no es XML ni texto: tiene bytes nulos"},
      {"plain text without --as", "Artículo 1.\n", "es texto sin metadatos: --as N.P dice a qué entrada va"},
      {"no metadata", "<response><data><texto><bloque/></texto></data></response>",
       "no trae metadatos: --as N.P dice a qué entrada va"},
      {"no row", Document().replace(Document().find("13/1985"), 7, "99/1985"),
       "ninguna entrada del catálogo le corresponde; las más parecidas:\n  10.1 09/12/85 LEY ORGANICA 13/85 «Código Penal "
       "Militar»"},
  };
  for (const Case& c : cases) {
    const ImportOutcome outcome = Run(c.bytes);
    EXPECT_FALSE(outcome.ok) << c.what;
    EXPECT_NE(outcome.report.find(c.report), std::string::npos) << c.what << ": " << outcome.report;
    EXPECT_TRUE(outcome.report.starts_with(library_.Path("ley.xml") + ": ")) << outcome.report;
    // Holds also for the inputs that had valid metadata and whose texts may have been begun: an
    // import that fails drops them.
    EXPECT_TRUE(Library().empty()) << c.what;
  }
}

TEST_F(Import, ADayBeforeEveryVersionWritesNothing) {
  // The day before the only version takes effect. The reader finds a block but none in force, and
  // the import ends before any text is put in place.
  options_.inForceOn = 19860531;
  const ImportOutcome outcome = Run(Document());
  EXPECT_NE(outcome.report.find("ningún bloque del texto estaba en vigor el 31/05/1986"), std::string::npos)
      << outcome.report;
  EXPECT_TRUE(Library().empty());
}

TEST_F(Import, TwoRowsOfOnePackAreListedForAsToDecide) {
  std::string document = Document();
  // 13 is a count of bytes: "Ley Orgánica" has 12 characters and its "á" takes two bytes in UTF-8.
  // This and the next two edits reach the metadata fields, which come before the title. What is
  // left is a law of 16 December 1954 without a number, and two rows of pack 4 fit it equally.
  document.replace(document.find("Ley Orgánica"), 13, "Ley");
  document.replace(document.find("19851209"), 8, "19541216");
  document.replace(document.find("13/1985"), 7, "");
  const ImportOutcome outcome = Run(document);
  EXPECT_NE(outcome.report.find("más de una entrada de un mismo pack; --as N.P decide cuál\n"
                                "  26.4 16/12/54 LEY --/54 «Expropiación Forzosa»\n"
                                "  27.4 16/12/54 LEY --/54 «Hipoteca Mobiliaria y Prenda sin desplaz.»"),
            std::string::npos)
      << outcome.report;
  EXPECT_TRUE(Library().empty());
}

TEST_F(Import, RefusesAFileTooLargeOrThatCannotBeRead) {
  const std::string huge = library_.Path("huge.xml");
  {
    std::ofstream(huge) << "<response>";
  }
  // In bytes, so that one byte over the limit does not read as the limit.
  for (const auto& [size, words] : {std::pair{(std::size_t{200} << 20), "209.715.200 bytes"},
                                    std::pair{(std::size_t{64} << 20) + 1, "67.108.865 bytes"}}) {
    fs::resize_file(huge, size);  // sparse: takes no room
    const ImportOutcome large = ImportFile(huge, options_, RealCatalogue(), std::nullopt);
    EXPECT_NE(large.report.find(std::string("es demasiado grande (") + words + "; el máximo es 67.108.864 bytes)"),
              std::string::npos)
        << large.report;
  }
  const ImportOutcome missing = ImportFile(library_.Path("no-such.xml"), options_, RealCatalogue(), std::nullopt);
  EXPECT_NE(missing.report.find("no se puede leer: no existe"), std::string::npos) << missing.report;
  // A folder is given as the input file here; it has its own words, not those of a general reading
  // error.
  const ImportOutcome folder = ImportFile(library_.Path(), options_, RealCatalogue(), std::nullopt);
  EXPECT_NE(folder.report.find("es una carpeta"), std::string::npos) << folder.report;
  EXPECT_TRUE(Library().empty());
}

TEST_F(Import, AMetadataFileGivesATextWithoutItsOwnWhereItGoes) {
  // Without any text the file counts as a success that writes nothing. Its metadata come back in
  // metadataOnly, for the caller to pass on with the next file.
  const ImportOutcome metadata = Run(
      "<response><data><metadatos><identificador>BOE-A-1978-31229</identificador><rango>Constitución</rango>"
      "<fecha_disposicion>19781227</fecha_disposicion><titulo>Constitución Española</titulo>"
      "</metadatos></data></response>");
  ASSERT_TRUE(metadata.metadataOnly);
  EXPECT_TRUE(metadata.ok);
  const ImportOutcome text = Run(
      "<response><data><texto><bloque id=\"a\"><version fecha_vigencia=\"19781229\"><p>Artículo 1.</p>"
      "</version></bloque></texto></data></response>",
      metadata.metadataOnly);
  EXPECT_TRUE(text.ok) << text.report;
  EXPECT_EQ(text.written, std::vector<std::string>{"0"});
  // The title is centred on 78 columns: it has 21 characters, and (78 - 21) / 2 gives 28 blanks.
  // \xA2 and \xA4 are "ó" and "ñ" in code page 850.
  EXPECT_TRUE(Text("0").starts_with(std::string(28, ' ') + "Constituci\xA2n Espa\xA4ola\r\n\r\n"));
}

// The metadata of a law no row lists, then a block of another law: that they
// are not one provision is the fault, not that no row matches.
TEST_F(Import, AMetadataFileOfAnotherProvisionIsNamedBeforeTheCatalogue) {
  const ImportOutcome metadata = Run(
      "<response><data><metadatos><identificador>BOE-A-2015-90010</identificador><rango>Ley</rango>"
      "<fecha_disposicion>20151001</fecha_disposicion><numero_oficial>40/2015</numero_oficial>"
      "<titulo>Ley 40/2015, de prueba</titulo></metadatos></data></response>");
  ASSERT_TRUE(metadata.metadataOnly);
  const std::string block = "<response><data><bloque id=\"a1\"><version id_norma=\"BOE-A-1992-90026\" "
                            "fecha_vigencia=\"19930227\"><p>Artículo 1.</p></version></bloque></data></response>";
  // The block names its own law in id_norma, which disagrees with the metadata given. No row
  // matches that metadata either, so this also checks which of the two faults is said.
  const ImportOutcome foreign = Run(block, metadata.metadataOnly);
  EXPECT_FALSE(foreign.ok);
  EXPECT_TRUE(foreign.report.ends_with(": los metadatos del fichero anterior son de BOE-A-2015-90010 y el texto es de "
                                       "BOE-A-1992-90026: no se unen (¿falta el fichero de sus metadatos?)"))
      << foreign.report;
  // The same block with the identifiers in agreement: the join is now accepted and the catalogue's
  // fault comes out.
  const ImportOutcome own = Run(Replaced(block, "BOE-A-1992-90026", "BOE-A-2015-90010"), metadata.metadataOnly);
  EXPECT_FALSE(own.ok);
  EXPECT_NE(own.report.find("ninguna entrada del catálogo le corresponde"), std::string::npos) << own.report;
  EXPECT_TRUE(Library().empty());
}

// UTF-16 with its byte order mark, little- or big-endian.
std::string Utf16(std::string_view utf8, bool bigEndian) {
  const icu::UnicodeString text = icu::UnicodeString::fromUTF8(utf8);
  std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
  for (int32_t at = 0; at < text.length(); ++at) {
    // charAt gives a UTF-16 unit, not a whole character, so a surrogate pair would go out as two
    // units, each with its own byte order. The euro sign, U+20AC, becomes AC 20 in little-endian
    // order and 20 AC in big-endian.
    const char16_t unit = text.charAt(at);
    const char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
    bytes += bigEndian ? high : low;
    bytes += bigEndian ? low : high;
  }
  return bytes;
}

TEST_F(Import, ReadsUtf16WithItsByteOrderMark) {
  // The runs below write the same names again and would otherwise be refused.
  options_.replace = true;
  ASSERT_TRUE(Run(Document()).ok);
  // The text obtained from UTF-8 is the reference: the UTF-16 forms must give the same bytes, so
  // the encoding of the input leaves no trace.
  const std::string utf8 = Text("10.1");
  for (const bool bigEndian : {false, true}) {
    const ImportOutcome xml = Run(Utf16(Replaced(Document(), "utf-8", "UTF-16"), bigEndian));
    EXPECT_TRUE(xml.ok) << xml.report;
    EXPECT_EQ(Text("10.1"), utf8) << bigEndian;
  }
  options_.as = "12.2";
  for (const bool bigEndian : {false, true}) {
    const ImportOutcome plain = Run(Utf16("Artículo 1. España €.\r\n", bigEndian));
    EXPECT_TRUE(plain.ok) << plain.report;
    // The euro sign has no place in code page 850 and comes out as "EUR". The literal is split
    // after \xA1 because the "c" that follows is a hexadecimal digit.
    EXPECT_EQ(Text("12.2"), "Art\xA1" "culo 1. Espa\xA4" "a EUR.\r\n\x1A") << bigEndian;
  }
}

TEST_F(Import, PlainTextInEachEncodingComesOutTheSame) {
  options_.as = "12.2";
  options_.replace = true;
  const std::string expected = "Art\xA1" "culo 1. Espa\xA4" "a.\r\nSegunda l\xA1nea\r\n\r\nOtro p\xA0rrafo.\r\n\x1A";
  // The same text as UTF-8, as UTF-8 with a byte order mark, in a Latin encoding of one byte per
  // letter, and in code page 850 with its end mark. The first also has two blank lines and an
  // indent, which come out as one blank line and none; the last must not end in a second \x1A.
  const std::string inputs[] = {
      "Artículo 1. España.\nSegunda línea\n\n\n Otro párrafo.\n",
      "\xEF\xBB\xBF" "Artículo 1. España.\r\nSegunda línea\r\n\r\nOtro párrafo.\r\n",
      "Art\xED" "culo 1. Espa\xF1" "a.\nSegunda l\xEDnea\n\nOtro p\xE1rrafo.\n",
      "Art\xA1" "culo 1. Espa\xA4" "a.\r\nSegunda l\xA1nea\r\n\r\nOtro p\xA0rrafo.\r\n\x1A",
  };
  for (const std::string& input : inputs) {
    const ImportOutcome outcome = Run(input);
    EXPECT_TRUE(outcome.ok) << outcome.report;
    EXPECT_EQ(Text("12.2"), expected) << input;
  }
  // The "í" of the first line is well-formed UTF-8, so the lone \xF1 of the second is reported as
  // a fault with its line. The third input above has the same byte and is accepted, because
  // nothing in it is UTF-8.
  const ImportOutcome broken = Run("Artículo 1.\nEspa\xF1" "a\n");
  EXPECT_NE(broken.report.find("UTF-8 mal formado en la línea 2"), std::string::npos) << broken.report;
}

// The whole document as the service serves it: its analysis holds a texto
// for each reference, which is not the provision's text.
TEST_F(Import, TheWholeDocumentIsOneProvisionWrittenOnce) {
  // The first "<texto>" is the provision's own, and the replacement ends with that tag again, so
  // the analysis goes in before it and the document stays well formed.
  const std::string whole = Replaced(
      Document(), "<texto>",
      "<analisis><referencias><posteriores><posterior referencia=\"BOE-A-1990-90077\"><palabra>SE MODIFICA"
      "</palabra><texto>el art. 1</texto></posterior><posterior><texto>el art. 2</texto></posterior>"
      "</posteriores></referencias></analisis><metadata-eli><texto>eli</texto></metadata-eli><texto>");
  const ImportOutcome outcome = Run(whole);
  EXPECT_TRUE(outcome.ok) << outcome.report;
  EXPECT_EQ(outcome.written, (std::vector<std::string>{"10.1", "88.2"}));
  EXPECT_TRUE(outcome.kept.empty());
  // The same report as for the bare document: the text inside the analysis is neither written nor
  // counted as text without a place.
  EXPECT_EQ(outcome.report, "BOE-A-1985-90001 Ley Orgánica 13/1985 → 10.1, 88.2: 6 líneas, 0 caracteres sustituidos");
  EXPECT_EQ(Text("10.1").find("el art."), std::string::npos);
}

// The service's answer for one block holds bare blocks, without metadata.
TEST_F(Import, ABlockAnswerGoesWhereAsSays) {
  const std::string block = "<response><status><code>200</code></status><data><bloque id=\"a1\" tipo=\"precepto\">"
                            "<version fecha_vigencia=\"19860601\"><p>Un bloque.</p></version></bloque></data></response>";
  EXPECT_NE(Run(block).report.find("no trae metadatos: --as N.P dice a qué entrada va"), std::string::npos);
  options_.as = "12.2";
  const ImportOutcome outcome = Run(block);
  EXPECT_TRUE(outcome.ok) << outcome.report;
  // There is no title and no head because the answer has no metadata to make them from; the
  // block's text starts at the first byte.
  EXPECT_EQ(Text("12.2"), "Un bloque.\r\n\x1A");
}

TEST_F(Import, AMetadataFileDoesNotNameAnotherProvisionsText) {
  const ImportOutcome metadata = Run(
      "<response><data><metadatos><identificador>BOE-A-1978-31229</identificador><rango>Constitución</rango>"
      "<fecha_disposicion>19781227</fecha_disposicion></metadatos></data></response>");
  // The block has versions from two laws. The fault names that of the first version, the law
  // itself, and not that of the later one, which comes from the law that amended it.
  const ImportOutcome text = Run(
      "<response><data><texto><bloque id=\"a\"><version id_norma=\"BOE-A-1985-90001\" fecha_vigencia=\"19860601\">"
      "<p>Artículo 1.</p></version><version id_norma=\"BOE-A-1990-90077\" fecha_vigencia=\"19900101\">"
      "<p>Reformado.</p></version></bloque></texto></data></response>",
      metadata.metadataOnly);
  EXPECT_FALSE(text.ok);
  EXPECT_NE(text.report.find("los metadatos del fichero anterior son de BOE-A-1978-31229 y el texto es de "
                             "BOE-A-1985-90001: no se unen"),
            std::string::npos)
      << text.report;
  EXPECT_TRUE(Library().empty());
}

// The daily bulletin's XML of the same law, with `count` later changes in its analysis.
std::string Published(int count) {
  std::string changes;
  for (int at = 1; at <= count; ++at) {
    changes += "<posterior referencia=\"BOE-A-1990-9000" + std::to_string(at) + "\"><palabra codigo=\"270\">SE "
               "MODIFICA</palabra><texto>el art. " + std::to_string(at) + ", por la Ley " + std::to_string(at) +
               "/1990</texto></posterior>";
  }
  // Another root element, and paragraphs directly under texto without blocks or versions. The
  // importer must recognise it as the daily bulletin's text from this shape.
  return "<documento fecha_actualizacion=\"20240216095717\"><metadatos><identificador>BOE-A-1985-90001"
         "</identificador><rango>Ley Orgánica</rango><fecha_disposicion>19851209</fecha_disposicion>"
         "<numero_oficial>13/1985</numero_oficial><titulo>Ley Orgánica 13/1985, de prueba</titulo>"
         "<fecha_publicacion>19851211</fecha_publicacion><url_eli>https://x.example/eli/es/lo/1985/12/09/13</url_eli>"
         "</metadatos><analisis><referencias><anteriores><anterior referencia=\"BOE-A-1980-90002\"><palabra>DEROGA"
         "</palabra><texto>la Ley 9/1980</texto></anterior></anteriores><posteriores>" + changes +
         "</posteriores></referencias></analisis><texto><p class=\"parrafo\">Texto de la ley.</p></texto></documento>";
}

// Under the title, what a reader needs to cite the text: the identifier and
// ELI address, the consolidation's last update and the day the text is as in
// force on, or, for the daily bulletin's text, that it is the original and the
// later changes its analysis names.
TEST_F(Import, TheHeadSaysWhatTheTextIsAndAsOfWhichDay) {
  struct Case {
    std::string name;
    std::string document;
    CompactDate day;
    std::string head;  // between the title's blank line and the text's
  };
  const std::string described = Replaced(
      Document(), "</metadatos>",
      "<fecha_actualizacion>20240217T101010Z</fecha_actualizacion><url_eli>https://x.example/eli/es/lo/1985/12/09/13/"
      "con</url_eli></metadatos>");
  // The day appears in the head only for consolidated texts; the daily bulletin's cases give one
  // too, but their head states the publication day instead. At most five later changes are listed,
  // so of seven the last line counts 7 - 5 = 2. In code page 850, \xFA is the middle dot between
  // the parts.
  const Case cases[] = {
      {"a consolidated text as in force on a day", described, 19980630,
       "BOE-A-1985-90001 \xFA ELI: https://x.example/eli/es/lo/1985/12/09/13/con\r\n"
       "Texto consolidado \xFA \xA3ltima actualizaci\xA2n 17/02/2024\r\nVigente a 30/06/1998"},
      {"one that gives no update nor ELI", Document(), 20270103,
       "BOE-A-1985-90001\r\nTexto consolidado\r\nVigente a 03/01/2027"},
      {"the daily bulletin's, with no later change", Published(0), 20270103,
       "BOE-A-1985-90001 \xFA ELI: https://x.example/eli/es/lo/1985/12/09/13\r\n"
       "Texto original publicado el 11/12/1985, sin las modificaciones posteriores"},
      {"five later changes are named", Published(5), 20270103,
       "BOE-A-1985-90001 \xFA ELI: https://x.example/eli/es/lo/1985/12/09/13\r\n"
       "Texto original publicado el 11/12/1985, sin las modificaciones posteriores\r\n"
       "  SE MODIFICA el art. 1, por la Ley 1/1990\r\n  SE MODIFICA el art. 2, por la Ley 2/1990\r\n"
       "  SE MODIFICA el art. 3, por la Ley 3/1990\r\n  SE MODIFICA el art. 4, por la Ley 4/1990\r\n"
       "  SE MODIFICA el art. 5, por la Ley 5/1990"},
      {"and of more, the others counted", Published(7), 20270103,
       "BOE-A-1985-90001 \xFA ELI: https://x.example/eli/es/lo/1985/12/09/13\r\n"
       "Texto original publicado el 11/12/1985, sin las modificaciones posteriores\r\n"
       "  SE MODIFICA el art. 1, por la Ley 1/1990\r\n  SE MODIFICA el art. 2, por la Ley 2/1990\r\n"
       "  SE MODIFICA el art. 3, por la Ley 3/1990\r\n  SE MODIFICA el art. 4, por la Ley 4/1990\r\n"
       "  SE MODIFICA el art. 5, por la Ley 5/1990\r\n  y 2 m\xA0s"},
  };
  options_.replace = true;
  for (const Case& c : cases) {
    options_.inForceOn = c.day;
    const ImportOutcome outcome = Run(c.document);
    ASSERT_TRUE(outcome.ok) << c.name << ": " << outcome.report;
    // The title has 31 characters, so centring on 78 columns gives (78 - 31) / 2 = 23 blanks. The
    // whole file is compared, which also rules out any line beyond the expected head.
    EXPECT_EQ(Text("10.1"), std::string(23, ' ') + "Ley Org\xA0nica 13/1985, de prueba\r\n\r\n" + c.head +
                                "\r\n\r\nTexto de la ley.\r\n\x1A")
        << c.name;
  }
}

// The repeal the metadata give is said under the head from the day it took
// effect: a text as in force before it is not headed as repealed.
TEST_F(Import, TheRepealIsSaidFromTheDayItTookEffect) {
  struct Case {
    std::string metadata;  // put after the title
    CompactDate day;
    bool asked;          // --in-force-on gave the day
    std::string status;  // the line under the head, or empty for none
  };
  const std::string repealedAndSpent = "<estatus_derogacion>S</estatus_derogacion><fecha_derogacion>20210402"
                                       "</fecha_derogacion><vigencia_agotada>S</vigencia_agotada>";
  // With a repeal date, the day decides: 2 April 2021 itself already counts as repealed, 1 April
  // does not, and the spent status is left out along with it. Without a date nobody can tell
  // whether a day asked for falls before the repeal, so the status is said only when the day was
  // not asked for.
  const Case cases[] = {
      {repealedAndSpent, 20270103, false, "DEROGADA el 02/04/2021 - VIGENCIA AGOTADA"},
      {repealedAndSpent, 20210402, true, "DEROGADA el 02/04/2021 - VIGENCIA AGOTADA"},
      {repealedAndSpent, 19980630, true, ""},
      {repealedAndSpent, 20210401, true, ""},
      {"<estatus_derogacion>S</estatus_derogacion>", 20270103, false, "DEROGADA"},
      {"<estatus_derogacion>S</estatus_derogacion>", 19980630, true, ""},
      {"<vigencia_agotada>S</vigencia_agotada>", 20270103, false, "VIGENCIA AGOTADA"},
      {"<vigencia_agotada>S</vigencia_agotada>", 20270103, true, ""},
      {"<estatus_derogacion>N</estatus_derogacion><vigencia_agotada>N</vigencia_agotada>", 20270103, false, ""},
  };
  options_.replace = true;
  for (const Case& c : cases) {
    options_.inForceOn = c.day;
    options_.inForceOnAsked = c.asked;
    const ImportOutcome outcome = Run(Replaced(Document(), "</metadatos>", c.metadata + "</metadatos>"));
    ASSERT_TRUE(outcome.ok) << outcome.report;
    // The status is plain ASCII, so its size in bytes is its width: "DEROGADA" gets (78 - 8) / 2 =
    // 35 blanks.
    const std::string centred = std::string((78 - c.status.size()) / 2, ' ') + c.status;
    const std::string after = c.status.empty() ? std::string() : centred + "\r\n\r\n";
    // The comparison runs from the head's last line to the end of the file, so a status line that
    // should not be there makes it fail.
    EXPECT_TRUE(Text("10.1").ends_with("Vigente a " + SpanishDay(c.day) + "\r\n\r\n" + after +
                                       "Texto de la ley.\r\n\x1A"))
        << c.metadata << " " << c.day << ": " << Text("10.1");
  }
}

TEST_F(Import, TheReportSaysWhatTheTextIsAndWhenItChanges) {
  options_.inForceOn = 20270101;
  // The edit gives block a1 a second version and adds a2 and a3. Changes are counted by day: a1
  // and a2 make two blocks on 1 July 2027, and a3 makes one on 1 January 2028.
  const ImportOutcome later = Run(Replaced(
      Document(), "</bloque>",
      "<version fecha_vigencia=\"20270701\"><p>Reforma.</p></version></bloque><bloque id=\"a2\">"
      "<version fecha_vigencia=\"20270701\"><p>Nuevo.</p></version></bloque><bloque id=\"a3\">"
      "<version fecha_vigencia=\"20280101\"><p>Otro.</p></version></bloque>"));
  EXPECT_TRUE(later.report.ends_with("; 2 bloques cambian el 01/07/2027; 1 bloque cambia el 01/01/2028"))
      << later.report;
  EXPECT_EQ(Text("10.1").find("Reforma"), std::string::npos);
  options_.replace = true;
  const ImportOutcome published = Run(
      "<documento><metadatos><identificador>BOE-A-1985-90001</identificador><rango>Ley Orgánica</rango>"
      "<fecha_disposicion>19851209</fecha_disposicion><numero_oficial>13/1985</numero_oficial>"
      "<fecha_publicacion>19851211</fecha_publicacion></metadatos><texto><p>Publicado.</p></texto></documento>");
  EXPECT_TRUE(published.ok) << published.report;
  EXPECT_TRUE(published.report.ends_with("; es el texto publicado en el diario, no el consolidado")) << published.report;
  // "sin sitio" stands directly inside the block, outside any version. Its 3 + 5 letters are
  // counted and the blank between them is not, hence 8.
  const ImportOutcome lost = Run(Replaced(Document(), "<version", "sin sitio<version"));
  EXPECT_TRUE(lost.report.ends_with("; 8 caracteres de texto sin sitio, no escritos (en «bloque»)")) << lost.report;
}

}  // namespace
}  // namespace lexorva
