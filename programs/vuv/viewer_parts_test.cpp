// The viewer's keys for the parts of a text: A goes to an article, the top
// row names the one shown, a hit lands with its heading in view, I shows the
// index, Backspace goes back.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>

#include "platform/vga/cp850.h"
#include "programs/vuv/provision_library.h"
#include "programs/vuv/viewer.h"
#include "tests/support/screen_dump.h"

namespace lexorva {
namespace {

using testing::DumpScreen;
using testing::RowText;
using testing::ScreenFixture;

std::string Cp(std::string_view utf8) { return Utf8ToCp850(utf8).bytes; }

// Keys as typed: code page 850 bytes.
std::vector<KeyCode> Typed(std::string_view utf8) {
  std::vector<KeyCode> keys;
  // Without the cast a signed char would turn an accented letter into a negative key: "á" is byte
  // 0xA0, to be typed as 160 and not as -96.
  for (const char c : Cp(utf8)) keys.push_back(static_cast<unsigned char>(c));
  return keys;
}
// The left side comes by value, so a list of keys used for several cases, such as the jumps below,
// is not changed.
std::vector<KeyCode> operator+(std::vector<KeyCode> keys, const std::vector<KeyCode>& more) {
  keys.insert(keys.end(), more.begin(), more.end());
  return keys;
}

// Takes lines + 3 lines of the text plus those of the body: heading, blank, body, prose, blank.
// The tests count on these numbers, and a body must end its own last line.
void Article(std::string& text, std::string_view heading, int lines, std::string_view body = {}) {
  text += std::string(heading) + "\r\n\r\n" + std::string(body);
  for (int i = 1; i <= lines; ++i) text += "Prosa de prueba en su línea " + std::to_string(i) + ".\r\n";
  text += "\r\n";
}

// A Constitution in small: a preamble, a preliminary title, articles 1 to
// 30 with 13 bis, 130 and 135 among them, article 20 longer than a page, and
// the dispositions, each group with its own "Primera.".
std::string ConstitutionText() {
  std::string text = "Constitución Española (texto inventado para las pruebas)\r\n\r\nPREÁMBULO\r\n\r\n"
                     "La Nación española, deseando establecer la justicia.\r\n\r\nTÍTULO PRELIMINAR\r\n\r\n";
  for (int n = 1; n <= 30; ++n) {
    if (n == 13) {
      // The third line of the body holds the only "reciprocidad", four lines below the heading;
      // the body also names the three references that the R key lists.
      Article(text, "Artículo 13.", 2,
              "1. Los extranjeros gozarán en España de las libertades públicas.\r\n"
              "2. Solamente los españoles serán titulares de los derechos reconocidos en el\r\n"
              "artículo 23, salvo lo que, atendiendo a criterios de reciprocidad, pueda\r\n"
              "establecerse por tratado o por ley.\r\n"
              "Véase el artículo 5 de la Ley 40/2015 y la Ref. BOE-A-1992-20403.\r\n");
      Article(text, "Artículo 13 bis.", 3);
      continue;
    }
    if (n == 20) {
      // The line with "lejana" comes 34 lines below its heading (blank, one line of body, thirty
      // of prose, blank), more than a page of 23.
      Article(text, "Artículo 20.", 30, "Se reconocen y protegen los derechos.\r\n");
      text += "La palabra lejana está aquí.\r\n\r\n";
      continue;
    }
    Article(text, "Artículo " + std::to_string(n) + ".", 4);
    if (n == 14) text += "TÍTULO I\r\nDe los derechos y deberes fundamentales\r\n\r\n";
  }
  Article(text, "Artículo 130.", 3);
  Article(text, "Artículo 135.", 3, "El Estado y las Comunidades adecuarán sus actuaciones.\r\n");
  text += "DISPOSICIONES ADICIONALES\r\n\r\n";
  // Both groups have a "Primera.", so the heading alone does not tell which one a jump reached;
  // the place in the top row does.
  Article(text, "Primera.", 3, "La Constitución ampara y respeta los derechos históricos.\r\n");
  Article(text, "Segunda.", 3);
  text += "DISPOSICIONES TRANSITORIAS\r\n\r\n";
  Article(text, "Primera.", 3, "En los territorios dotados de un régimen provisional.\r\n");
  text += "DISPOSICIÓN DEROGATORIA\r\n\r\n1. Queda derogada la Ley 1/1977.\r\n\r\n";
  text += "DISPOSICIÓN FINAL\r\n\r\nEsta Constitución entrará en vigor el mismo día.\r\n";
  return Cp(text);
}

// ViewedText holds a view of the title, so the string has to outlive each viewer.
const std::string kTitle = Cp("27/12/78  Constitución  CONSTITUCION  112/78");

// The viewer on the text after `keys` (ESC added), every frame kept.
struct PartsRun {
  // The added ESC leaves the text. A run that ends inside a prompt or a list needs an ESC of its
  // own before it, or the added one would only close that.
  explicit PartsRun(const std::vector<KeyCode>& keys, int rows = 25, int columns = 80,
                    std::string text = ConstitutionText(), ProvisionLibrary* library = nullptr)
      : document(std::move(text)) {
    // Set before the viewer starts, since it fits its buffer to the window on starting and before
    // each page.
    f.display.window = {rows, columns};
    keyboard.keys.assign(keys.begin(), keys.end());
    keyboard.keys.push_back(kKeyEscape);
    // Returns when the viewer has been left. The key that leaves draws no further page, so the
    // buffer still holds the last one, its note included.
    ViewText(f.screen, keyboard, document, "2.9", {kTitle, {}, false, {}, library});
  }
  std::string FirstRow() const { return Trimmed(RowText(f.buffer, 2, 1, f.buffer.Columns())); }
  std::string TopRow() const { return RowText(f.buffer, 1, 1, f.buffer.Columns()); }
  std::string KeyRow() const { return Trimmed(RowText(f.buffer, f.buffer.Rows(), 1, f.buffer.Columns())); }
  // A blank row gives npos, which plus 1 wraps to 0, so the result is empty.
  static std::string Trimmed(std::string row) { return row.substr(0, row.find_last_not_of(' ') + 1); }

