/*
 * Draws the counts of a finished search over the search box and turns the next key into the step
 * the caller takes. It opens nothing itself.
 */
#include "search/result_box.h"

#include "screen/colours.h"
#include "screen/keys.h"
#include "screen/number_text.h"
#include "search/search_box.h"

namespace lexorva {

namespace {

void DrawResultBox(Screen& screen, int textsRead, int found) {
  // The box zooms open in the colour the progress bar left.
  DrawSearchBox(screen);
  PrintOnSearchBox(screen, kYellow, 11, 27, "RESULTADO DE BUSQUEDA");
  PrintOnSearchBox(screen, kYellow, 13, 25, "Disposiciones consultadas: " + NumberText(textsRead));
  PrintOnSearchBox(screen, kYellow, 14, 25, "Disposiciones encontradas: " + NumberText(found));
  PrintOnSearchBox(screen, kWhite, 15, 22, "INFORME DE RESULTADO al final del PACK");
  // Both prompts are 49 characters wide, so either one covers columns 16 to 64. Keep the widths
  // equal when changing a text. The count only selects the prompt; it has no part in what ENTER
  // does.
  PrintInColour(screen, 17, 16, kWhite, kBlack,
                found > 0 ? "       ENTER para ver Informe de Resultado       "
                          : "         Pulse una tecla para continuar          ");
}

}  // namespace

NextStep ShowResultBox(Screen& screen, Keyboard& keyboard, int textsRead, int found) {
  DrawResultBox(screen, textsRead, found);
  return WaitForKey(screen, keyboard) == kKeyEnter ? NextStep::OpenResults() : NextStep::RedrawPage();
}

}  // namespace lexorva
