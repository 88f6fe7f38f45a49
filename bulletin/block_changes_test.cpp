/*
 * Reads one small document, written to hold a case of each kind, and checks the reader, the choice
 * of wording on a day and the comparisons built on it. The fixture parses it anew for each of its
 * tests; the other tests call ReformTitle or the reader directly with input of their own. Days are
 * plain integers written as year, month and day, so 19891231 < 19900101 and numeric order is date
 * order. Several expectations depend on the order of blocks and versions inside the document, so
 * moving them there can change results here.
 */
#include "bulletin/block_changes.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "bulletin/document_versions.h"
#include "platform/vga/nearest_cp850.h"

#include <stdexcept>

namespace lexorva {
namespace {

using ::testing::ElementsAre;

// An invented provision: article 2 worded three times (1979, 1990, 2027), a
// disposición added in 1990, a chapter out of force from 1981, article 1 never
// changed, and an editorial note that is not wording.
constexpr std::string_view kDocument = R"(<?xml version="1.0" encoding="utf-8"?>
<response><data>
<metadatos><identificador>BOE-A-1979-90001</identificador><rango>Ley</rango>
<fecha_disposicion>19790105</fecha_disposicion><numero_oficial>9/1979</numero_oficial>
<titulo>Ley 9/1979, de prueba</titulo><fecha_publicacion>19790110</fecha_publicacion></metadatos>
<analisis><referencias><posteriores>
<posterior referencia="BOE-A-1990-90077"><relacion codigo="270">SE AÑADE</relacion>
<texto>la disposición adicional primera, por Ley 1/1990.</texto></posterior>
<posterior referencia="BOE-A-1990-90077"><relacion codigo="270">SE MODIFICA</relacion>
<texto>el art. 2, por Ley 1/1990.</texto></posterior>
<posterior referencia="BOE-A-2026-90123"><relacion codigo="270">SE MODIFICA</relacion>
<texto>el art. 2, con efectos de 1 de julio de 2027, por Ley 3/2026.</texto></posterior>
</posteriores></referencias></analisis>
<texto>
<bloque id="ni" tipo="nota_inicial" titulo="Nota inicial">
<version id_norma="BOE-A-1979-90001" fecha_publicacion="19790110" fecha_vigencia="19790130">
<p class="parrafo">Nota que cambia y no es redacción.</p></version>
<version id_norma="BOE-A-1990-90077" fecha_publicacion="19891230" fecha_vigencia="19900101">
<p class="parrafo">Otra nota.</p></version>
</bloque>
<bloque id="a1" tipo="precepto" titulo="Artículo 1">
<version id_norma="BOE-A-1979-90001" fecha_publicacion="19790110" fecha_vigencia="19790130">
<p class="articulo">Artículo 1. Objeto.</p><p class="parrafo">Esta ley regula las pruebas.</p></version>
</bloque>
<bloque id="cii" tipo="precepto" titulo="CAPÍTULO II" fecha_caducidad="19810801">
<version id_norma="BOE-A-1979-90001" fecha_publicacion="19790110" fecha_vigencia="19790130">
<p class="capitulo_num">CAPÍTULO II</p><p class="capitulo_tit">Del régimen suprimido</p></version>
</bloque>
<bloque id="a2" tipo="precepto" titulo="Artículo 2">
<version id_norma="BOE-A-1979-90001" fecha_publicacion="19790110" fecha_vigencia="19790130">
<p class="articulo">Artículo 2. Plazos.</p>
<p class="parrafo">El plazo es de un mes.</p>
<p class="parrafo">Se cuenta por días naturales.</p></version>
<version id_norma="BOE-A-2026-90123" fecha_publicacion="20261230" fecha_vigencia="20270701">
<p class="articulo">Artículo 2. Plazos.</p>
<p class="parrafo">El plazo es de tres meses.</p>
<p class="parrafo">Se cuenta por días hábiles.</p></version>
<version id_norma="BOE-A-1990-90077" fecha_publicacion="19891230" fecha_vigencia="19900101">
<p class="articulo">Artículo 2. Plazos.</p>
<p class="parrafo">El plazo es de dos meses.</p>
<p class="parrafo">Se cuenta por días naturales.</p>
<blockquote class="noDesde20000101"><p class="parrafo">Redacción anterior: un mes.</p></blockquote>
<table><tr><td>Leve</td><td>Un mes</td></tr></table></version>
</bloque>
<bloque id="da1" tipo="precepto" titulo="Disposición adicional primera">
<version id_norma="BOE-A-1990-90077" fecha_publicacion="19891230" fecha_vigencia="19900101">
<p class="articulo">Disposición adicional primera.</p><p class="parrafo">Se añade en 1990.</p></version>
</bloque>
</texto></data></response>
)";

// Byte strings of the engine are code page 850.
std::string Cp850(std::string_view utf8) {
  // The literals in this source are UTF-8, while headings, paragraphs and titles come out of the
  // reader in code page 850, so an expected text with accents has to be converted before it is
  // compared.
  std::string out;
  AppendAsCp850(utf8, out);
  return out;
}

// Gives each test its own freshly read document, and looks blocks up by id so that a test does not
// depend on their position.
class BlockChangesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    document = ReadDocumentVersions(kDocument);
    // A fatal failure in SetUp keeps the test body from running, so the tests can use the document
    // without checking for an error again.
    ASSERT_FALSE(document.error) << *document.error;
  }
  const VersionedBlock& Block(std::string_view id) const {
    for (const VersionedBlock& block : document.blocks) {
      if (block.id == id) return block;
    }
    // Throwing ends the test with the missing id in the message; there is no block whose reference
    // could be returned.
    throw std::out_of_range(std::string(id));
  }
  DocumentVersions document;
};

