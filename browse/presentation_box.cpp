// The box right of the pack list that describes the highlighted pack. It
// opens sideways from one column, then settles into its final frame.

#include <array>
#include <string>

#include "browse/main_screen.h"
#include "platform/vga/cp850.h"
#include "screen/boxes.h"
#include "screen/colours.h"

namespace lexorva {

namespace {

using DescriptionLine = Cp850Text<34>;
using Description = std::array<DescriptionLine, 3>;

// Three lines of 34 characters; the trailing blanks are part of the text. The
// first drawing of the main screen shows pack 1's older wording.
constexpr Description kFirstDisplayOfPack1 = {
    cp850Fixed<34>("   Paquete  legislativo   enfocado"),
    cp850Fixed<34>("unicamente a materia militar y con"),
    cp850Fixed<34>("contenido de gran valor jurídico."),
};

// Indexed by pack - 1. Each line covers columns 40 to 73 in full, so its trailing blanks also
// overwrite the solid ground of the box with blank cells.
constexpr std::array<Description, 9> kDescriptions = {{
    {cp850Fixed<34>("   Paquete  legislativo   enfocado"), cp850Fixed<34>("únicamente a materia militar y con"),
     cp850Fixed<34>("contenido de gran valor jurídico  ")},
    {cp850Fixed<34>("   Paquete de legislación judicial"), cp850Fixed<34>("y policial para  Fuerzas y Cuerpos"),
     cp850Fixed<34>("de Seguridad  y  Letrados         ")},
    {cp850Fixed<34>("   Paquete  legislativo  destinado"), cp850Fixed<34>("a  funcionarios   públicos  de  la"),
     cp850Fixed<34>("Administración Local y del Estado ")},
    {cp850Fixed<34>("   Enfocado a Agentes de  la Prop."), cp850Fixed<34>("Inmobiliaria, Agentes / Corredores"),
     cp850Fixed<34>("de Seguro y Comercio, y Notarios  ")},
    {cp850Fixed<34>("   Paquete orientado a ingenieros,"), cp850Fixed<34>("instaladores, arquitectos, peritos"),
     cp850Fixed<34>("y profesionales de la construcción")},
    {cp850Fixed<34>("   Paquete de legislación enfocado"), cp850Fixed<34>("a  Asesorías,  con materia  fiscal"),
     cp850Fixed<34>("mercantil y tributaria en general ")},
    {cp850Fixed<34>("  Paquete  legislativo  de  ámbito"), cp850Fixed<34>("general. Disposiciones  varias con"),
     cp850Fixed<34>("amplio marco de aplicación        ")},
    {cp850Fixed<34>("  Paquete  legislativo  de  ámbito"), cp850Fixed<34>("general. Disposiciones de reciente"),
     cp850Fixed<34>("aparición (1.996/97/98)           ")},
    {cp850Fixed<34>("  Recopilatorio  de ámbito general"), cp850Fixed<34>("de las grandes  leyes  del sistema"),
     cp850Fixed<34>("jurídico español. (Todas en vigor)")},
}};

// The three badge lines are 34 characters wide, with a blank at either end: printed from column
// 40, their frame stands on columns 41 to 72.
constexpr auto kBadgeTop = cp850(" ┌──────────────────────────────┐ ");
constexpr auto kBadgeMiddle = cp850(" │ SOFTWARE TOTALMENTE AUTONOMO │ ");
constexpr auto kBadgeBottom = cp850(" └──────────────────────────────┘ ");
constexpr auto kPressEnter = cp850("¡ PULSE ENTER PARA VER CONTENIDO !");

// Draws the whole badge in one foreground colour, frame and text alike, which gives it flat edges;
// sunken edges need a box drawn over it afterwards.
void DrawBadge(Screen& screen, int foreground) {
  PrintInColour(screen, 17, 40, foreground, kMagenta, kBadgeTop);
  PrintInColour(screen, 18, 40, foreground, kMagenta, kBadgeMiddle);
  PrintInColour(screen, 19, 40, foreground, kMagenta, kBadgeBottom);
}

// Grows the box from column 57 to both sides, one column per step: step 1 covers 57 to 57, step 18
// covers 40 to 74. The rows stay at 10 to 21 throughout.
void AnimateOpening(Screen& screen) {
  screen.SetColour(kBlue, kBlue);
  // Wipes the area with blue first, the previous box and its shadow included, because the early
  // narrow frames would otherwise leave the old one visible around them.
  DrawSolidBlock(screen, 10, 34, 23, 78);
  for (int i = 1; i <= 18; ++i) {
    screen.SetColour(kMagenta, kMagenta);
    DrawSolidBlock(screen, 10, 58 - i, 21, 56 + i);
    DrawSingleBox(screen, 10, 58 - i, 21, 56 + i, kLightMagenta, kBlack, kMagenta);
    // One pause per step, 18 * 2 = 36 milliseconds in all; without it the steps would follow each
    // other too fast to be seen as a movement.
    screen.WaitMilliseconds(2);
  }
}

}  // namespace

// The order matters: ground and frames come first and the texts go on top of them. The pack must
// be 1 to 9, since it indexes the descriptions and is printed as a single digit.
void DrawPresentationBox(Screen& screen, int pack, bool firstDisplay) {
  AnimateOpening(screen);
  screen.SetColour(kMagenta, kBlue);
  // The final box is a little wider than the last step of the animation: its frame runs from
  // column 38 to 75 instead of 40 to 74.
  DrawShadedBlock(screen, 10, 37, 22, 77);
  DrawSingleBox(screen, 10, 38, 21, 75, kLightMagenta, kBlack, kMagenta);
  DrawDoubleBox(screen, 11, 44, 13, 69, kLightMagenta, kBlack, kMagenta);
  DrawBadge(screen, kLightMagenta);
  // Goes over the badge's frame with black at the top and left and light magenta at the bottom and
  // right, which makes it look sunken.
  DrawSingleBox(screen, 17, 41, 19, 72, kBlack, kLightMagenta, kMagenta);
  PrintInColour(screen, 20, 40, kWhite, kMagenta, kPressEnter);
  // The older wording needs both conditions; any other pack, and pack 1 in a later drawing, takes
  // its text from the table.
  const Description& description = firstDisplay && pack == 1 ? kFirstDisplayOfPack1 : kDescriptions[pack - 1];
  for (int i = 0; i < 3; ++i) PrintInColour(screen, 14 + i, 40, kLightGrey, kMagenta, description[i].view());
  PrintInColour(screen, 12, 46, kYellow, kMagenta, "PACK LEGISLATIVO -");
  // Fits between the two yellow pieces: the first fills columns 46 to 63, this blank and digit 64
  // and 65, and the last piece 66 to 68. For pack 4, '0' + 4 gives the character 4.
  PrintInColour(screen, 12, 64, kWhite, kMagenta, std::string(" ") + static_cast<char>('0' + pack));
  PrintInColour(screen, 12, 66, kYellow, kMagenta, " - ");
  if (firstDisplay) {
    // The first drawing covers the sunken edges of the badge again.
    DrawBadge(screen, kLightGrey);
    PrintInColour(screen, 20, 40, kWhite, kMagenta, kPressEnter);
  }
}

}  // namespace lexorva
