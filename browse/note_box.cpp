/*
 * Paints a titled message box, fills rows 12 to 15 with the caller's lines and row 16 with the
 * prompt, then blocks until a key arrives; restoring what lay beneath is left to the caller.
 */
#include "browse/note_box.h"

#include "platform/vga/cp850.h"
#include "screen/colours.h"
#include "screen/keys.h"
#include "screen/message_box.h"

namespace lexorva {

void ShowNote(Screen& screen, Keyboard& keyboard, const NoteText& lines) {
  DrawMessageBox(screen, 17, cp850(" ■ NOTA IMPORTANTE !!!               "));
  for (int i = 0; i < 4; ++i) PrintInColour(screen, 12 + i, 23, kBlack, kCyan, lines[i]);
  PrintInColour(screen, 16, 23, kWhite, kCyan, "   Pulse una tecla para continuar  ");
  WaitForKey(screen, keyboard);
}

const NoteText& EmptyReportNote() {
  // Static, so the returned reference stays valid; the text is plain ASCII and needs no cp850
  // conversion.
  static const NoteText note = {
      " El LISTADO CON RESULTADOS DE      ",
      " BUSQUEDA carece actualmente de    ",
      " contenido al no haberse efectuado ",
      " consulta alguna de este tipo.     ",
  };
  return note;
}

}  // namespace lexorva
