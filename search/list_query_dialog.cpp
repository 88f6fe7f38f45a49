/*
 * Paints the box, edits one field on row 13 and derives the folded text from what was typed. The
 * box must be drawn first because the field lies on top of it, and the folding comes last so that
 * both texts of the query agree on return.
 */
#include "search/list_query_dialog.h"

#include "platform/vga/cp850.h"
#include "screen/boxes.h"
#include "screen/colours.h"
#include "screen/edit_field.h"
#include "textscan/folding.h"

namespace lexorva {

namespace {

constexpr TextAttribute kFieldColour = ColourAttribute(kWhite, kBlack);
constexpr TextAttribute kShadow = ColourAttribute(8, kBlack);

void DrawListQueryBox(Screen& screen) {
  screen.SetColour(kMagenta, kMagenta);
  DrawSolidBlock(screen, 12, 20, 15, 61);
  DrawSingleBox(screen, 12, 21, 14, 59, kBlack, kLightMagenta, kMagenta);
  screen.SetColour(kWhite, kRed);
  screen.Locate(11, 20);
  screen.PrintText(cp850(" ■ CONSULTAR LISTA DE DISPOSICIONES      "));
  screen.SetColour(kLightGrey, kMagenta);
  screen.Locate(13, 22);
  screen.PrintText("Texto a consultar:");
  screen.SetColour(kWhite, kBlack);
  screen.Locate(13, 41);
  screen.PrintText(std::string(kListQueryLength, ' '));
  // The shadow covers columns 61 and 62 beside rows 12 to 14, and columns 22 to 62 of row 15.
  RecolourArea(screen, 12, 61, 3, 2, kShadow);
  RecolourArea(screen, 15, 22, 1, 41, kShadow);
}

}  // namespace

std::string FoldedListQuery(std::string_view typed) {
  const std::string folded = ListFold(typed);
  const auto first = folded.find_first_not_of(' ');
  // An empty or all-blank text stops here, since substr throws when it starts at npos.
  if (first == std::string::npos) return {};
  return folded.substr(first, folded.find_last_not_of(' ') - first + 1);
}

void RunListQueryDialog(Screen& screen, Keyboard& keyboard, ListQuery& query) {
  DrawListQueryBox(screen);
  EditField(screen, keyboard, 13, 41, query.typed, kFieldColour, kListQueryLength, kListQueryLength);
  query.folded = FoldedListQuery(query.typed);
}

}  // namespace lexorva
