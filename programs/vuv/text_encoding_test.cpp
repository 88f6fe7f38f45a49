#include "programs/vuv/text_encoding.h"

#include <gtest/gtest.h>

#include "platform/vga/cp850.h"
#include "platform/vga/nearest_cp850.h"

namespace lexorva {
namespace {

TEST(TextEncodingTest, OnlyWellFormedUtf8BeyondAsciiIsTakenForUtf8) {
  const struct {
    const char* bytes;
    bool utf8;
  } cases[] = {
      {"el r\xC3\xA9gimen", true},
      {"\xE2\x80\x9Cnuevo\xE2\x80\x9D \xF0\x9F\x93\x9C", true},
      {"el r\x82gimen", false},           // code page 850
      {"\xDA\xC4\xC4\xBF", false},        // a frame of the report
      {"solo ASCII\r\n", false},          // the same either way: shown as it is
      {"", false},
      {"\xC0\xAF", false},                // an overlong form
      {"\xED\xA0\x80", false},            // a surrogate
      {"\xF4\x90\x80\x80", false},        // past U+10FFFF
      {"bien \xC3\xA9 y mal \xC3", false},  // cut short
  };
  for (const auto& c : cases) EXPECT_EQ(IsUtf8BeyondAscii(c.bytes), c.utf8) << c.bytes;
}

TEST(TextEncodingTest, AUtf8TextReadsInCodePage850) {
  const std::string converted =
      AsCp850("Art\xC3\xAD\x63ulo 1.\r\n\xE2\x80\x9CR\xC3\xA9gimen\xE2\x80\x9D \xE2\x80\x93 10 \xE2\x82\xAC\t\xE4\xB8\xAD\n");
  EXPECT_EQ(converted, "Art\xA1" "culo 1.\r\n\"R\x82gimen\" - 10 EUR\t?\n");
}

}  // namespace
}  // namespace lexorva