  ScreenFixture f;
  ScriptedKeyboard keyboard;
  TextDocument document;
};

TEST(ViewerPartsTest, AGoesToTheArticleWithItsHeadingOnTheFirstRow) {
  // "13", "13 bis", "130" and "135" each have to find their own heading. The last cases have less
  // than a page of text below them: a jump does not hold the page at the text's end, so their
  // headings still come to the first row.
  const struct {
    const char* typed;
    const char* firstRow;
    const char* place;
  } cases[] = {
      {"13", "Artículo 13.", "Art. 13"},
      {"art. 13.2", "Artículo 13.", "Art. 13"},
      {"13 bis", "Artículo 13 bis.", "Art. 13 bis"},
      {"135", "Artículo 135.", "Art. 135"},
      {"130", "Artículo 130.", "Art. 130"},
      {"1", "Artículo 1.", "Art. 1"},
      {"preámbulo", "PREÁMBULO", "Preámbulo"},
      {"da 1", "Primera.", "Disp. adic. 1.ª"},
      {"disposición adicional segunda", "Segunda.", "Disp. adic. 2.ª"},
      {"transitoria primera", "Primera.", "Disp. trans. 1.ª"},
      {"dd", "DISPOSICIÓN DEROGATORIA", "Disp. derog. única"},
      {"disposición final", "DISPOSICIÓN FINAL", "Disp. final única"},
  };
  for (const auto& c : cases) {
    const PartsRun run(Typed("a") + Typed(c.typed) + std::vector<KeyCode>{kKeyEnter});
    EXPECT_EQ(Cp850ToUtf8(Cp(run.FirstRow())), c.firstRow) << c.typed << "\n" << DumpScreen(run.f.buffer);
    EXPECT_TRUE(run.TopRow().starts_with(std::string(" LEXORVA 98 │ ") + c.place + " │ 27/12/78"))
        << c.typed << ": " << run.TopRow();
    EXPECT_TRUE(run.keyboard.keys.empty());
  }
}

TEST(ViewerPartsTest, WhatTheTextLacksIsSaidAndThePageStays) {
  const struct {
    const char* typed;
    const char* message;
  } cases[] = {
      {"13 ter", "no hay artículo 13 ter en este texto"},
      {"31", "no hay artículo 31 en este texto"},
      {"dt 2", "no hay disposición transitoria segunda en este texto"},
      {"anexo I", "no hay anexo I en este texto"},
      {"hola", "No es un artículo: hola (escriba 13, 13 bis, da 1, anexo I o preámbulo)"},
  };
  for (const auto& c : cases) {
    // Down first brings the text's second line, a blank one, to the first row: a page put back to
    // the top would show line one instead.
    const PartsRun run(std::vector<KeyCode>{kKeyDown} + Typed("a") + Typed(c.typed) + std::vector<KeyCode>{kKeyEnter});
    EXPECT_EQ(run.KeyRow(), std::string(" ") + c.message) << c.typed;
    EXPECT_EQ(run.FirstRow(), "") << "the second line stays on the first row";
  }
}

// At 80 x 25 the prompt takes the bottom row and nothing else changes.
TEST(ViewerPartsTest, ThePromptTakesOnlyTheBottomRow) {
  // At kNothingTyped the viewer finds no key waiting and presents the frame, so there is one of
  // the page before the prompt and one with "13" typed. The ESC here closes the prompt and the
  // added one leaves the text.
  const PartsRun run(std::vector<KeyCode>{kNothingTyped, 'a', kNothingTyped, '1', '3', kNothingTyped, kKeyEscape});
  const auto& frames = run.f.display.frames;
  const auto prompt = std::find_if(frames.begin(), frames.end(), [](const VideoBuffer& frame) {
    return RowText(frame, 25, 1, 16) == " Artículo: 13   ";
  });
  ASSERT_NE(prompt, frames.end()) << DumpScreen(run.f.buffer);
  EXPECT_EQ(testing::RowsText(*prompt, 1, 24), testing::RowsText(frames.front(), 1, 24));
  EXPECT_EQ(RowText(run.f.buffer, 25, 1, 4), " ↑↓ ") << "ESC gave up";
}

TEST(ViewerPartsTest, TheTopRowNamesThePartTheFirstLineIsIn) {
  const struct {
    std::vector<KeyCode> keys;
    const char* place;
  } cases[] = {
      {{}, " LEXORVA 98 │ 27/12/78  Constit"},  // above the first heading
      {{kKeyDown, kKeyDown}, " LEXORVA 98 │ Preámbulo │ 27/12/78"},
      {{kKeyDown, kKeyDown, kKeyDown}, " LEXORVA 98 │ Preámbulo │ 27/12/78"},
      {{kKeyPageDown}, " LEXORVA 98 │ Art. 3 │ 27/12/78"},  // the line under its heading
      {{kKeyPageDown, kKeyUp}, " LEXORVA 98 │ Art. 3 │ 27/12/78"},  // the heading itself
      {{kKeyPageDown, kKeyUp, kKeyUp}, " LEXORVA 98 │ Art. 2 │ 27/12/78"},
      {{kKeyEnd}, " LEXORVA 98 │ Disp. adic. 1.ª │ 27/12/78"},
  };
  for (const auto& c : cases) {
    const PartsRun run(c.keys);
    EXPECT_TRUE(run.TopRow().starts_with(c.place)) << run.TopRow();
  }
}

// A hit lands with its article's heading on the first row when the heading
// is within half a page above it; else the hit is on the first row.
TEST(ViewerPartsTest, AHitLandsWithItsHeadingInView) {
  // "b" opens the search prompt and "\r" is its Enter. The hit is 4 lines below the heading,
  // within half a page (23 / 2 = 11), so the heading takes row 2 and the hit row 6.
  const PartsRun near(Typed("breciprocidad\r"));
  EXPECT_EQ(Cp850ToUtf8(Cp(near.FirstRow())), "Artículo 13.");
  EXPECT_EQ(RowText(near.f.buffer, 6, 1, 20), "artículo 23, salvo l");
  // find counts from 0 and columns count from 1, so once the extra byte is taken off this is the
  // column just before the word: plain there, highlighted at hit + 1.
  const int hit = static_cast<int>(RowText(near.f.buffer, 6).find("reciprocidad")) - 1;  // "í" takes two bytes
  EXPECT_EQ(near.f.buffer.Attribute(6, hit), 0x1F);
  EXPECT_EQ(near.f.buffer.Attribute(6, hit + 1), 0x70) << "the hit is highlighted\n" << DumpScreen(near.f.buffer);

  // 34 lines is beyond the 11 allowed, so the hit itself is on the first row, while the top row
  // still names its article.
  const PartsRun far(Typed("blejana\r"));
  EXPECT_EQ(Cp850ToUtf8(Cp(far.FirstRow())), "La palabra lejana está aquí.");
  EXPECT_TRUE(far.TopRow().starts_with(" LEXORVA 98 │ Art. 20 │ ")) << far.TopRow();

  // Words handed over by the program's search land the same way.
  ScreenFixture f;
  ScriptedKeyboard keyboard{kKeyEscape};
  const TextDocument document(ConstitutionText());
  // Given words are looked for on starting, with no key typed. "HISTORICOS" finds "históricos"
  // whatever its accent and case, two lines below "Primera.".
  ViewText(f.screen, keyboard, document, "2.9", {kTitle, {Cp("HISTORICOS")}});
  EXPECT_EQ(RowText(f.buffer, 2, 1, 8), "Primera.");
}

TEST(ViewerPartsTest, BackspaceGoesBackThroughTheJumps) {
  // Three jumps, each of which remembers one place: two to articles and one to the hit for "hist",
  // found in the first additional disposition.
  const std::vector<KeyCode> jumps = Typed("a13\ra135\rbhist\r");
  const struct {
    int backs;
    const char* firstRow;
  } cases[] = {
      {0, "Primera."},
      {1, "Artículo 135."},
      {2, "Artículo 13."},
      {3, "Constitución Española (texto inventado para las pruebas)"},
      {4, "Constitución Española (texto inventado para las pruebas)"},  // nothing further back
  };
  for (const auto& c : cases) {
    // At the fourth Backspace no place is left, and a text not opened from another stays on the
    // screen.
    const PartsRun run(jumps + std::vector<KeyCode>(static_cast<std::size_t>(c.backs), kKeyBackspace));
    EXPECT_EQ(Cp850ToUtf8(Cp(run.FirstRow())), c.firstRow) << c.backs << " times back";
  }
}

TEST(ViewerPartsTest, TheIndexListsTheHeadingsByLevelAndGoesToTheOneChosen) {
  // The pause gets the list presented. The two ESC keys after it come without a pause, so the page
  // drawn between them is not presented and the last frame is still the list.
  const PartsRun first(Typed("i") + std::vector<KeyCode>{kNothingTyped, kKeyEscape});
  const VideoBuffer& top = first.f.display.frames.back();
  EXPECT_TRUE(RowText(top, 1).starts_with(" LEXORVA 98 │ Índice │ 27/12/78")) << RowText(top, 1);
  EXPECT_EQ(PartsRun::Trimmed(RowText(top, 2)), "  PREÁMBULO") << "above the first heading, the first is chosen";
  EXPECT_EQ(PartsRun::Trimmed(RowText(top, 3)), "  TÍTULO PRELIMINAR");
  EXPECT_EQ(PartsRun::Trimmed(RowText(top, 4)), "    Artículo 1.");
  EXPECT_EQ(top.Attribute(2, 5), 0x70);

  const PartsRun shown(Typed("a13\ri") + std::vector<KeyCode>{kNothingTyped, kKeyEscape});
  const VideoBuffer& index = shown.f.display.frames.back();
  // The bar on the current one, which is marked, in the middle of the page.
  const std::vector<std::string> rows = testing::RowsText(index, 2, 24);
  const auto current = std::find_if(rows.begin(), rows.end(), [](const std::string& r) { return r.starts_with("►"); });
  ASSERT_NE(current, rows.end()) << DumpScreen(index);
  EXPECT_EQ(PartsRun::Trimmed(*current), "►   Artículo 13.");
  const int currentRow = static_cast<int>(current - rows.begin()) + 2;
  EXPECT_EQ(currentRow, 13);
  EXPECT_EQ(index.Attribute(currentRow, 5), 0x70);
  EXPECT_EQ(PartsRun::Trimmed(RowText(index, 15)), "    Artículo 14.");
  EXPECT_EQ(PartsRun::Trimmed(RowText(index, 16)), "  TÍTULO I. De los derechos y deberes fundamentales")
      << "a part with its name line";
  EXPECT_EQ(PartsRun::Trimmed(RowText(index, 25)), " ↑↓ Re/Av Pág Inicio Fin  ENTER-ir │ B-buscar │ S-siguiente │ ESC-volver");
  EXPECT_EQ(Cp850ToUtf8(Cp(shown.FirstRow())), "Artículo 13.") << "ESC comes back to the page";

  // The bar starts on article 13. In the searches the first Enter ends the prompt and the second
  // chooses the row found; "s" goes on to the next match.
  const struct {
    std::vector<KeyCode> keys;
    const char* firstRow;
  } cases[] = {
      {{kKeyDown, kKeyEnter}, "Artículo 13 bis."},
      {{kKeyUp, kKeyEnter}, "Artículo 12."},
      {{kKeyHome, kKeyEnter}, "PREÁMBULO"},
      {{kKeyEnd, kKeyEnter}, "DISPOSICIÓN FINAL"},
      {Typed("btransit\r\r"), "DISPOSICIONES TRANSITORIAS"},
      {Typed("bprimera\rs\r"), "Primera."},
  };
  for (const auto& c : cases) {
    const PartsRun run(Typed("a13\ri") + c.keys);
    EXPECT_EQ(Cp850ToUtf8(Cp(run.FirstRow())), c.firstRow) << DumpScreen(run.f.buffer);
  }
  const PartsRun transitional(Typed("ibprimera\rs\r"));
  EXPECT_TRUE(transitional.TopRow().starts_with(" LEXORVA 98 │ Disp. trans. 1.ª")) << transitional.TopRow();
  const PartsRun back(Typed("a13\ri") + std::vector<KeyCode>{kKeyEnd, kKeyEnter, kKeyBackspace});
  EXPECT_EQ(Cp850ToUtf8(Cp(back.FirstRow())), "Artículo 13.");
}

// A test double of the library: the texts it holds by their names, and the
// provisions it finds by their labels.
class FakeLibrary final : public ProvisionLibrary {
 public:
  // Labels are kept as UTF-8 so that where and asked can be compared with the literals of the
  // tests. An empty name tells the viewer that the provision was not found, and the message
  // becomes its note.
  Answer Find(const ProvisionName& name) override {
    asked.push_back(Cp850ToUtf8(ProvisionLabel(name)));
    const auto found = where.find(asked.back());
    if (found == where.end()) return {{}, "no la tengo"};
    return {found->second, {}};
  }
  std::optional<ViewableText> Open(std::string_view dosName) override {
    const auto text = texts.find(std::string(dosName));
    if (text == texts.end()) return std::nullopt;
    return ViewableText{TextDocument(text->second), Cp("Ley 40/2015 de prueba"), false};
  }
  std::map<std::string, std::string> where;  // label -> name
  std::map<std::string, std::string> texts;  // name -> bytes
  std::vector<std::string> asked;
};

TEST(ViewerPartsTest, RListsTheReferencesOnThePageAndGoesToTheOneChosen) {
  const PartsRun list(Typed("a13\rr") + std::vector<KeyCode>{kNothingTyped, kKeyEscape});
  const VideoBuffer& shown = list.f.display.frames.back();
  EXPECT_TRUE(RowText(shown, 1).starts_with(" LEXORVA 98 │ Referencias │ 27/12/78")) << RowText(shown, 1);
  EXPECT_EQ(PartsRun::Trimmed(RowText(shown, 2)), "  artículo 23");
  EXPECT_EQ(PartsRun::Trimmed(RowText(shown, 3)), "  artículo 5 de la Ley 40/2015");
  EXPECT_EQ(PartsRun::Trimmed(RowText(shown, 4)), "  BOE-A-1992-20403");
  EXPECT_EQ(PartsRun::Trimmed(RowText(shown, 5)), "") << "the headings on the page are none";
  EXPECT_EQ(Cp850ToUtf8(Cp(list.FirstRow())), "Artículo 13.") << "ESC comes back to the page";

  // Enter takes the first row. A reference without a provision is to this same text, so the viewer
  // jumps in it and remembers the place.
  const PartsRun followed(Typed("a13\rr\r"));
  EXPECT_EQ(Cp850ToUtf8(Cp(followed.FirstRow())), "Artículo 23.");
  EXPECT_TRUE(followed.TopRow().starts_with(" LEXORVA 98 │ Art. 23 │ ")) << followed.TopRow();
  const PartsRun back(Typed("a13\rr\r") + std::vector<KeyCode>{kKeyBackspace});
  EXPECT_EQ(Cp850ToUtf8(Cp(back.FirstRow())), "Artículo 13.");

  // The first page ends on the heading of article 3: the articles on it are named only by their
  // headings, which are left out.
  const PartsRun none(Typed("r"));
  EXPECT_EQ(Cp850ToUtf8(Cp(none.KeyRow())), " No hay referencias a artículos ni a otras disposiciones en esta página");
  const PartsRun alone(Typed("a13\rr") + std::vector<KeyCode>{kKeyDown, kKeyEnter});
  EXPECT_EQ(Cp850ToUtf8(Cp(alone.KeyRow())), " Ley 40/2015 no está en esta carpeta") << "a viewer without its library";
}

// Another provision opens in a viewer of its own, at the article named;
// Backspace there comes back, ESC leaves them both.
TEST(ViewerPartsTest, AReferenceToAnotherProvisionOpensItWhereTheLibraryHasIt) {
  FakeLibrary library;
  library.where["Ley 40/2015"] = "7.3";
  library.texts["7.3"] = Cp("Ley 40/2015.\r\n\r\nArtículo 4.\r\n\r\nUno.\r\n\r\nArtículo 5.\r\n\r\nDos.\r\n");
  const auto run = [&library](const std::vector<KeyCode>& keys) {
    return std::make_unique<PartsRun>(keys, 25, 80, ConstitutionText(), &library);
  };
  const auto other = run(Typed("a13\rr") + std::vector<KeyCode>{kKeyDown, kKeyEnter, kNothingTyped});
  const VideoBuffer& opened = other->f.display.frames.back();
  EXPECT_EQ(RowText(opened, 2, 1, 11), "Artículo 5.");
  EXPECT_TRUE(RowText(opened, 1).starts_with(" LEXORVA 98 │ Art. 5 │ Ley 40/2015 de prueba")) << RowText(opened, 1);
  EXPECT_TRUE(other->keyboard.keys.empty()) << "ESC left both texts";
  // Checked before the other runs, which share the library and add to asked.
  EXPECT_EQ(library.asked, std::vector<std::string>{"Ley 40/2015"});

  // The second text forgets the jump to its starting article, so one Backspace already leaves it
  // instead of going to its top.
  const auto back = run(Typed("a13\rr") + std::vector<KeyCode>{kKeyDown, kKeyEnter, kKeyBackspace});
  EXPECT_EQ(RowText(back->f.buffer, 2, 1, 12), "Artículo 13.");
  EXPECT_TRUE(back->TopRow().starts_with(" LEXORVA 98 │ Art. 13 │ 27/12/78")) << back->TopRow();

  const auto missing = run(Typed("a13\rr") + std::vector<KeyCode>{kKeyDown, kKeyDown, kKeyEnter});
  EXPECT_EQ(missing->KeyRow(), " no la tengo");
  EXPECT_EQ(RowText(missing->f.buffer, 2, 1, 12), "Artículo 13.");
}

// Tells the test each time the viewer turns the reports of resizes on or off.
class ReportingKeyboard final : public Keyboard {
 public:
  explicit ReportingKeyboard(const std::vector<KeyCode>& keys) { keys_.keys.assign(keys.begin(), keys.end()); }
  std::optional<KeyCode> Poll() override { return keys_.Poll(); }
  void AwaitInput(unsigned milliseconds) override { keys_.AwaitInput(milliseconds); }
  void ReportResizes(bool on) override { reports.push_back(on); }
  std::vector<bool> reports;

