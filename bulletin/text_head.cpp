/*
 * Turns a provision's metadata into the lines that head its text, and reads the identifier and the
 * day back out of such a head. HeadLines puts the identification first, then either the lines for
 * the published wording or those for the consolidation and the day; StatusLine words a repeal
 * separately. ReadHeadFacts goes the other way, line by line, and its day prefix is cut from what
 * InForceLine writes, so that writer and reader agree. Nothing is kept between calls.
 */
#include "bulletin/text_head.h"

#include <algorithm>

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

// Given as both indent and hanging for a change, but as indent alone for the short closing count.
constexpr std::size_t kChangeIndent = 2;

void AddPublishedLines(const ProvisionMetadata& metadata, std::vector<HeadLine>& lines) {
  const auto published = ParseCompactDate(metadata.publication);
  lines.push_back({"Texto original publicado" + (published ? " el " + SpanishDay(*published) : std::string()) +
                   ", sin las modificaciones posteriores"});
  for (const std::string& change : metadata.laterChanges) lines.push_back({change, kChangeIndent, kChangeIndent});
  // The list may hold fewer changes than were counted: 12 counted and 10 listed add "y 2 más". The
  // test also keeps the unsigned subtraction below from wrapping.
  if (metadata.laterChangeCount > metadata.laterChanges.size()) {
    lines.push_back(
        {"y " + SpanishNumber(metadata.laterChangeCount - metadata.laterChanges.size()) + " m\xC3\xA1s", kChangeIndent});
  }
}

// The head is the text's first lines: the title, the identification, the
// consolidation and the day.
constexpr std::size_t kHeadLines = 15;

bool IsDigits(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// "BOE-A-1979-90001" at the start of the line, before a blank or the line's end.
std::string LeadingIdentifier(std::string_view line) {
  const std::string_view word = line.substr(0, line.find(' '));
  // The size is tested before word[10] is read, and 12 leaves at least one character after that
  // hyphen: the year stands at 6 to 9, the number from 11 on.
  if (!word.starts_with("BOE-A-") || word.size() < 12 || word[10] != '-') return {};
  if (!IsDigits(word.substr(6, 4)) || !IsDigits(word.substr(11))) return {};
  return std::string(word);
}

// "Vigente a 30/06/1998" gives 19980630.
std::optional<CompactDate> InForceDayOf(std::string_view line) {
  // The day passed in is cut off again, so its value does not matter.
  const std::string prefix = InForceLine(19000101).substr(0, std::string_view("Vigente a ").size());
  if (!line.starts_with(prefix) || line.size() < prefix.size() + 10) return std::nullopt;
  const std::string_view day = line.substr(prefix.size(), 10);
  if (day[2] != '/' || day[5] != '/') return std::nullopt;
  return ParseCompactDate(std::string(day.substr(6, 4)) + std::string(day.substr(3, 2)) + std::string(day.substr(0, 2)));
}

}  // namespace

HeadFacts ReadHeadFacts(std::string_view head) {
  HeadFacts facts;
  std::size_t lines = 0;
  for (std::size_t at = 0; at < head.size() && lines < kHeadLines; ++lines) {
    const std::size_t end = std::min(head.find_first_of("\r\n", at), head.size());
    std::string_view line = head.substr(at, end - at);
    // CR LF is stepped over as one line end; taken as two it would add an empty line each time and
    // use up kHeadLines twice as fast.
    at = end + (head.substr(end).starts_with("\r\n") ? 2 : 1);
    // Indented lines match too, and a line of blanks alone becomes empty.
    line.remove_prefix(std::min(line.find_first_not_of(' '), line.size()));
    if (facts.identifier.empty()) facts.identifier = LeadingIdentifier(line);
    if (!facts.inForce) facts.inForce = InForceDayOf(line);
  }
  return facts;
}

std::string SpanishDay(const std::string& compact) {
  // This also keeps substr(6, 2) from throwing on a text shorter than six characters.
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

// A repeal date decides alone, asked or not: with 20210402, the day 20210401 gives nothing and
// 20210402 gives the status. The same date governs spent force as well.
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
