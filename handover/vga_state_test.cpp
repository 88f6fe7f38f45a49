/*
 * Checks that a VGA state survives being written as text and read back, that the text is exactly
 * the documented line, and that malformed text decodes to nothing. The last test carries a state
 * into a video buffer and out again. The format is pinned by literal strings, because a round trip
 * alone would still pass if writer and reader changed together.
 */
#include "handover/vga_state.h"

#include <gtest/gtest.h>

namespace lexorva {
namespace {

TEST(VgaStateTest, TheTwoLooksAndTheExtremesSurviveTheRoundTrip) {
  const VgaState states[] = {
      {true, {0, 0, 38}},     // the standard look, before a text is opened
      {false, {33, 33, 58}},  // the program's look, kept for the report
      {true, {0, 0, 0}},
      {false, {63, 63, 63}},
  };
  for (const VgaState& state : states) {
    const std::string text = EncodeVgaState(state);
    // An empty optional never equals a state, so this also fails when decoding gives nothing.
    EXPECT_EQ(DecodeVgaState(text.c_str()), state) << text;
  }
}

TEST(VgaStateTest, WritesTheDocumentedFormat) {
  EXPECT_EQ(EncodeVgaState({false, {33, 33, 58}}), "blink=0;dac1=33,33,58");
  EXPECT_EQ(EncodeVgaState({true, {0, 0, 38}}), "blink=1;dac1=0,0,38");
}

// The cases cover missing fields, a blink above 1, a component above 63, trailing text, signs, a
// number beyond int, swapped fields and wrong case.
TEST(VgaStateTest, MalformedValuesGiveNothing) {
  const char* const cases[] = {
      "",
      "blink=1",
      "blink=2;dac1=0,0,38",
      "blink=1;dac1=64,0,38",
      "blink=1;dac1=0,0",
      "blink=1;dac1=0,0,38,",
      "blink=1;dac1=0,0,38 ",
      "blink=1;dac1=-1,0,38",
      "blink=1;dac1=+1,0,38",
      "blink=1;dac1=0,0,99999999999999999999",
      "dac1=0,0,38;blink=1",
      "BLINK=1;DAC1=0,0,38",
  };
  for (const char* text : cases) EXPECT_EQ(DecodeVgaState(text), std::nullopt) << "\"" << text << "\"";
  EXPECT_EQ(DecodeVgaState(nullptr), std::nullopt);
}

TEST(VgaStateTest, IsReadFromAndAppliedToTheVideoBuffer) {
  VideoBuffer buffer;
  ApplyVgaState({false, {33, 33, 58}}, buffer);
  EXPECT_FALSE(buffer.blinkEnabled);
  EXPECT_EQ(buffer.dac[1], (DacColour{33, 33, 58}));
  EXPECT_EQ(buffer.dac[2], kStandardDac[2]) << "only register 1 travels";
  EXPECT_EQ(VgaStateOf(buffer), (VgaState{false, {33, 33, 58}}));
}

}  // namespace
}  // namespace lexorva