 private:
  ScriptedKeyboard keys_;
};

// The text opened from a reference leaves the reports of resizes on for the
// one it came back to: a resize there still lays the page out again.
TEST(ViewerPartsTest, ResizesAreStillReportedAfterComingBackFromAnotherText) {
  FakeLibrary library;
  library.where["Ley 40/2015"] = "7.3";
  library.texts["7.3"] = Cp("Ley 40/2015.\r\n\r\nArtículo 5.\r\n");
  ScreenFixture f;
  ReportingKeyboard keyboard(Typed("a13\rr") + std::vector<KeyCode>{kKeyDown, kKeyEnter, kKeyBackspace, kKeyEscape});
  const TextDocument document(ConstitutionText());
  ViewText(f.screen, keyboard, document, "2.9", {kTitle, {}, false, {}, &library});
  // Only the first text's viewer turns the reports on and off. A pair from the second one would
  // give four entries and leave them off after Backspace.
  EXPECT_EQ(keyboard.reports, (std::vector<bool>{true, false}));
  EXPECT_EQ(RowText(f.buffer, 2, 1, 12), "Artículo 13.");
}

// The report and any text without headings: the keys say so and do nothing.
TEST(ViewerPartsTest, ATextWithoutHeadingsSaysSo) {
  // Neither key opens anything here, since the headings are checked first, so no Enter or ESC is
  // needed for a prompt.
  for (const auto& keys : {Typed("a"), Typed("i")}) {
    std::string report = "  INFORME\r\n";
    for (int i = 1; i <= 40; ++i) report += "fila " + std::to_string(i) + "\r\n";
    const PartsRun run(std::vector<KeyCode>{kKeyDown} + keys, 25, 80, report);
    EXPECT_EQ(Cp850ToUtf8(Cp(run.KeyRow())), " Este texto no tiene artículos ni partes con título");
    EXPECT_EQ(run.FirstRow(), "fila 1");
  }
}

// At 80 columns the legend keeps its keys; a wider window names the new ones.
TEST(ViewerPartsTest, AWiderLegendNamesTheKeysOfTheParts) {
  // This legend takes 114 columns; the Backspace key with its separator needs 19 more, 133 in all,
  // which fits in 140 but not in 120.
  const PartsRun wide({}, 40, 120);
  EXPECT_EQ(wide.KeyRow(),
            " ↑↓ Re/Av Pág Inicio Fin  ←→ columnas │ B-buscar │ S-siguiente │ A-artículo │ R-referencias │ "
            "I-índice │ ESC-salir");
  const PartsRun wider({}, 40, 140);
  EXPECT_NE(wider.KeyRow().find("I-índice │ Retroceso-volver │ ESC-salir"), std::string::npos) << wider.KeyRow();
}

}  // namespace
}  // namespace lexorva
