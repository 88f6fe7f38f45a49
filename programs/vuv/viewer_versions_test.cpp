// V: the versions of the part at the top of the page, from the document the
// text was imported from, and the wording before and after one change.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "platform/system/files.h"
#include "platform/vga/cp850.h"
#include "programs/vuv/cached_versions.h"
#include "programs/vuv/testing/versioned_document.h"
#include "programs/vuv/viewer.h"
#include "tests/support/golden_screen.h"
#include "tests/support/key_storm.h"
#include "tests/support/screen_dump.h"

namespace lexorva {
namespace {

using testing::DumpScreen;
using testing::InventedBlock;
using testing::RowText;
using testing::RowsText;
using testing::ScreenFixture;

constexpr char kIdentifier[] = "BOE-A-1978-90001";
constexpr char kCache[] = "/cache";
const std::string kDocumentPath = std::string(kCache) + "/" + kIdentifier + ".xml";

// Article 1 in three wordings, articles 2 to 12 in one (12 out of force
// since 2011), an additional disposition in two.
std::vector<InventedBlock> Blocks() {
  std::vector<InventedBlock> blocks = {
      {"a1", "Artículo 1", {{kIdentifier, "19781229", {"Artículo 1. Objeto.", "Los extranjeros gozarán en España de las libertades públicas que garantiza el presente Título."}},
                             {"BOE-A-1992-90020", "19920828", {"Artículo 1. Objeto.", "Los extranjeros gozarán en España de las libertades públicas que garantiza el presente Título, en los términos que establezcan los tratados y la ley."}},
                             {"BOE-A-2011-90030", "20110927", {"Artículo 1. Objeto.", "Los extranjeros gozarán en España de los derechos y libertades que garantiza el presente Título, en los términos que establezcan los tratados y la ley.", "Un apartado nuevo."}}}},
      {"a2", "Artículo 2", {{kIdentifier, "19781229", {"Artículo 2. Plazos.", "Los plazos se cuentan por días hábiles."}}}},
      {"a3", "Artículo 3", {{kIdentifier, "19781229", {"Artículo 3. Lugar.", "Los escritos se presentan en el registro.", "También en las oficinas de correos.", "Y en las representaciones diplomáticas."}}}},
      {"a4", "Artículo 4", {{kIdentifier, "19781229", {"Artículo 4. Lengua.", "Los escritos se presentan en castellano.", "O en la lengua cooficial del lugar."}}}},
      {"da1", "Disposición adicional primera", {{kIdentifier, "19781229", {"Disposición adicional primera.", "Se amparan los derechos históricos."}},
                                                 {"BOE-A-2011-90030", "20110927", {"Disposición adicional primera.", "Se amparan y respetan los derechos históricos."}}}},
  };
  // More than a page beyond article 2, so that the page can move there.
  for (int n = 5; n <= 12; ++n) {
    const std::string number = std::to_string(n);
    blocks.insert(blocks.end() - 1, {"a" + number, "Artículo " + number, {{kIdentifier, "19781229", {"Artículo " + number + ".", "Prosa inventada."}}}});
  }
  blocks[blocks.size() - 2].expires = "20111231";  // article 12 is out of force since
  return blocks;
}

std::vector<KeyCode> Typed(std::string_view text) { return {text.begin(), text.end()}; }

// Screen cells in a UTF-8 text: its characters.
int Cells(std::string_view utf8) {
  int cells = 0;
  for (const char byte : utf8) cells += (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
  return cells;
}

std::vector<KeyCode> operator+(std::vector<KeyCode> keys, const std::vector<KeyCode>& more) {
  keys.insert(keys.end(), more.begin(), more.end());
  return keys;
}

const std::string kTitle = Utf8ToCp850("27/12/78  Ley inventada de las versiones  LEY  9/78").bytes;

// The viewer on the imported text after `keys` (ESC added), every frame kept.
struct VersionsRun {
  explicit VersionsRun(const std::vector<KeyCode>& keys, std::string text = testing::InventedText(kIdentifier, Blocks()),
                       bool cached = true)
      : document(std::move(text)) {
    if (cached) files.files[kDocumentPath] = testing::InventedDocument(kIdentifier, Blocks());
    keyboard.keys.assign(keys.begin(), keys.end());
    keyboard.keys.push_back(kKeyEscape);
    CachedVersions versions(files, std::filesystem::path(kCache));
    ViewText(f.screen, keyboard, document, "3.9", {kTitle, {}, false, {}, nullptr, false, &versions});
  }
  std::string Row(int row) const { return Trimmed(RowText(f.buffer, row)); }
  static std::string Trimmed(std::string row) { return row.substr(0, row.find_last_not_of(' ') + 1); }

  MemoryFiles files;
  ScreenFixture f;
  ScriptedKeyboard keyboard;
  TextDocument document;
};

// Down to article 1's heading, to article 2's and to the disposition's.
const std::vector<KeyCode> kToArticle1 = Typed("a1\r");
const std::vector<KeyCode> kToArticle2 = Typed("a2\r");

TEST(ViewerVersionsTest, VListsEachDayThePartChangedWithItsReformOnTheVersionInForce) {
  const VersionsRun run(kToArticle1 + std::vector<KeyCode>{'v', kNothingTyped, kKeyEscape});
  const VideoBuffer& list = run.f.display.frames.back();
  testing::ExpectGoldenScreen(list, "viewer.versions_list");
  EXPECT_TRUE(RowText(list, 1).starts_with(" LEXORVA 98 │ Art. 1: versiones │ 27/12/78")) << RowText(list, 1);
  EXPECT_EQ(VersionsRun::Trimmed(RowText(list, 2)), "  29/12/1978  redacción original");
  EXPECT_EQ(VersionsRun::Trimmed(RowText(list, 3)), "  28/08/1992  BOE-A-1992-90020  SE MODIFICA el art. 1, por Ley 1/1992.");
  EXPECT_EQ(VersionsRun::Trimmed(RowText(list, 4)), "  27/09/2011  BOE-A-2011-90030  SE MODIFICA el art. 1, por Ley 2/2011.");
  EXPECT_EQ(list.Attribute(4, 3), 0x70) << "today's wording is the one chosen first";
  EXPECT_EQ(VersionsRun::Trimmed(RowText(list, 25)),
            " ↑↓ Re/Av Pág Inicio Fin  ENTER-cambio │ B-buscar │ S-siguiente │ ESC-volver");
  EXPECT_EQ(list.Attribute(3, 3), 0x1F);
  EXPECT_EQ(run.Row(2), "Artículo 1. Objeto.") << "ESC comes back to the text where it was";
}

TEST(ViewerVersionsTest, EnterShowsTheWordingBeforeAndAfterTheChangeMarked) {
  const VersionsRun run(kToArticle1 + std::vector<KeyCode>{'V', kKeyUp, kKeyEnter, kNothingTyped, kKeyEscape});
  const VideoBuffer& change = run.f.display.frames.back();
  testing::ExpectGoldenScreen(change, "viewer.versions_change");
  const std::vector<std::string> rows = RowsText(change, 2, 24);
  EXPECT_EQ(VersionsRun::Trimmed(rows[0]), "Artículo 1");
  EXPECT_TRUE(VersionsRun::Trimmed(RowText(change, 25)).ends_with("│ ESC-volver")) << "ESC goes back to the text";
  EXPECT_EQ(VersionsRun::Trimmed(rows[2]), "Redacción en vigor el 28/08/1992, dada por BOE-A-1992-90020");
  EXPECT_EQ(VersionsRun::Trimmed(rows[3]), "  SE MODIFICA el art. 1, por Ley 1/1992.");
  EXPECT_EQ(VersionsRun::Trimmed(rows[4]), "Frente a la redacción en vigor desde el 29/12/1978 (BOE-A-1978-90001)");
  EXPECT_EQ(VersionsRun::Trimmed(rows[6]), "Artículo 1. Objeto.");
  // The wording follows: unchanged words plain, the changed ones marked.
  const auto wording = std::find_if(rows.begin(), rows.end(),
                                    [](const std::string& row) { return row.starts_with("Los extranjeros gozarán"); });
  ASSERT_NE(wording, rows.end()) << DumpScreen(change);
  const int first = static_cast<int>(wording - rows.begin()) + 2;
  // A mark that reaches a line's end is closed there and opened again on the next line.
  const std::string ended = VersionsRun::Trimmed(RowText(change, first + 1)) + "|" + RowText(change, first + 2);
  EXPECT_NE(ended.find("+}|{+"), std::string::npos) << ended;
  const auto cell = [&](int row, std::string_view text) {
    const std::string shown = RowText(change, row);
    const std::size_t at = shown.find(text);
    return at == std::string::npos ? 0 : change.Attribute(row, Cells(shown.substr(0, at)) + 1);
  };
  EXPECT_EQ(cell(first, "Los"), 0x1F) << DumpScreen(change);
  EXPECT_EQ(cell(first + 1, "[-"), 0x4F) << "the removed words on red\n" << DumpScreen(change);
  EXPECT_EQ(cell(first + 1, "{+"), 0x2F) << "the added words on green\n" << DumpScreen(change);
  EXPECT_EQ(cell(first + 2, "{+"), 0x2F);
  EXPECT_EQ(run.Row(2), "Artículo 1. Objeto.") << "ESC comes back to the text where it was";
}

TEST(ViewerVersionsTest, TheChangeShowsRemovedAndAddedWordsAndTheOriginalIsPlain) {
  const VersionsRun latest(kToArticle1 + std::vector<KeyCode>{'v', kKeyEnter, kNothingTyped, kKeyEscape});
  const std::string shown = [&] {
    std::string all;
    for (const std::string& row : RowsText(latest.f.display.frames.back(), 2, 24)) all += VersionsRun::Trimmed(row) + "\n";
    return all;
  }();
  EXPECT_NE(shown.find("[-las"), std::string::npos) << shown;
  EXPECT_NE(shown.find("{+los"), std::string::npos) << shown;
  EXPECT_NE(shown.find("\n{+Un apartado nuevo.+}\n"), std::string::npos) << "a paragraph added is one of its own\n" << shown;

  const VersionsRun original(kToArticle1 + std::vector<KeyCode>{'v', kKeyHome, kKeyEnter, kNothingTyped, kKeyEscape});
  const VideoBuffer& plain = original.f.display.frames.back();
  EXPECT_EQ(VersionsRun::Trimmed(RowText(plain, 4)), "Redacción original, en vigor el 29/12/1978");
  EXPECT_EQ(testing::CellsNotIn(plain, 2, 1, 24, 80, 0x1F), "") << "nothing is marked";
}

// Backspace in the change comes back to the list on the same version; ESC
// in the list or in the change comes back to the text where it was.
TEST(ViewerVersionsTest, BackspaceGoesBackToTheListAndEscToTheText) {
  const VersionsRun back(kToArticle1 + std::vector<KeyCode>{'v', kKeyUp, kKeyEnter, kKeyBackspace, kNothingTyped, kKeyEscape});
  const VideoBuffer& list = back.f.display.frames.back();
  EXPECT_TRUE(RowText(list, 1).starts_with(" LEXORVA 98 │ Art. 1: versiones")) << RowText(list, 1);
  EXPECT_EQ(list.Attribute(3, 3), 0x70) << "the version shown is chosen";

  const struct {
    std::vector<KeyCode> keys;
  } cases[] = {
      {{'v', kKeyEscape}},
      {{'v', kKeyEnter, kKeyEscape}},
      {{'v', kKeyEnter, kKeyDown, kKeyDown, kKeyEscape}},
      {{'v', kKeyEnter, kKeyBackspace, kKeyEscape}},
  };
  for (const auto& c : cases) {
    const VersionsRun run(kToArticle2 + std::vector<KeyCode>{kKeyDown, kKeyDown} + c.keys);
    EXPECT_EQ(run.Row(2), "Los plazos se cuentan por días hábiles.") << DumpScreen(run.f.buffer);
    EXPECT_TRUE(run.keyboard.keys.empty()) << "the last ESC left the viewer";
  }
}

TEST(ViewerVersionsTest, APartUnderItsGroupFindsItsBlockByItsNumber) {
  const VersionsRun run(Typed("ada 1\rv") + std::vector<KeyCode>{kNothingTyped, kKeyEscape});
  const VideoBuffer& list = run.f.display.frames.back();
  EXPECT_TRUE(RowText(list, 1).starts_with(" LEXORVA 98 │ Disp. adic. 1.ª: versiones")) << RowText(list, 1);
  EXPECT_EQ(VersionsRun::Trimmed(RowText(list, 2)), "  29/12/1978  redacción original");
  EXPECT_TRUE(RowText(list, 3).starts_with("  27/09/2011  BOE-A-2011-90030  SE MODIFICA ")) << RowText(list, 3);
  EXPECT_EQ(VersionsRun::Trimmed(RowText(list, 4)), "") << "two versions, not article 1's three";
}

// Chapters are numbered anew in each title: the second "CAPÍTULO I" of the
// text is the second of the document.
TEST(ViewerVersionsTest, ARepeatedHeadingIsTheBlockOfTheSameRank) {
  std::vector<InventedBlock> blocks = {
      {"c1", "CAPÍTULO I", {{kIdentifier, "19781229", {"CAPÍTULO I", "De lo primero"}}}},
      {"a1", "Artículo 1", {{kIdentifier, "19781229", {"Artículo 1.", "Prosa."}}}},
      {"c2", "CAPÍTULO I", {{kIdentifier, "19781229", {"CAPÍTULO I", "De lo segundo"}},
                            {"BOE-A-2000-90050", "20000101", {"CAPÍTULO I", "De lo segundo, reformado"}}}},
  };
  for (int n = 2; n <= 30; ++n) {
    blocks.push_back({"a" + std::to_string(n), "Artículo " + std::to_string(n), {{kIdentifier, "19781229", {"Artículo " + std::to_string(n) + ".", "Prosa."}}}});
  }
  ScreenFixture f;
  MemoryFiles files;
  files.files[kDocumentPath] = testing::InventedDocument(kIdentifier, blocks);
  const TextDocument document(testing::InventedText(kIdentifier, blocks));
  ScriptedKeyboard keyboard;
  keyboard.keys.assign(13, kKeyDown);  // the title, the head and the first chapter and article above
  keyboard.keys.insert(keyboard.keys.end(), {'v', kNothingTyped, kKeyEscape, kKeyEscape});
  CachedVersions versions(files, std::filesystem::path(kCache));
  ViewText(f.screen, keyboard, document, "3.9", {kTitle, {}, false, {}, nullptr, false, &versions});
  const VideoBuffer& list = f.display.frames.back();
  EXPECT_TRUE(RowText(list, 1).starts_with(" LEXORVA 98 │ Capítulo I: versiones")) << DumpScreen(list);
  EXPECT_TRUE(RowText(list, 3).starts_with("  01/01/2000  BOE-A-2000-90050")) << DumpScreen(list);
}

// A block gone out of force ends its list: ENTER shows its last wording removed.
TEST(ViewerVersionsTest, ABlockOutOfForceEndsItsListWithTheDay) {
  const VersionsRun run(Typed("a12\rv") + std::vector<KeyCode>{kNothingTyped, kKeyEnter, kNothingTyped, kKeyEscape});
  const auto& frames = run.f.display.frames;
  ASSERT_GE(frames.size(), 2u);
  const VideoBuffer& list = frames[frames.size() - 2];
  EXPECT_EQ(VersionsRun::Trimmed(RowText(list, 2)), "  29/12/1978  redacción original");
  EXPECT_EQ(VersionsRun::Trimmed(RowText(list, 3)), "  31/12/2011  sin vigor");
  EXPECT_EQ(list.Attribute(3, 3), 0x70) << "today the block is out of force";
  const VideoBuffer& change = frames.back();
  EXPECT_EQ(VersionsRun::Trimmed(RowText(change, 4)), "Sin vigor desde el 31/12/2011");
  EXPECT_EQ(VersionsRun::Trimmed(RowText(change, 7)), "[-Artículo 12.-]") << DumpScreen(change);
  EXPECT_EQ(VersionsRun::Trimmed(RowText(change, 9)), "[-Prosa inventada.-]");
  EXPECT_EQ(change.Attribute(9, 1), 0x4F) << "on red";
}

// Without versions the bottom row says why, and nothing else on the screen changes.
TEST(ViewerVersionsTest, WithoutVersionsTheBottomRowSaysWhy) {
  const std::string imported = testing::InventedText(kIdentifier, Blocks());
  std::string own = imported;
  own.replace(own.find(kIdentifier), std::string(kIdentifier).size(), "Texto escrito a mano");
  std::string unknown = imported + "Art\xA1" "culo 99. Otro.\r\n\r\nNo est\xA0 en el documento.\r\n";
  const struct {
    std::string text;
    bool cached;
    std::vector<KeyCode> keys;
    const char* message;
  } cases[] = {
      {own, true, kToArticle1, "sin versiones: este texto no procede de un documento descargado"},
      {imported, false, kToArticle1, "sin versiones: este texto no procede de un documento descargado"},
      {imported, true, {}, "sin versiones: lo alto de la página no está en ninguna parte con título"},
      {unknown, true, Typed("a99\r"), "sin versiones: Art. 99 no está en el documento BOE-A-1978-90001"},
  };
  for (const auto& c : cases) {
    const VersionsRun run(c.keys + std::vector<KeyCode>{kNothingTyped, 'v', kNothingTyped}, c.text, c.cached);
    const auto& frames = run.f.display.frames;
    ASSERT_GE(frames.size(), 2u);
    const VideoBuffer& before = frames[frames.size() - 2];
    const VideoBuffer& after = frames.back();
    EXPECT_EQ(VersionsRun::Trimmed(RowText(after, 25)), std::string(" ") + c.message);
    EXPECT_EQ(after.Attribute(25, 2), 0x4F);
    EXPECT_EQ(RowsText(after, 1, 24), RowsText(before, 1, 24));
  }
}

TEST(ViewerVersionsTest, ViewTextWithoutADocumentSourceSaysSoToo) {
  ScreenFixture f;
  ScriptedKeyboard keyboard{'v', kNothingTyped, kKeyEscape};
  const TextDocument document(testing::InventedText(kIdentifier, Blocks()));
  ViewText(f.screen, keyboard, document, "3.9");
  EXPECT_EQ(VersionsRun::Trimmed(RowText(f.buffer, 25)), " sin versiones: este texto no procede de un documento descargado");
}

// A document cut short, one that never ends, one that cannot be read: the
// bottom row says so, and the viewer goes on.
TEST(ViewerVersionsTest, ABrokenDocumentIsSaidSo) {
  const struct {
    const char* what;
    void (*breakIt)(MemoryFiles&);
  } cases[] = {
      {"cut short", [](MemoryFiles& f) { f.files[kDocumentPath] = "<response><data><texto><bloque"; }},
      {"endless", [](MemoryFiles& f) { f.endless.insert(kDocumentPath); }},
      {"unreadable", [](MemoryFiles& f) {
         f.readBlock = 16;
         f.failingReads.insert(kDocumentPath);
       }},
  };
  for (const auto& c : cases) {
    VersionsRun broken({}, testing::InventedText(kIdentifier, Blocks()));
    c.breakIt(broken.files);
    broken.keyboard.keys = {'a', '1', kKeyEnter, 'v', kNothingTyped, kKeyDown, kKeyEscape};
    CachedVersions versions(broken.files, std::filesystem::path(kCache));
    ViewText(broken.f.screen, broken.keyboard, broken.document, "3.9", {kTitle, {}, false, {}, nullptr, false, &versions});
    const std::string message = VersionsRun::Trimmed(RowText(broken.f.display.frames.back(), 25));
    EXPECT_TRUE(message.starts_with(" sin versiones: el documento BOE-A-1978-90001 de la caché no se lee")) << c.what << ": " << message;
    EXPECT_EQ(message.find("├"), std::string::npos) << c.what << ": the reader's UTF-8 shown byte by byte: " << message;
    EXPECT_EQ(broken.Row(2), "") << c.what << ": Down still moves the text";
  }
}

// Keys at random between V, ENTER, Backspace and ESC never lose the viewer:
// enough ESCs always leave it, whatever list or change they find it in.
TEST(ViewerVersionsTest, AKeyStormThroughTheVersionsEndsWithTheViewer) {
  const std::vector<KeyCode> kAround = {'v', 'V', kKeyEnter, kKeyBackspace, kKeyEscape, kKeyDown, kKeyUp, kKeyPageDown};
  for (unsigned seed = 1; seed <= 20; ++seed) {
    std::vector<KeyCode> keys = Typed("a1\r");
    std::mt19937 random(seed);
    for (const KeyCode key : testing::KeyStorm(seed, 60)) {
      keys.push_back(key);
      if (random() % 3 == 0) keys.push_back(kAround[random() % kAround.size()]);
    }
    keys.insert(keys.end(), 40, kKeyEscape);
    VersionsRun run(keys);
    EXPECT_FALSE(run.keyboard.keys.empty()) << "seed " << seed << ": ESCs left over once the viewer was left";
  }
}

}  // namespace
}  // namespace lexorva
