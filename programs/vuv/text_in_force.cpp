/*
 * Looks through the first lines of a text for the one giving its day in force, and returns a note
 * when that day is not today's.
 */
#include "programs/vuv/text_in_force.h"

#include <algorithm>
#include <string_view>

#include "bulletin/text_head.h"

namespace lexorva {

namespace {

// The head stands under a title of a few lines; a line so named further down
// is the text's own.
constexpr std::size_t kHeadLines = 16;
// The closing blank is part of the prefix, so what follows it starts at the day.
constexpr std::string_view kInForce = "Vigente a ";

bool IsDay(std::string_view text) {
  // The length is tested first, which keeps the two indexes in range.
  if (text.size() != 10 || text[2] != '/' || text[5] != '/') return false;
  return std::all_of(text.begin(), text.end(), [](char c) { return c == '/' || (c >= '0' && c <= '9'); });
}

std::string_view WithoutLineEnd(std::string_view line) {
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n' || line.back() == ' ')) line.remove_suffix(1);
  return line;
}

}  // namespace

std::string InForceNote(const TextDocument& document, CivilDate today) {
  const std::size_t lines = std::min(document.LineCount(), kHeadLines);
  for (std::size_t at = 0; at < lines; ++at) {
    const std::string_view line = WithoutLineEnd(document.Line(at));
    // A line with the right start but another ending is passed over, and the search goes on; the
    // first well-formed one decides.
    if (!line.starts_with(kInForce) || !IsDay(line.substr(kInForce.size()))) continue;
    const std::string_view day = line.substr(kInForce.size());
    return day == SpanishDay(today.Compact()) ? std::string() : "vigente a " + std::string(day);
  }
  return {};
}

}  // namespace lexorva
