#pragma once
// What heads an imported text under its title, so that a reader can cite it:
// the identifier and ELI address; for a consolidated text the day of its last
// update and the day it was taken as in force on; for the daily bulletin's
// text that it is the original wording, and the later changes its analysis
// names; and the provision's repeal, from the day it took effect. UTF-8.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bulletin/provision_metadata.h"

namespace lexorva {

// The day the text was taken as in force on, and whether --in-force-on gave it
// (else it is today).
struct InForceDay {
  CompactDate day;
  bool asked = false;
};

// "30/06/1998"; a text that is not a day as it is.
std::string SpanishDay(const std::string& compact);
std::string SpanishDay(CompactDate day);

// "Vigente a 30/06/1998", the line the viewer reads the day from.
std::string InForceLine(CompactDate day);

struct HeadLine {
  std::string text;
  std::size_t indent = 0;  // the later changes stand indented under the line naming them
  std::size_t hanging = 0;  // and a change longer than a line continues further in
};

// The lines, each one piece of the text; none for a text without metadata.
std::vector<HeadLine> HeadLines(const ProvisionMetadata& metadata, InForceDay inForce, bool published);

// "DEROGADA el 02/04/2021 - VIGENCIA AGOTADA" when the day is on or after the
// repeal (a repeal or spent force without a day: only for today's text);
// empty otherwise.
std::string StatusLine(const ProvisionMetadata& metadata, InForceDay inForce);

// What the head of a text in the library (code page 850, its first lines)
// says of where it comes from: the identifier that starts one of its lines
// ("BOE-A-1979-90001 · ELI: ..."), and the day of its "Vigente a" line.
struct HeadFacts {
  std::string identifier = {};
  std::optional<CompactDate> inForce = {};
};
HeadFacts ReadHeadFacts(std::string_view head);

}  // namespace lexorva
