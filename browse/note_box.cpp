#include "browse/note_box.h"

#include "platform/vga/cp850.h"
#include "screen/boxes.h"
#include "screen/colours.h"
#include "screen/keys.h"

namespace lexorva {

namespace {
constexpr TextAttribute kShadow = 0x08;
}  // namespace

void ShowNote(Screen& screen, Keyboard& keyboard, const NoteText& lines) {
  DrawSingleBox(screen, 11, 22, 17, 58, kBlack, kWhite, kCyan);
  screen.SetColour(kWhite, kRed);
  screen.Locate(10, 22);
  screen.PrintText(cp850(" ■ NOTA IMPORTANTE !!!               "));
  screen.SetColour(kBlack, kCyan);
  for (int i = 0; i < 4; ++i) {
    screen.Locate(12 + i, 23);
    screen.PrintText(lines[i]);
  }
  screen.SetColour(kWhite, kCyan);
  screen.Locate(16, 23);
  screen.PrintText("   Pulse una tecla para continuar  ");
  RecolourArea(screen, 11, 59, 7, 2, kShadow);
  RecolourArea(screen, 18, 24, 1, 37, kShadow);
  WaitForKey(screen, keyboard);
}

const NoteText& EmptyReportNote() {
  static const NoteText note = {
      " El LISTADO CON RESULTADOS DE      ",
      " BUSQUEDA carece actualmente de    ",
      " contenido al no haberse efectuado ",
      " consulta alguna de este tipo.     ",
  };
  return note;
}

}  // namespace lexorva
