#include "bulletin/text_head.h"

#include "bulletin/consolidated_reader.h"
#include "bulletin/spanish_number.h"

namespace lexorva {

namespace {

constexpr std::string_view kDot = " \xC2\xB7 ";  // " · "

// The day of a date that may carry the time after it ("20261201T101010Z").
std::optional<CompactDate> DayOfStamp(const std::string& stamp) {
  return ParseCompactDate(std::string_view(stamp).substr(0, 8));
}

std::string Identification(const ProvisionMetadata& metadata) {
  std::string line = metadata.identifier;
  if (!metadata.eli.empty()) line.append(line.empty() ? "" : kDot).append("ELI: " + metadata.eli);
  return line;
}

std::string ConsolidationLine(const ProvisionMetadata& metadata) {
  std::string line = "Texto consolidado";
  if (const auto updated = DayOfStamp(metadata.updated)) {
    line.append(kDot).append("\xC3\xBAltima actualizaci\xC3\xB3n " + SpanishDay(*updated));
  }
  return line;
}

constexpr std::size_t kChangeIndent = 2;

void AddPublishedLines(const ProvisionMetadata& metadata, std::vector<HeadLine>& lines) {
  const auto published = ParseCompactDate(metadata.publication);
  lines.push_back({"Texto original publicado" + (published ? " el " + SpanishDay(*published) : std::string()) +
                   ", sin las modificaciones posteriores"});
  for (const std::string& change : metadata.laterChanges) lines.push_back({change, kChangeIndent, kChangeIndent});
  if (metadata.laterChangeCount > metadata.laterChanges.size()) {
    lines.push_back(
        {"y " + SpanishNumber(metadata.laterChangeCount - metadata.laterChanges.size()) + " m\xC3\xA1s", kChangeIndent});
  }
}

}  // namespace

std::string SpanishDay(const std::string& compact) {
  if (compact.size() != 8) return compact;
  return compact.substr(6, 2) + "/" + compact.substr(4, 2) + "/" + compact.substr(0, 4);
}

std::string SpanishDay(CompactDate day) { return SpanishDay(std::to_string(day)); }

std::string InForceLine(CompactDate day) { return "Vigente a " + SpanishDay(day); }

std::vector<HeadLine> HeadLines(const ProvisionMetadata& metadata, InForceDay inForce, bool published) {
  std::vector<HeadLine> lines;
  if (metadata.Empty()) return lines;
  if (std::string line = Identification(metadata); !line.empty()) lines.push_back({std::move(line)});
  if (published) {
    AddPublishedLines(metadata, lines);
  } else {
    lines.push_back({ConsolidationLine(metadata)});
    // The latest wording, which only a caller without a day asks for, is of no one day.
    if (inForce.day != kLatestVersion) lines.push_back({InForceLine(inForce.day)});
  }
  return lines;
}

std::string StatusLine(const ProvisionMetadata& metadata, InForceDay inForce) {
  const auto repealed = ParseCompactDate(metadata.repealDate);
  // Without a day of its own the repeal or spent force is known for today only.
  const bool inEffect = repealed ? inForce.day >= *repealed : !inForce.asked;
  if (!inEffect) return {};
  std::string status;
  if (metadata.repealed == "S") status = "DEROGADA" + (repealed ? " el " + SpanishDay(*repealed) : std::string());
  if (metadata.spent == "S") status += status.empty() ? "VIGENCIA AGOTADA" : " - VIGENCIA AGOTADA";
  return status;
}

}  // namespace lexorva