TEST_F(BlockChangesTest, ReadsEveryVersionOfEveryBlockButTheNotes) {
  std::vector<std::string> ids;
  for (const VersionedBlock& block : document.blocks) ids.push_back(block.id);
  // The block "ni" is missing because it is a nota_inicial; the others keep the document's order.
  EXPECT_THAT(ids, ElementsAre("a1", "cii", "a2", "da1"));
  const VersionedBlock& article = Block("a2");
  EXPECT_EQ(article.heading, Cp850("Artículo 2"));
  ASSERT_EQ(article.versions.size(), 3U);
  // Versions stay as the document lists them, and article 2 lists the one of 2027 before the one
  // of 1990. Index 2 is therefore the wording of 1990, the second by date.
  const WordingVersion& second = article.versions[2];
  EXPECT_EQ(second.norm, "BOE-A-1990-90077");
  EXPECT_EQ(second.published, 19891230);
  EXPECT_EQ(second.inForce, 19900101);
  // The note of the former wording is left out; the table row is one paragraph.
  EXPECT_THAT(second.paragraphs, ElementsAre(Cp850("Artículo 2. Plazos."), "El plazo es de dos meses.",
                                             Cp850("Se cuenta por días naturales."), "Leve | Un mes"));
  EXPECT_EQ(Block("cii").expires, 19810801);
  EXPECT_EQ(document.metadata.identifier, "BOE-A-1979-90001");
  // Changes are grouped by the provision that made them: this one added the disposición and
  // reworded article 2.
  EXPECT_EQ(document.laterChanges.at("BOE-A-1990-90077").size(), 2U);
}

// The days lie on both sides of each change. On 20270701 the right version is the second of three
// in the list, so picking the last one listed that had taken force would give the version of 1990.
TEST_F(BlockChangesTest, TheWordingOnADayIsTheLatestInForceThen) {
  const struct {
    CompactDate day;
    std::string norm;  // empty: none in force
  } cases[] = {
      {19790129, ""},
      {19790130, "BOE-A-1979-90001"},
      {19891231, "BOE-A-1979-90001"},
      {19900101, "BOE-A-1990-90077"},
      {20270630, "BOE-A-1990-90077"},
      {20270701, "BOE-A-2026-90123"},
  };
  for (const auto& c : cases) {
    const WordingVersion* wording = WordingOn(Block("a2"), c.day);
    EXPECT_EQ(wording == nullptr ? "" : wording->norm, c.norm) << c.day;
  }
  EXPECT_NE(WordingOn(Block("cii"), 19810731), nullptr);
  // The expiry day is itself already out of force: the chapter still has a wording on 19810731 and
  // none on 19810801.
  EXPECT_EQ(WordingOn(Block("cii"), 19810801), nullptr);
}

