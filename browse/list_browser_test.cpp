#include "browse/list_browser.h"

#include <gtest/gtest.h>

#include "browse/list_screen.h"
#include "platform/cp850.h"
#include "tests/support/browse_fixture.h"

namespace lexorva {
namespace {

using testing::BrowseFixture;
using testing::CellsNotIn;
using testing::FixtureCatalogue;
using testing::Repeat;
using testing::RowAttributes;
using testing::RowText;

std::string Shown(const Catalogue& catalogue, int pack, int entry) {
  return Cp850ToUtf8(catalogue.Entry(pack, entry).text);
}

TEST(MoveSelection, KeysMoveAsTheListKeyTableSays) {
  struct Case {
    int lastRow;
    ListPosition from;
    KeyCode key;
    ListPosition to;
  };
  const Case cases[] = {
      {76, {0, 0}, kKeyUp, {0, 0}},        {76, {0, 5}, kKeyUp, {0, 4}},       {76, {1, 0}, kKeyUp, {0, 13}},
      {76, {0, 13}, kKeyDown, {1, 0}},     {76, {1, 0}, kKeyDown, {1, 1}},     {76, {0, 3}, kKeySpace, {0, 4}},
      {76, {5, 11}, kKeyDown, {5, 11}},    {76, {0, 0}, kKeyPageUp, {0, 0}},   {76, {2, 7}, kKeyPageUp, {1, 0}},
      {76, {4, 7}, kKeyPageDown, {5, 0}},  {76, {5, 3}, kKeyPageDown, {5, 3}}, {76, {3, 9}, kKeyHome, {0, 0}},
      {76, {0, 4}, kKeyEnd, {5, 0}},       {26, {1, 12}, kKeyDown, {1, 13}},   {26, {1, 13}, kKeyDown, {1, 13}},
      {26, {0, 0}, kKeyEnd, {2, 0}},       {26, {1, 0}, kKeyPageDown, {2, 0}}, {26, {2, 0}, kKeyUp, {1, 13}},
      {0, {0, 0}, kKeyDown, {0, 0}},       {0, {0, 0}, kKeyEnd, {0, 0}},       {11, {0, 11}, kKeyDown, {0, 11}},
  };
  for (const Case& c : cases) {
    ListPosition position = c.from;
    EXPECT_TRUE(MoveSelection(position, c.key, c.lastRow));
    EXPECT_EQ(position, c.to) << "lastRow " << c.lastRow << ", from (" << c.from.listPage << ", " << c.from.listLine
                              << "), key " << std::hex << c.key;
  }
  ListPosition unchanged{1, 2};
  EXPECT_FALSE(MoveSelection(unchanged, 'x', 76));
  EXPECT_FALSE(MoveSelection(unchanged, kKeyLeft, 76));
  EXPECT_EQ(unchanged, (ListPosition{1, 2}));
}

TEST(ListPosition, AFoundEntryLandsOnTheFirst13RowsOfItsPage) {
  EXPECT_EQ(ListPosition::On(13), (ListPosition{1, 0}));
  EXPECT_EQ(ListPosition::On(76), (ListPosition{5, 11}));
  EXPECT_EQ(ListPosition::On(12), (ListPosition{0, 12}));
}

TEST(ListScreen, FrameTitleDateAndLegend) {
  BrowseFixture f;
  const VideoBuffer& shown = f.Browse(4, {}).front();
  EXPECT_EQ(RowText(shown, 2, 6, 27), "LEXORVA 98  PACK - 4 -");
  EXPECT_EQ(RowAttributes(shown, 2, 23, 27), "30 3F 3F 3F 30") << "the number in white between black";
  EXPECT_EQ(RowText(shown, 2, 35, 76), "█▓" + Repeat("▒", 38) + "▓█");
  EXPECT_EQ(RowText(shown, 5, 55, 80), "──05 de marzo de 1.998───┐") << "the date ends in column 76";
  EXPECT_EQ(RowAttributes(shown, 5, 56, 58), "78 7F 7F");
  EXPECT_EQ(RowText(shown, 7, 1, 80),
            "││ FECHA  ││ EXTRACTO DEL ASUNTO                     ││ RANGO      ││ NUM/AÑO ││");
  EXPECT_EQ(RowText(shown, 24, 1, 80),
            "  Av/Re Pág.│ ENTER-abrir texto │ C-consulta │ R-repetir consulta │ I-imprimir ▄");
  EXPECT_EQ(RowAttributes(shown, 24, 2, 16), "97 9E 9E 97 9E 9E 97 97 97 97 97 9F 97 9E 9E");
  EXPECT_EQ(RowAttributes(shown, 24, 67, 70), "9F 97 9E 97");
  EXPECT_EQ(RowText(shown, 25, 1, 80), "  " + Repeat("▀", 78));
  EXPECT_EQ(CellsNotIn(shown, 25, 3, 25, 80, 0x78), "");
  EXPECT_EQ(shown.Attribute(24, 80), 0x78);
  EXPECT_EQ(RowText(shown, 23, 1, 4), "└───");
  EXPECT_EQ(RowAttributes(shown, 23, 1, 2), "78 7F");
}

TEST(ListScreen, FirstPageOfPack1InStripesWithEntry0Highlighted) {
  BrowseFixture f;
  const VideoBuffer& shown = f.Browse(1, {}).front();
  EXPECT_EQ(RowText(shown, 23, 66, 78), " Pág.: 1 / 6 ");
  EXPECT_EQ(RowAttributes(shown, 23, 66, 78), "7E 7E 7E 7E 7E 7E 7F 7F 7F 7F 7E 7E 7E");
  for (int i = 0; i < 14; ++i) {
    EXPECT_EQ(RowText(shown, 9 + i, 2, 78), " " + Shown(f.catalogue, 1, i)) << "row " << i;
    const std::uint8_t stripe = i == 0 ? 0x0F : i % 2 == 0 ? 0xF0 : 0x70;
    EXPECT_EQ(CellsNotIn(shown, 9 + i, 2, 9 + i, 78, stripe), "") << "row " << i;
  }
}

TEST(ListBrowser, DownOnThe14thRowFlipsThePageOnTheSameEntry) {
  BrowseFixture f;
  for (int i = 0; i < 15; ++i) f.keyboard.keys.push_back(kKeyDown);
  f.keyboard.keys.insert(f.keyboard.keys.end(), {kKeyUp, kKeyUp, kKeyEscape});
  RunListBrowser(f.context, 1);
  const auto& frames = f.screen.display.frames;
  ASSERT_EQ(frames.size(), 18u);
  const VideoBuffer& on13 = frames[13];
  EXPECT_EQ(RowText(on13, 22, 2, 78), " " + Shown(f.catalogue, 1, 13));
  EXPECT_EQ(on13.Attribute(22, 2), 0x0F);
  const VideoBuffer& flipped = frames[14];
  EXPECT_EQ(RowText(flipped, 23, 66, 78), " Pág.: 2 / 6 ");
  EXPECT_EQ(RowText(flipped, 9, 2, 78), " " + Shown(f.catalogue, 1, 13));
  EXPECT_EQ(flipped.Attribute(9, 2), 0x0F);
  EXPECT_EQ(frames[15].Attribute(10, 2), 0x0F) << "the next Down highlights entry 14";
  EXPECT_EQ(frames[16].Attribute(9, 2), 0x0F);
  const VideoBuffer& back = frames[17];
  EXPECT_EQ(back.Attribute(22, 2), 0x0F) << "Up on the first row shows entry 13 on the previous page's 14th row";
  EXPECT_EQ(RowText(back, 23, 66, 78), " Pág.: 1 / 6 ");
}

TEST(ListBrowser, EndShowsTheFirstRowOfTheLastPage) {
  BrowseFixture f;
  const VideoBuffer& shown = f.Browse(1, {kKeyEnd}).back();
  EXPECT_EQ(RowText(shown, 23, 66, 78), " Pág.: 6 / 6 ");
  EXPECT_EQ(RowText(shown, 9, 2, 78), " " + Shown(f.catalogue, 1, 65));
  EXPECT_EQ(shown.Attribute(9, 2), 0x0F);
  EXPECT_EQ(RowText(shown, 20, 2, 78), " " + Shown(f.catalogue, 1, 76));
  EXPECT_EQ(RowText(shown, 21, 2, 78), std::string(77, ' ')) << "rows past the last entry stay blank";
  EXPECT_EQ(RowText(shown, 22, 2, 78), std::string(77, ' '));
  EXPECT_EQ(CellsNotIn(shown, 22, 2, 22, 78, 0x70), "");
}

TEST(ListBrowser, APackWhoseLastRowIsAMultipleOf13EndsOnAPageOfOneEntry) {
  BrowseFixture f(FixtureCatalogue({26, 1, 1, 1, 1, 1, 1, 1, 1}));
  const auto& frames = f.Browse(1, {kKeyPageDown, kKeyPageDown, kKeyPageUp});
  EXPECT_EQ(RowText(frames[1], 22, 3, 14), "pack 1 row 2") << "the 14th row of page 2 is the results row";
  EXPECT_EQ(RowText(frames[2], 23, 66, 78), " Pág.: 3 / 3 ");
  EXPECT_EQ(RowText(frames[2], 9, 3, 14), "pack 1 row 2");
  EXPECT_EQ(frames[2].Attribute(9, 2), 0x0F);
  for (int row = 10; row <= 22; ++row) EXPECT_EQ(RowText(frames[2], row, 2, 78), std::string(77, ' ')) << row;
  EXPECT_EQ(RowText(frames[3], 9, 3, 15), "pack 1 row 13");
}

TEST(ListBrowser, KeysWithoutAMeaningLeaveTheSelection) {
  BrowseFixture f;
  const auto& frames = f.Browse(2, {kKeyDown, 'x', 'q', kKeyLeft, kKeyInsert, kKeyDelete});
  for (std::size_t i = 2; i < frames.size(); ++i) EXPECT_EQ(frames[i].Attribute(10, 2), 0x0F) << "key " << i;
  EXPECT_TRUE(f.runner.calls.empty());
}

}  // namespace
}  // namespace lexorva
