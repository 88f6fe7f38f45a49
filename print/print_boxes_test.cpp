#include "print/print_boxes.h"

#include <gtest/gtest.h>

#include "tests/support/key_storm.h"
#include "tests/support/screen_dump.h"
#include "tests/support/golden_screen.h"

namespace lexorva {
namespace {

using testing::CellsChangedOutside;
using testing::CellsNotIn;
using testing::PatternedBuffer;
using testing::RowText;

struct BoxFixture {
  BoxFixture() { screen.buffer = PatternedBuffer(); }

  // The frame on show while the box waited for its first key.
  const VideoBuffer& Shown() const { return screen.display.frames.front(); }

  testing::ScreenFixture screen;
  ScriptedKeyboard keyboard;
};

// The frame, the title bar and the shadow both boxes share, over a screen
// whose every cell shows a store; `bottom` is the frame's last row.
void ExpectFrameAndShadow(const VideoBuffer& shown, int bottom, const std::string& title) {
  EXPECT_EQ(RowText(shown, 10, 22, 58), title);
  EXPECT_EQ(CellsNotIn(shown, 10, 22, 10, 58, 0x4F), "") << "white on red";
  EXPECT_EQ(RowText(shown, 11, 22, 58), "┌───────────────────────────────────┐");
  EXPECT_EQ(RowText(shown, bottom, 22, 58), "└───────────────────────────────────┘");
  EXPECT_EQ(CellsNotIn(shown, 11, 22, 11, 57, 0x30), "") << "top edge black";
  EXPECT_EQ(CellsNotIn(shown, 12, 22, bottom - 1, 22, 0x30), "") << "left edge black";
  EXPECT_EQ(CellsNotIn(shown, bottom, 23, bottom, 58, 0x3F), "") << "bottom edge white";
  EXPECT_EQ(CellsNotIn(shown, 12, 58, bottom - 1, 58, 0x3F), "") << "right edge white";
  EXPECT_EQ(CellsNotIn(shown, 11, 59, bottom, 60, 0x08), "") << "shadow right of the box";
  EXPECT_EQ(CellsNotIn(shown, bottom + 1, 24, bottom + 1, 60, 0x08), "") << "shadow below the box";
  const VideoBuffer before = PatternedBuffer();
  EXPECT_EQ(RowText(shown, 12, 59, 60), RowText(before, 12, 59, 60)) << "the shadow keeps the characters";
  EXPECT_EQ(RowText(shown, bottom + 1, 24, 60), RowText(before, bottom + 1, 24, 60));
  EXPECT_EQ(CellsChangedOutside(before, shown, 10, 22, bottom + 1, 60), "");
  EXPECT_EQ(RowText(shown, bottom + 1, 22, 23), RowText(before, bottom + 1, 22, 23)) << "the shadow starts at 24";
  EXPECT_EQ(shown.Attribute(bottom + 1, 23), before.Attribute(bottom + 1, 23));
}

void ExpectKeyLine(const VideoBuffer& shown, int row) {
  EXPECT_EQ(RowText(shown, row, 23, 57), "   ENTER continuar  ESC cancelar   ");
  EXPECT_EQ(CellsNotIn(shown, row, 26, row, 30, 0x3F), "") << "ENTER in white";
  EXPECT_EQ(CellsNotIn(shown, row, 43, row, 45, 0x3F), "") << "ESC in white";
  EXPECT_EQ(CellsNotIn(shown, row, 31, row, 42, 0x30), "");
  EXPECT_EQ(CellsNotIn(shown, row, 46, row, 57, 0x30), "");
  EXPECT_EQ(CellsNotIn(shown, row, 23, row, 25, 0x30), "");
}

TEST(ConfirmPrinting, TheBoxWithThePageEstimate) {
  BoxFixture f;
  f.keyboard.keys = {kKeyEscape};
  EXPECT_FALSE(ConfirmPrinting(f.screen.screen, f.keyboard, 23));
  const VideoBuffer& shown = f.Shown();
  ExpectFrameAndShadow(shown, 17, " ■ IMPRESION: aviso !!               ");
  EXPECT_EQ(RowText(shown, 12, 23, 57), " La disposición seleccionada para  ");
  EXPECT_EQ(RowText(shown, 13, 23, 57), " imprimir ocupará :  23            ");
  EXPECT_EQ(RowText(shown, 14, 23, 57), " página/s A-4 a 8 líneas/pulgada.  ");
  EXPECT_EQ(RowText(shown, 15, 23, 57), std::string(35, ' '));
  EXPECT_EQ(CellsNotIn(shown, 12, 23, 15, 57, 0x30), "") << "black on cyan";
  ExpectKeyLine(shown, 16);
  testing::ExpectGoldenScreen(shown, "print.confirm");
}

TEST(ConfirmPrinting, LongEstimatesStayInTheBoxAndOnlyENTERorESCAnswer) {
  BoxFixture f;
  f.keyboard.keys = {'x', kKeyDown, kKeySpace, kKeyEnter, kKeyEscape};
  EXPECT_TRUE(ConfirmPrinting(f.screen.screen, f.keyboard, 12345));
  EXPECT_EQ(f.keyboard.keys.size(), 1u) << "ENTER ends the wait";
  EXPECT_EQ(RowText(f.Shown(), 13, 22, 58), "│ imprimir ocupará :  12345         │");
}

TEST(ConfirmPrinting, WhilePrintingTheKeyLineSaysHowToCancel) {
  BoxFixture f;
  f.keyboard.keys = {kKeyEnter};
  ASSERT_TRUE(ConfirmPrinting(f.screen.screen, f.keyboard, 1));
  ShowPrinting(f.screen.screen);
  const VideoBuffer& shown = f.screen.display.frames.back();
  EXPECT_EQ(f.screen.display.frames.size(), 2u) << "shown at once, before the first line goes out";
  EXPECT_EQ(RowText(shown, 16, 23, 57), "   imprimiendo...    ESC cancela   ");
  EXPECT_EQ(CellsNotIn(shown, 16, 23, 16, 57, 0x3F), "");
  testing::ExpectGoldenScreen(shown, "print.printing");
}

TEST(PrinterErrorDialog, TheDialogOverWhateverIsShown) {
  BoxFixture f;
  f.keyboard.keys = {'x', 0x1C00, kKeyEnter};
  EXPECT_TRUE(AskToRetryPrinter(f.screen.screen, f.keyboard));
  EXPECT_TRUE(f.keyboard.keys.empty());
  const VideoBuffer& shown = f.Shown();
  ExpectFrameAndShadow(shown, 16, " ■ IMPRESION: error !!               ");
  EXPECT_EQ(RowText(shown, 12, 23, 57), " Por favor compruebe su impresora, ");
  EXPECT_EQ(RowText(shown, 13, 23, 57), "   está apagada o no está ON-LINE  ");
  EXPECT_EQ(RowText(shown, 14, 23, 57), std::string(35, ' '));
  EXPECT_EQ(CellsNotIn(shown, 12, 23, 14, 57, 0x30), "");
  ExpectKeyLine(shown, 15);
  testing::ExpectGoldenScreen(shown, "print.printer_error");

  BoxFixture escape;
  escape.keyboard.keys = {kKeyEscape};
  EXPECT_FALSE(AskToRetryPrinter(escape.screen.screen, escape.keyboard));
}

}  // namespace
}  // namespace lexorva
