#include "print/print_boxes.h"

#include "platform/vga/cp850.h"
#include "screen/colours.h"
#include "screen/keys.h"
#include "screen/message_box.h"
#include "screen/number_text.h"

namespace lexorva {

namespace {

constexpr auto kBlankLine = cp850("                                   ");

// The last line of both boxes, with the key names again in white.
void DrawKeyLine(Screen& screen, int row) {
  PrintInColour(screen, row, 23, kBlack, kCyan, "   ENTER continuar  ESC cancelar   ");
  PrintInColour(screen, row, 26, kWhite, kCyan, "ENTER");
  PrintInColour(screen, row, 43, kWhite, kCyan, "ESC");
}

bool WaitForEnterOrEscape(Screen& screen, Keyboard& keyboard) {
  for (;;) {
    const KeyCode key = WaitForKey(screen, keyboard);
    if (key == kKeyEnter) return true;
    if (key == kKeyEscape) return false;
  }
}

}  // namespace

bool ConfirmPrinting(Screen& screen, Keyboard& keyboard, int pages) {
  DrawMessageBox(screen, 17, cp850(" ■ IMPRESION: aviso !!               "));
  PrintInColour(screen, 12, 23, kBlack, kCyan, cp850(" La disposición seleccionada para  "));
  PrintInColour(screen, 13, 23, kBlack, kCyan, kBlankLine);
  PrintInColour(screen, 13, 23, kBlack, kCyan, cp850(" imprimir ocupará : ").str() + NumberText(pages));
  PrintInColour(screen, 14, 23, kBlack, kCyan, cp850(" página/s A-4 a 8 líneas/pulgada.  "));
  PrintInColour(screen, 15, 23, kBlack, kCyan, kBlankLine);
  DrawKeyLine(screen, 16);
  return WaitForEnterOrEscape(screen, keyboard);
}

void ShowPrinting(Screen& screen) {
  PrintInColour(screen, 16, 23, kWhite, kCyan, "   imprimiendo...    ESC cancela   ");
  screen.Present();
}

bool AskToRetryPrinter(Screen& screen, Keyboard& keyboard) {
  DrawMessageBox(screen, 16, cp850(" ■ IMPRESION: error !!               "));
  PrintInColour(screen, 12, 23, kBlack, kCyan, " Por favor compruebe su impresora, ");
  PrintInColour(screen, 13, 23, kBlack, kCyan, cp850("   está apagada o no está ON-LINE  "));
  PrintInColour(screen, 14, 23, kBlack, kCyan, kBlankLine);
  DrawKeyLine(screen, 15);
  return WaitForEnterOrEscape(screen, keyboard);
}

}  // namespace lexorva
