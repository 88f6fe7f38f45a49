#pragma once
// The VGA state one program leaves for the next: the blink switch and colour
// register 1, the two things the program changes. A child finds it in one
// environment variable, whose format is written and read only here:
//
//   LEXORVA_VGA=blink=0;dac1=33,33,58
//
// blink is 1 (bit 7 blinks) or 0 (bright backgrounds); dac1 is register 1 as
// the DAC keeps it, red, green and blue, each 0..63 in decimal.

#include <optional>
#include <string>

#include "platform/system/program_runner.h"
#include "platform/vga/video_buffer.h"

namespace lexorva {

inline constexpr char kVgaStateVariable[] = "LEXORVA_VGA";

struct VgaState {
  bool blinkEnabled = true;
  DacColour register1 = kStandardDac[1];
  friend bool operator==(const VgaState&, const VgaState&) = default;
};

std::string EncodeVgaState(const VgaState& state);

// Nothing for a missing (null) or malformed value; the caller then keeps the
// standard look.
std::optional<VgaState> DecodeVgaState(const char* text);

VgaState VgaStateOf(const VideoBuffer& buffer);
void ApplyVgaState(const VgaState& state, VideoBuffer& buffer);

// The children started from now on find this state, in place of whatever our
// own environment held.
void HandOverVgaState(ProgramRunner& runner, const VgaState& state);

}  // namespace lexorva
