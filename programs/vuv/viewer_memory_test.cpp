// The viewer when memory runs out: a test program of its own, since it
// replaces the global operator new with one that refuses, while a test asks,
// every allocation above a size (testing/memory_short.cpp).

#include <gtest/gtest.h>

#include "programs/vuv/testing/memory_short.h"
#include "tests/support/temp_folder.h"
#include "programs/vuv/viewer.h"
#include "tests/support/screen_dump.h"

namespace lexorva {
namespace {

using testing::DumpScreen;
using testing::MemoryShort;
using testing::RowText;
using testing::ScreenFixture;
using testing::TempFolder;

// A megabyte of short lines.
std::string Megabyte() {
  std::string text;
  while (text.size() < (1u << 20)) text += "linea de un texto largo\r\n";
  return text;
}

TEST(ViewerMemoryTest, ATextTooBigForTheMemoryLeftSaysSoAndReturnsOne) {
  TempFolder home;
  home.Write("grande.txt", Megabyte());
  ScreenFixture f;
  ScriptedKeyboard keyboard{'x', 'y'};
  int status = 0;
  {
    const MemoryShort memory(256u << 10);
    status = ViewFile(f.screen, keyboard, "c:\\grande.txt", home.Path());
  }
  EXPECT_EQ(status, 1);
  EXPECT_NE(RowText(f.buffer, 13).find("El fichero c:\\grande.txt no cabe en la memoria que queda"), std::string::npos)
      << DumpScreen(f.buffer);
  EXPECT_EQ(keyboard.keys.size(), 1u);
}

// The text is shown; only the search's folded copy of it does not fit.
TEST(ViewerMemoryTest, ASearchWithoutMemoryForItSaysSoAndTheTextStays) {
  const TextDocument document(Megabyte());
  ScreenFixture f;
  ScriptedKeyboard keyboard{kKeyPageDown, 'b', 'l', 'a', 'r', 'g', 'o', kKeyEnter, kKeyEscape};
  {
    const MemoryShort memory(512u << 10);
    ViewText(f.screen, keyboard, document, "1.1");
  }
  EXPECT_TRUE(keyboard.keys.empty());
  EXPECT_NE(RowText(f.buffer, 1).find("líneas 24-46 de"), std::string::npos) << RowText(f.buffer, 1);
  EXPECT_TRUE(RowText(f.buffer, 25).starts_with(" No queda memoria para buscar en este texto")) << DumpScreen(f.buffer);
}

}  // namespace
}  // namespace lexorva