TEST_F(BlockChangesTest, ListsTheChangedAddedAndRepealedBlocksInOrder) {
  // The first day is the one on which the law took force, so its versions are the starting point
  // and not reforms. Article 1 is worded alike on both days and does not appear.
  const std::vector<BlockChange> changes = CompareDays(document, 19790130, 20300101);
  ASSERT_EQ(changes.size(), 3U);

  EXPECT_EQ(changes[0].id, "cii");
  EXPECT_EQ(changes[0].kind, ChangeKind::kRepealed);
  EXPECT_EQ(changes[0].day, 19810801);
  EXPECT_TRUE(changes[0].after.empty());
  EXPECT_FALSE(changes[0].before.empty());

  EXPECT_EQ(changes[1].id, "a2");
  EXPECT_EQ(changes[1].kind, ChangeKind::kChanged);
  // Sorted by day, although the document lists the version of 2027 first. The provision of 1990
  // made two changes; the title is the second of them, since the heading's number 2 appears as a
  // word there and not in the first.
  EXPECT_THAT(changes[1].reforms,
              ElementsAre(Reform{"BOE-A-1990-90077", "SE MODIFICA el art. 2, por Ley 1/1990.", 19900101},
                          Reform{"BOE-A-2026-90123",
                                 "SE MODIFICA el art. 2, con efectos de 1 de julio de 2027, por Ley 3/2026.",
                                 20270701}));
  EXPECT_EQ(changes[1].before[1], "El plazo es de un mes.");
  EXPECT_EQ(changes[1].after[1], "El plazo es de tres meses.");

  EXPECT_EQ(changes[2].id, "da1");
  EXPECT_EQ(changes[2].kind, ChangeKind::kAdded);
  EXPECT_EQ(changes[2].norm, "BOE-A-1990-90077");
  EXPECT_EQ(changes[2].day, 19900101);
  // This heading has no digit, so ReformTitle falls back on the provision's first change, which
  // here is the one about this block.
  EXPECT_EQ(changes[2].reforms[0].title, Cp850("SE AÑADE la disposición adicional primera, por Ley 1/1990."));
  EXPECT_TRUE(changes[2].before.empty());
}

TEST_F(BlockChangesTest, OnlyTheReformsBetweenTheDaysAreNamed) {
  // In 1995 the wording of 1990 is already in force and counts as the earlier one. The disposición
  // is the same on both days and the chapter is out of force on both, so article 2 alone is left.
  const std::vector<BlockChange> changes = CompareDays(document, 19950101, 20300101);
  ASSERT_EQ(changes.size(), 1U);
  EXPECT_EQ(changes[0].id, "a2");
  ASSERT_EQ(changes[0].reforms.size(), 1U);
  EXPECT_EQ(changes[0].reforms[0].norm, "BOE-A-2026-90123");
  EXPECT_EQ(changes[0].before[1], "El plazo es de dos meses.");
}

TEST_F(BlockChangesTest, DaysWithTheSameWordingGiveNoChange) {
  // The widest span that changes nothing: from the day the wording of 1990 took force to the last
  // day before the next one.
  EXPECT_TRUE(CompareDays(document, 19900101, 20270630).empty());
  EXPECT_TRUE(CompareDays(document, 19790130, 19790130).empty());
}

TEST_F(BlockChangesTest, AVersionsListGivesEachDayItsReform) {
  // The provision that first worded the article is not among the later changes, so its title is
  // empty.
  EXPECT_THAT(VersionsOf(Block("a2"), document.laterChanges),
              ElementsAre(VersionEntry{19790130, "BOE-A-1979-90001", ""},
                          VersionEntry{19900101, "BOE-A-1990-90077", "SE MODIFICA el art. 2, por Ley 1/1990."},
                          VersionEntry{20270701, "BOE-A-2026-90123",
                                       "SE MODIFICA el art. 2, con efectos de 1 de julio de 2027, por Ley 3/2026."}));
}

TEST(ReformTitle, PicksTheChangeThatNamesTheBlocksNumberAsAWord) {
  // The change naming 149 comes first on purpose: a plain substring search for 49 would stop at it
  // and return the wrong title.
  const LaterChanges changes = {{"N", {"SE MODIFICA el art. 149, por X.", "SE MODIFICA el art. 49, por X."}}};
  // The literal is split after \xA1 because c is a hex digit and would be read as part of the
  // escape.
  EXPECT_EQ(ReformTitle(changes, "N", "Art\xA1" "culo 49"), "SE MODIFICA el art. 49, por X.");
  // No change names 7, so the first one is returned, whatever article it is about.
  EXPECT_EQ(ReformTitle(changes, "N", "Art\xA1" "culo 7"), "SE MODIFICA el art. 149, por X.");
  EXPECT_EQ(ReformTitle(changes, "M", "Art\xA1" "culo 49"), "");
}

