#include "programs/vuv/viewer.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <deque>
#include <filesystem>

#include "tests/support/golden_screen.h"
#include "tests/support/temp_folder.h"
#include "tests/support/key_storm.h"
#include "tests/support/screen_dump.h"

namespace lexorva {
namespace {

using testing::DumpScreen;
using testing::Joined;
using testing::RowAttributes;
using testing::RowText;
using testing::ScreenFixture;
using testing::TempFolder;
using testing::operator+;

// Lines "linea 1" .. "linea n", with `extra` put in place of some of them.
std::string Lines(int n, const std::vector<std::pair<int, std::string>>& extra = {}) {
  std::string bytes;
  for (int i = 1; i <= n; ++i) {
    std::string line = "linea " + std::to_string(i);
    for (const auto& [number, text] : extra) {
      if (number == i) line = text;
    }
    bytes += line + "\r\n";
  }
  return bytes;
}

std::size_t Utf8Length(const std::string& text) {
  std::size_t length = 0;
  for (const char byte : text) length += (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
  return length;
}

std::vector<KeyCode> Typed(std::string_view text) { return {text.begin(), text.end()}; }

// The viewer on `bytes` after `keys`; the keys left over stay in `keyboard`.
struct ViewRun {
  ViewRun(const std::string& bytes, const std::vector<KeyCode>& keys) : document(bytes) {
    keyboard.keys.assign(keys.begin(), keys.end());
    ViewText(f.screen, keyboard, document, "1.1");
  }
  std::string FirstRow() const { return RowText(f.buffer, 2, 1, 20); }
  std::string Status() const { return RowText(f.buffer, 1, 40, 80); }

  ScreenFixture f;
  ScriptedKeyboard keyboard;
  TextDocument document;
};

TEST(ViewerTest, CursorAndPageKeysMoveThroughTheText) {
  const struct {
    std::vector<KeyCode> keys;
    const char* firstRow;
  } cases[] = {
      {{}, "linea 1"},
      {{kKeyDown, kKeyDown}, "linea 3"},
      {{kKeyUp}, "linea 1"},
      {{kKeyPageDown}, "linea 24"},
      {{kKeyPageDown, kKeyPageDown, kKeyPageDown, kKeyPageDown, kKeyPageDown}, "linea 78"},
      {{kKeyEnd}, "linea 78"},
      {{kKeyEnd, kKeyDown}, "linea 78"},
      {{kKeyEnd, kKeyPageUp}, "linea 55"},
      {{kKeyEnd, kKeyHome}, "linea 1"},
      {{kKeyPageDown, kKeyUp}, "linea 23"},
  };
  for (const auto& c : cases) {
    ViewRun run(Lines(100), c.keys + std::vector<KeyCode>{kKeyEscape});
    EXPECT_EQ(run.FirstRow().substr(0, run.FirstRow().find_last_not_of(' ') + 1), c.firstRow)
        << DumpScreen(run.f.buffer);
    EXPECT_TRUE(run.keyboard.keys.empty());
  }
}

TEST(ViewerTest, EndShowsTheLastPageWithItsPosition) {
  ViewRun run(Lines(100), {kKeyEnd, kKeyEscape});
  EXPECT_EQ(run.Status(), "               líneas 78-100 de 100 100% ");
  EXPECT_EQ(RowText(run.f.buffer, 24, 1, 10), "linea 100 ");
}

TEST(ViewerTest, EscOrQLeavesAndTheRestOfTheKeysStayTyped) {
  for (const KeyCode leave : {kKeyEscape, KeyCode{'q'}, KeyCode{'Q'}}) {
    ViewRun run(Lines(100), {kKeyDown, leave, kKeyDown});
    EXPECT_EQ(run.FirstRow().substr(0, 7), "linea 2");
    EXPECT_EQ(run.keyboard.keys.size(), 1u) << leave;
  }
}

TEST(ViewerTest, SearchBringsTheMatchingLineToTheTopAndHighlightsIt) {
  const std::string text = Lines(100, {{40, "el r\x82gimen de ayer"}, {60, "y el REGIMEN de hoy"}, {95, "regimen final"}});
  const struct {
    std::vector<KeyCode> keys;
    const char* firstRow;
    int matchRow;
    int matchColumn;
  } cases[] = {
      {Typed("bregimen\r"), "el régimen de ayer  ", 2, 4},
      {Typed("b") + std::vector<KeyCode>{kKeyEnter}, "linea 1             ", 0, 0},  // nothing typed, nothing looked for
      {Typed("bregimen\rs"), "y el REGIMEN de hoy ", 2, 6},
      {Typed("bREG\rS"), "y el REGIMEN de hoy ", 2, 6},
      {Typed("bregimen\rn"), "y el REGIMEN de hoy ", 2, 6},
      {Typed("bregimen\rss"), "linea 78            ", 95 - 78 + 2, 1},  // on the last page
      {Typed("/gimen\r"), "el régimen de ayer  ", 2, 6},
      {std::vector<KeyCode>{kKeyPageDown, kKeyPageDown} + Typed("bregimen\r"), "y el REGIMEN de hoy ", 2, 6},
  };
  for (const auto& c : cases) {
    ViewRun run(text, c.keys + std::vector<KeyCode>{kKeyEscape});
    EXPECT_EQ(run.FirstRow(), c.firstRow) << DumpScreen(run.f.buffer);
    if (c.matchRow > 0) {
      EXPECT_EQ(run.f.buffer.Attribute(c.matchRow, c.matchColumn), 0x70) << DumpScreen(run.f.buffer);
      if (c.matchColumn > 1) {
        EXPECT_EQ(run.f.buffer.Attribute(c.matchRow, c.matchColumn - 1), 0x1F);
      }
    }
    EXPECT_TRUE(run.keyboard.keys.empty());
  }
}

TEST(ViewerTest, NoMatchLeavesThePageAndSaysSoUntilTheNextKey) {
  const std::string text = Lines(100, {{40, "el r\x82gimen"}});
  ViewRun notFound(text, Typed("bregimen\rs") + std::vector<KeyCode>{kKeyEscape});
  EXPECT_TRUE(notFound.FirstRow().starts_with("el régimen")) << notFound.FirstRow();
  EXPECT_EQ(RowText(notFound.f.buffer, 25, 1, 31), " Texto no encontrado: regimen  ");
  EXPECT_EQ(notFound.f.buffer.Attribute(25, 2), 0x4F);

  ViewRun noteGone(text, Typed("bzzz\r") + std::vector<KeyCode>{kKeyDown, kKeyEscape});
  EXPECT_EQ(noteGone.FirstRow().substr(0, 7), "linea 2");
  EXPECT_EQ(RowText(noteGone.f.buffer, 25, 1, 10), " ↑↓ Re/Av ");
}

TEST(ViewerTest, EscInThePromptGivesUpTheSearch) {
  // S without a text asks for one: the second ESC ends that prompt, the third leaves.
  ViewRun run(Lines(100, {{50, "buscado"}}), Typed("bbuscado") + std::vector<KeyCode>{kKeyEscape, 's', kKeyEscape,
                                                                                       kKeyEscape});
  EXPECT_EQ(run.FirstRow().substr(0, 7), "linea 1");
  EXPECT_TRUE(run.keyboard.keys.empty());
  EXPECT_FALSE(run.f.buffer.cursor.visible) << "the field's cursor is gone";
}

TEST(ViewerTest, LeftAndRightScrollOnlyAsFarAsTheWidestLineShown) {
  std::string wide;
  for (int i = 0; i < 12; ++i) wide += Joined({"<", std::to_string(i), i < 10 ? "--------" : "-------"});
  // 120 columns on line 2; the lines of the next page are short.
  const std::string text = Lines(40, {{2, wide}});
  const struct {
    std::vector<KeyCode> keys;
    std::size_t left;
  } cases[] = {
      {{kKeyRight}, 10},
      {{kKeyRight, kKeyRight, kKeyRight, kKeyRight, kKeyRight}, 40},
      {{kKeyRight, kKeyRight, kKeyLeft}, 10},
      {{kKeyLeft}, 0},
      {{kKeyRight, kKeyHome}, 0},
      {{kKeyPageDown, kKeyRight}, 0},
  };
  for (const auto& c : cases) {
    ViewRun run(text, c.keys + std::vector<KeyCode>{kKeyEscape});
    if (c.left == 0) {
      EXPECT_EQ(run.Status().find("col."), std::string::npos) << run.Status();
    } else {
      EXPECT_NE(run.Status().find("col. " + std::to_string(c.left + 1) + " "), std::string::npos) << run.Status();
    }
  }
}

TEST(ViewerTest, AMatchBeyondTheScreenWidthIsScrolledIntoView) {
  const std::string text = Lines(10, {{3, std::string(120, '.') + "clave"}});
  ViewRun run(text, Typed("bclave\r") + std::vector<KeyCode>{kKeyEscape});
  EXPECT_NE(run.Status().find("col. 111 "), std::string::npos) << run.Status();
  EXPECT_EQ(RowText(run.f.buffer, 4, 1, 15), "..........clave") << "a short text stays on its one page";
  EXPECT_EQ(RowAttributes(run.f.buffer, 4, 10, 12), "1F 70 70");
}

TEST(ViewerTest, KeysTypedAheadAreHandledBeforeAnyFrameIsShown) {
  std::vector<KeyCode> keys(50, kKeyPageDown);
  keys.push_back(kKeyEscape);
  ViewRun run(Lines(2000), keys);
  EXPECT_EQ(run.f.display.frames.size(), 0u) << "a held key builds no backlog of frames";
  EXPECT_EQ(run.FirstRow().substr(0, 10), "linea 1151");
}

// The window changes size when the script says kKeyResized: to the next of
// `sizes`. A look that finds no key (kNothingTyped) shows a frame.
class ResizingKeyboard final : public Keyboard {
 public:
  ResizingKeyboard(RecordingDisplay& display, std::vector<KeyCode> keys, std::vector<WindowSize> sizes)
      : display_(display), sizes_(sizes.begin(), sizes.end()) {
    keys_.keys.assign(keys.begin(), keys.end());
  }
  std::optional<KeyCode> Poll() override {
    const auto key = keys_.Poll();
    if (key == kKeyResized) {
      display_.window = sizes_.front();
      sizes_.pop_front();
    }
    return key;
  }
  void AwaitInput(unsigned milliseconds) override { keys_.AwaitInput(milliseconds); }
  void ReportResizes(bool on) override { reporting = on; }
  bool reporting = false;

 private:
  RecordingDisplay& display_;
  ScriptedKeyboard keys_;
  std::deque<WindowSize> sizes_;
};

TEST(ViewerTest, TheWindowIsThePageAndAResizeKeepsTheFirstLine) {
  ScreenFixture f;
  f.display.window = {40, 120};
  const TextDocument document(Lines(100));
  const std::vector<KeyCode> keys = {kNothingTyped, kKeyPageDown, kKeyResized, kNothingTyped, kKeyEnd,
                                     kKeyResized,   kNothingTyped, kKeyDown,    kNothingTyped, kKeyPageUp,
                                     kKeyResized,   kNothingTyped, kKeyEscape};
  ResizingKeyboard keyboard(f.display, keys, {{25, 80}, {40, 120}, {20, 60}});
  ViewText(f.screen, keyboard, document, "1.1");
  EXPECT_FALSE(keyboard.reporting) << "resizes are reported only while the text is shown";
  const struct {
    int rows;
    int columns;
    const char* firstRow;
    const char* position;
  } frames[] = {
      {40, 120, "linea 1 ", "líneas 1-38 de 100  38% "},
      {25, 80, "linea 39", "líneas 39-61 de 100  61% "},  // PgDn in 120 x 40, then shrunk
      {40, 120, "linea 78", "líneas 78-100 de 100 100% "},  // End in 80 x 25, then grown: still line 78
      {40, 120, "linea 78", "líneas 78-100 de 100 100% "},  // and Down does not move it back
      {25, 80, "linea 40", "líneas 40-62 de 100  62% "},    // too small: the 80 x 25 page, under the notice
  };
  ASSERT_EQ(f.display.frames.size(), std::size(frames)) << DumpScreen(f.buffer);
  for (std::size_t i = 0; i < std::size(frames); ++i) {
    const VideoBuffer& frame = f.display.frames[i];
    const auto& expected = frames[i];
    EXPECT_EQ(frame.Rows(), expected.rows) << "frame " << i;
    EXPECT_EQ(frame.Columns(), expected.columns) << "frame " << i;
    EXPECT_EQ(RowText(frame, 2, 1, 8), expected.firstRow) << "frame " << i;
    EXPECT_TRUE(RowText(frame, 1, 1, frame.Columns()).ends_with(expected.position))
        << "frame " << i << ": " << RowText(frame, 1, 1, frame.Columns());
    EXPECT_EQ(RowText(frame, frame.Rows(), 1, 4), " ↑↓ ") << "frame " << i;
  }
}

// A resize while the text to find is typed: the page and the prompt come
// back in the new window with what was typed, and typing goes on after it.
TEST(ViewerTest, AResizeDuringThePromptKeepsWhatWasTyped) {
  ScreenFixture f;
  const TextDocument document(Lines(100, {{60, "el regimen"}}));
  std::vector<KeyCode> keys = Typed("bre");
  keys.insert(keys.end(), {kKeyResized, kNothingTyped});
  keys = keys + Typed("gimen\r") + std::vector<KeyCode>{kNothingTyped, kKeyEscape};
  ResizingKeyboard keyboard(f.display, keys, {{40, 120}});
  ViewText(f.screen, keyboard, document, "1.1");
  const auto grown = std::find_if(f.display.frames.begin(), f.display.frames.end(),
                                  [](const VideoBuffer& frame) { return frame.Rows() == 40; });
  ASSERT_NE(grown, f.display.frames.end());
  const VideoBuffer& prompt = *grown;
  EXPECT_EQ(RowText(prompt, 40, 1, 12), " Buscar: re ");
  EXPECT_EQ(RowText(prompt, 39, 1, 8), "linea 38") << "the page drawn for the new window";
  EXPECT_EQ(RowText(f.buffer, 2, 1, 10), "el regimen");
  EXPECT_EQ(RowAttributes(f.buffer, 2, 4, 5), "70 70");
}

// Opened from the program after a full-text search: the text opens at the
// first line holding any of its words, each one shown is highlighted, and S
// goes from line to line holding one, to the last and no further.
TEST(ViewerTest, TheSearchWordsOpenTheTextWhereTheyAreAndSGoesThroughThem) {
  const std::string text = Lines(100, {{30, "el R\x90gimen y el c\xA2" "digo"},
                                       {50, "CODIGO civil"},
                                       {70, "otra vez: r\x82gimen"}});
  ScreenFixture f;
  const TextDocument document(text);
  ScriptedKeyboard keyboard{kNothingTyped, 's', kNothingTyped, 's', kNothingTyped, 's', kNothingTyped, kKeyEscape};
  ViewText(f.screen, keyboard, document, "1.1", {"", {"REGIMEN", "CODIGO"}});
  ASSERT_EQ(f.display.frames.size(), 4u);
  const VideoBuffer& opened = f.display.frames[0];
  EXPECT_EQ(RowText(opened, 2, 1, 24), "el RÉgimen y el código  ");
  EXPECT_EQ(RowAttributes(opened, 2, 3, 11), "1F 70 70 70 70 70 70 70 1F");
  EXPECT_EQ(RowAttributes(opened, 2, 16, 23), "1F 70 70 70 70 70 70 1F");
  EXPECT_EQ(RowText(opened, 22, 1, 12), "CODIGO civil") << "line 50 is on the page too";
  EXPECT_EQ(RowAttributes(opened, 22, 6, 7), "70 1F");

  EXPECT_EQ(RowText(f.display.frames[1], 2, 1, 12), "CODIGO civil");
  EXPECT_EQ(RowText(f.display.frames[2], 2, 1, 17), "otra vez: régimen");
  EXPECT_EQ(RowAttributes(f.display.frames[2], 2, 10, 11), "1F 70");
  EXPECT_TRUE(RowText(f.display.frames[2], 1).ends_with("líneas 70-92 de 100  92% "));
  const VideoBuffer& past = f.display.frames[3];
  EXPECT_EQ(RowText(past, 2, 1, 17), "otra vez: régimen") << "nothing past the last";
  EXPECT_EQ(RowText(past, 25, 1, 40), " No hay más líneas con: REGIMEN CODIGO  ");
}

TEST(ViewerTest, WordsNotInTheTextOpenItAtTheTopAndATextOfOneOwnTakesOver) {
  const std::string text = Lines(100, {{30, "el REGIMEN"}, {60, "linea propia"}});
  ScriptedKeyboard keyboard{kNothingTyped, 'b', 'p', 'r', 'o', 'p', 'i', 'a', kKeyEnter, kNothingTyped, kKeyEscape};
  ScreenFixture f;
  const TextDocument document(text);
  ViewText(f.screen, keyboard, document, "1.1", {"", {"ZZZ", "REGIMEN"}});
  ASSERT_GE(f.display.frames.size(), 2u);
  EXPECT_EQ(RowText(f.display.frames[0], 2, 1, 10), "el REGIMEN");
  const VideoBuffer& own = f.display.frames.back();
  EXPECT_EQ(RowText(own, 2, 1, 12), "linea propia");
  EXPECT_EQ(RowAttributes(own, 2, 6, 7), "1F 70") << "the typed text is the match now";

  ScreenFixture none;
  ScriptedKeyboard keys{kNothingTyped, kKeyEscape};
  ViewText(none.screen, keys, document, "1.1", {"", {"ZZZ"}});
  EXPECT_EQ(RowText(none.buffer, 2, 1, 8), "linea 1 ");
  EXPECT_EQ(RowText(none.display.frames[0], 25, 1, 24), " Ninguna línea con: ZZZ ");
}

// The top row names the report as such and any other file by its name; a
// text saved as UTF-8 reads as it was written, and the top row says UTF-8.
TEST(ViewFileTest, ShowsTheFileByItsDosNameAndReturnsZero) {
  TempFolder home;
  home.Write("resulta.log", "  INFORME\r\n");
  home.Write("vacio", "");
  home.Write("utf8.txt", "\xE2\x80\x9CR\xC3\xA9gimen\xE2\x80\x9D \xE2\x80\x93 art. 1\r\n");
  home.Write("cp850.txt", "R\x82gimen\r\n");
  const struct {
    const char* name;
    const char* firstRow;
    const char* top;
    const char* status;
  } cases[] = {
      {"c:\\resulta.log", "  INFORME", " LEXORVA 98 │ Informe de resultado ", " líneas 1-1 de 1 100% "},
      {"C:\\vacio", "", " LEXORVA 98 │ C:\\vacio ", " líneas 0-0 de 0 100% "},
      {"c:\\utf8.txt", "\"Régimen\" - art. 1", " LEXORVA 98 │ c:\\utf8.txt ", " UTF-8  líneas 1-1 de 1 100% "},
      {"c:\\cp850.txt", "Régimen", " LEXORVA 98 │ c:\\cp850.txt ", " líneas 1-1 de 1 100% "},
  };
  for (const auto& c : cases) {
    ScreenFixture f;
    ScriptedKeyboard keyboard{kKeyEscape};
    EXPECT_EQ(ViewFile(f.screen, keyboard, c.name, home.Path()), 0) << c.name;
    EXPECT_EQ(RowText(f.buffer, 2, 1, 20), c.firstRow + std::string(20 - Utf8Length(c.firstRow), ' '));
    const std::string top = RowText(f.buffer, 1);
    EXPECT_TRUE(top.starts_with(c.top)) << top;
    EXPECT_TRUE(top.ends_with(c.status)) << top;
    EXPECT_FALSE(f.buffer.cursor.visible);
  }
}

// A comparison of wordings shows its removed words on red and its added ones
// on green, the marks kept as the file has them; a law text that happens to
// hold the same marks is shown as it is.
TEST(ViewFileTest, AComparisonShowsItsRemovedAndAddedWordsInColour) {
  TempFolder home;
  const std::string marked = "los [-extranjeros-]{+no nacionales+} gozan\r\n";
  home.Write("cambios.txt", "CAMBIOS DE REDACCI\xE0N entre el 29/12/1978 y el 03/01/2027\r\n\r\n" + marked);
  home.Write("ley.txt", "Ley de prueba\r\n\r\n" + marked);
  ScreenFixture f;
  ScriptedKeyboard keyboard{kKeyEscape};
  ASSERT_EQ(ViewFile(f.screen, keyboard, "c:\\cambios.txt", home.Path()), 0);
  EXPECT_EQ(RowText(f.buffer, 4, 1, 42), "los [-extranjeros-]{+no nacionales+} gozan");
  EXPECT_EQ(RowAttributes(f.buffer, 4, 4, 6), "1F 4F 4F");
  EXPECT_EQ(RowAttributes(f.buffer, 4, 18, 21), "4F 4F 2F 2F");
  EXPECT_EQ(RowAttributes(f.buffer, 4, 36, 38), "2F 1F 1F");
  testing::ExpectGoldenScreen(f.buffer, "viewer.changes_file");

  ScreenFixture law;
  ScriptedKeyboard keys{kKeyEscape};
  ASSERT_EQ(ViewFile(law.screen, keys, "c:\\ley.txt", home.Path()), 0);
  EXPECT_EQ(RowAttributes(law.buffer, 4, 1, 42), RowAttributes(law.buffer, 5, 1, 42));
  EXPECT_EQ(law.buffer.Attribute(4, 5), 0x1F);
}

TEST(ViewFileTest, AFileThatCannotBeShownSaysSoTakesOneKeyAndReturnsOne) {
  TempFolder home;
  std::filesystem::create_directory(home.Path("carpeta"));
  ASSERT_EQ(mkfifo(home.Path("tuberia").c_str(), 0600), 0);
  home.Write("enorme", "");
  std::filesystem::resize_file(home.Path("enorme"), (64u << 20) + 1);  // sparse: nothing is written
  const std::string longName = "c:\\" + std::string(70, 'n') + ".txt";
  const struct {
    std::string name;
    std::string message;
  } cases[] = {
      {"c:\\falta.txt", "No se encuentra el fichero c:\\falta.txt"},
      {"c:\\carpeta", "c:\\carpeta es una carpeta, no un fichero"},
      {"c:\\tuberia", "c:\\tuberia no es un fichero de texto"},
      {"c:\\enorme", "El fichero c:\\enorme es demasiado grande para el visor (más de 64 MB)"},
      // A name typed in UTF-8 shows in code page 850, "?" for what it lacks;
      // one that is no UTF-8 is taken as code page 850, as DOS named files.
      {"c:\\año€.txt", "No se encuentra el fichero c:\\año?.txt"},
      {"c:\\a\xA4o.txt", "No se encuentra el fichero c:\\año.txt"},
      // The message keeps its words and the name's tail.
      {longName, "No se encuentra el fichero .." + std::string(47, 'n') + ".txt"},
  };
  for (const auto& c : cases) {
    ScreenFixture f;
    ScriptedKeyboard keyboard{'x', 'y'};
    EXPECT_EQ(ViewFile(f.screen, keyboard, c.name, home.Path()), 1) << c.name;
    EXPECT_EQ(RowText(f.buffer, 13).find_first_not_of(' '), (80 - Utf8Length(c.message)) / 2) << c.name;
    EXPECT_NE(RowText(f.buffer, 13).find(c.message), std::string::npos) << DumpScreen(f.buffer);
    EXPECT_EQ(keyboard.keys.size(), 1u);
    EXPECT_FALSE(f.display.frames.empty()) << "the message was shown before the key";
  }
}

}  // namespace
}  // namespace lexorva
