/*
 * Writes the blink switch and colour register 1 as one line of text for a child's environment, and
 * parses such a line back. Parsing runs a chain of small takers over one string_view, each cutting
 * what it matched off the front, so the fields must come in the written order with nothing left
 * over. Both directions use the same field constants, which keeps them in step.
 */
#include "handover/vga_state.h"

#include <charconv>
#include <string_view>

namespace lexorva {

namespace {

constexpr std::string_view kBlinkField = "blink=";
constexpr std::string_view kRegisterField = ";dac1=";
constexpr int kDacMaximum = 63;

// Takes `literal` off the front of `text`.
bool Take(std::string_view& text, std::string_view literal) {
  if (!text.starts_with(literal)) return false;
  text.remove_prefix(literal.size());
  return true;
}

// Takes a decimal number 0..maximum off the front of `text`.
bool TakeNumber(std::string_view& text, int maximum, int& value) {
  // from_chars would accept a minus sign, so the first character must be a digit.
  if (text.empty() || text.front() < '0' || text.front() > '9') return false;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // A number too big for int sets error and leaves value unchanged, so value alone would not show
  // the failure.
  if (error != std::errc() || value > maximum) return false;
  text.remove_prefix(static_cast<std::size_t>(end - text.data()));
  return true;
}

bool TakeComponent(std::string_view& text, std::uint8_t& component) {
  int value = 0;
  if (!TakeNumber(text, kDacMaximum, value)) return false;
  component = static_cast<std::uint8_t>(value);
  return true;
}

}  // namespace

std::string EncodeVgaState(const VgaState& state) {
  const DacColour& c = state.register1;
  // The mask keeps six bits, so each component is written within the 0..63 the decoder accepts; 70
  // would go out as 6.
  return std::string(kBlinkField) + (state.blinkEnabled ? "1" : "0") + std::string(kRegisterField) +
         std::to_string(c.red & kDacMaximum) + "," + std::to_string(c.green & kDacMaximum) + "," +
         std::to_string(c.blue & kDacMaximum);
}

std::optional<VgaState> DecodeVgaState(const char* text) {
  if (text == nullptr) return std::nullopt;
  std::string_view rest(text);
  VgaState state;
  int blink = 0;
  DacColour& c = state.register1;
  // The chain stops at the first piece that fails. Components taken before that are already in
  // state, so state may be returned only when the whole chain held.
  const bool wellFormed = Take(rest, kBlinkField) && TakeNumber(rest, 1, blink) && Take(rest, kRegisterField) &&
                          TakeComponent(rest, c.red) && Take(rest, ",") && TakeComponent(rest, c.green) &&
                          Take(rest, ",") && TakeComponent(rest, c.blue) && rest.empty();
  if (!wellFormed) return std::nullopt;
  state.blinkEnabled = blink == 1;
  return state;
}

VgaState VgaStateOf(const VideoBuffer& buffer) { return {buffer.blinkEnabled, buffer.dac[1]}; }

void ApplyVgaState(const VgaState& state, VideoBuffer& buffer) {
  buffer.blinkEnabled = state.blinkEnabled;
  buffer.dac[1] = state.register1;
}

void HandOverVgaState(ProgramRunner& runner, const VgaState& state) {
  runner.SetChildVariable(kVgaStateVariable, EncodeVgaState(state));
}

}  // namespace lexorva