TEST_F(BlockChangesTest, TwoDocumentsComparedOnADay) {
  // The later download: article 1 reworded, the disposición gone, article 3 new.
  std::string later(kDocument);
  // Each call changes the first occurrence in the text as edited so far. If the text is not found,
  // replace gets npos as its position and throws, so an edit to kDocument cannot silently turn
  // this test into a comparison of equal documents.
  const auto replace = [&later](std::string_view from, std::string_view to) {
    later.replace(later.find(from), from.size(), to);
  };
  replace("Esta ley regula las pruebas.", "Esta ley regula todas las pruebas.");
  // Giving the block another id makes two differences at once: da1 exists just in the old document
  // and a3 just in the new one.
  replace("<bloque id=\"da1\"", "<bloque id=\"a3\"");
  replace("Se añade en 1990.", "Nuevo.");
  const DocumentVersions after = ReadDocumentVersions(later);
  ASSERT_FALSE(after.error);
  // On this day the chapter is out of force in both documents and article 2 reads the same in
  // both, so neither is listed.
  const std::vector<BlockChange> changes = CompareDocuments(document, after, 20000101);
  ASSERT_EQ(changes.size(), 3U);
  EXPECT_EQ(changes[0].id, "a1");
  EXPECT_EQ(changes[0].kind, ChangeKind::kChanged);
  EXPECT_TRUE(changes[0].reforms.empty());  // the same version, corrected
  EXPECT_EQ(changes[1].id, "a3");
  EXPECT_EQ(changes[1].kind, ChangeKind::kAdded);
  // Gone blocks come after those of the new document, although da1 had the same place in the old
  // one that a3 has now.
  EXPECT_EQ(changes[2].id, "da1");
  EXPECT_EQ(changes[2].kind, ChangeKind::kGone);
}

TEST(DocumentVersions, AWrongDocumentSaysWhy) {
  // One input for each kind of refusal: a date that is too short, elements left open, and a
  // DOCTYPE, which is refused even though the XML is well formed. Just a fragment of each message
  // is compared.
  const struct {
    std::string_view xml;
    std::string_view says;
  } cases[] = {
      {"<texto><bloque id=\"a\"><version fecha_vigencia=\"1979\"><p>x</p></version></bloque></texto>",
       "sin fecha_vigencia"},
      {"<texto><bloque>", "XML no v"},
      {"<!DOCTYPE x><texto/>", "DOCTYPE"},
  };
  for (const auto& c : cases) {
    const DocumentVersions document = ReadDocumentVersions(c.xml);
    // Fatal, since the next line dereferences the error.
    ASSERT_TRUE(document.error) << c.xml;
    EXPECT_NE(document.error->find(c.says), std::string::npos) << *document.error;
  }
}

TEST(DocumentVersions, OnlyTheBlocksAskedForAreRead) {
  const struct {
    // Called with the id and the heading. The heading has already been converted to code page 850,
    // which is why the first case compares it with \xA1.
    DocumentVersionsReader::BlockFilter wanted;
    std::vector<std::string> ids;
  } cases[] = {
      {[](std::string_view, std::string_view heading) { return heading == "Art\xA1" "culo 2"; }, {"a2"}},
      {[](std::string_view id, std::string_view) { return id == "da1" || id == "cii"; }, {"cii", "da1"}},
      {[](std::string_view, std::string_view) { return false; }, {}},
  };
  for (const auto& c : cases) {
    const DocumentVersions document = ReadDocumentVersions(kDocument, c.wanted);
    ASSERT_FALSE(document.error);
    std::vector<std::string> ids;
    for (const VersionedBlock& block : document.blocks) ids.push_back(block.id);
    // The ids follow the document's order and not the order in which the filter names them. A
    // filter that wants nothing gives an empty list and no error.
    EXPECT_EQ(ids, c.ids);
    EXPECT_EQ(document.laterChanges.size(), 2U) << "the analysis is read whatever the blocks asked for";
  }
  const DocumentVersions one = ReadDocumentVersions(kDocument, [](std::string_view id, std::string_view) {
    return id == "a2";
  });
  ASSERT_EQ(one.blocks.size(), 1U);
  // The filter chooses whole blocks: one that is wanted keeps its three versions, so its history
  // can be built from a partial reading.
  EXPECT_EQ(one.blocks[0].versions.size(), 3U);
  EXPECT_EQ(VersionsOf(one.blocks[0], one.laterChanges).size(), 3U);
}

TEST(DocumentVersions, StreamedInSmallPiecesGivesTheSameBlocks) {
  std::vector<std::string> headings;
  // The reader hands each block to this function instead of collecting them, while the later
  // changes stay in the reader.
  DocumentVersionsReader reader([&headings](VersionedBlock block) { headings.push_back(block.heading); });
  // Seven bytes are shorter than most tags and attributes here, so the pieces cut through them and
  // the reader has to carry its state from one call to the next. The second argument marks the
  // last piece; substr shortens that one to what is left.
  for (std::size_t at = 0; at < kDocument.size(); at += 7) {
    ASSERT_TRUE(reader.Feed(kDocument.substr(at, 7), at + 7 >= kDocument.size()));
  }
  // The same four blocks as when the document is read in one go, with the note left out again.
  EXPECT_EQ(headings.size(), 4U);
  EXPECT_EQ(reader.laterChanges().size(), 2U);
}

}  // namespace
}  // namespace lexorva
