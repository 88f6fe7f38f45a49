/*
 * Turns the versions of one block into a list of rows and, for a chosen row, the text of its
 * change. VersionEntries makes the vector that VersionRows, VersionOn and ChangeText all take, so
 * an index means the same version in each of them. The wording is not taken from the entries:
 * ChangeText looks it up in the block by the entry's day. An entry with an empty norm is the day
 * the block goes out of force.
 */
#include "programs/vuv/version_texts.h"

#include <algorithm>

#include "bulletin/changes_report.h"
#include "bulletin/text_head.h"
#include "bulletin/text_layout.h"
#include "bulletin/word_diff.h"
#include "platform/vga/cp850.h"

namespace lexorva {

namespace {

// As wide as a text's lines, so that the page needs no sideways scrolling.
constexpr std::size_t kRowWidth = 76;
constexpr std::string_view kIndent = "  ";

// The static empty vector gives a day without a wording a result that outlives the call, so
// callers can keep a reference in either case.
const std::vector<std::string>& WordingOf(const VersionedBlock& block, CompactDate day) {
  static const std::vector<std::string> kNone;
  const WordingVersion* version = WordingOn(block, day);
  return version != nullptr ? version->paragraphs : kNone;
}

void AddLine(std::string& text, std::string_view line) { text.append(line).append("\r\n"); }

// A line of words wrapped at the text's width, its continuations indented.
void AddWrapped(std::string& text, std::string_view words, std::string_view indent) {
  for (const MarkedLine& line : MarkedWording({{RunKind::kSame, std::string(words)}}, kTextWidth - indent.size())) {
    AddLine(text, std::string(indent) + PlainLine(line));
  }
}

// The wording marked, its paragraphs a blank line apart as the texts lay them out.
void AddParagraphs(std::string& text, const std::vector<WordRun>& runs) {
  std::vector<WordRun> paragraph;
  const auto flush = [&] {
    if (paragraph.empty()) return;
    // Nothing is added when the text already ends in a blank line, so two never follow each other.
    if (!text.ends_with("\r\n\r\n")) AddLine(text, "");
    for (const MarkedLine& line : MarkedWording(paragraph, kTextWidth)) AddLine(text, PlainLine(line));
    paragraph.clear();
  };
  for (const WordRun& run : runs) {
    // A run may span paragraphs and a paragraph several runs: "uno\ndos" closes a paragraph after
    // "uno" and leaves "dos" open for the next run.
    for (std::size_t start = 0; start < run.text.size();) {
      const std::size_t end = std::min(run.text.find('\n', start), run.text.size());
      if (end > start) paragraph.push_back({run.kind, run.text.substr(start, end - start)});
      if (end < run.text.size()) flush();
      start = end + 1;
    }
  }
  flush();
}

std::string ChangeLine(const VersionEntry& entry, const std::string& identifier, bool first) {
  if (entry.norm.empty()) return "Sin vigor desde el " + SpanishDay(entry.day);
  if (first && entry.norm == identifier) return cp850("Redacción original, en vigor el ").str() + SpanishDay(entry.day);
  return cp850("Redacción en vigor el ").str() + SpanishDay(entry.day) + ", dada por " + entry.norm;
}

}  // namespace

std::vector<VersionEntry> VersionEntries(const BlockVersions& versions) {
  std::vector<VersionEntry> entries = VersionsOf(versions.block, versions.laterChanges);
  const std::optional<CompactDate> expires = versions.block.expires;
  // Added only past the last version's day, so the days stay in ascending order and the expiry
  // entry is last.
  if (expires && (entries.empty() || entries.back().day < *expires)) entries.push_back({*expires, {}, {}});
  return entries;
}

std::vector<std::string> VersionRows(const std::vector<VersionEntry>& entries, const std::string& identifier) {
  std::vector<std::string> rows;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const VersionEntry& entry = entries[i];
    std::string row = std::string(kIndent) + SpanishDay(entry.day) + "  ";
    if (entry.norm.empty()) {
      row += "sin vigor";
    } else if (i == 0 && entry.norm == identifier) {
      row += cp850("redacción original").str();
    } else {
      row += entry.norm + (entry.title.empty() ? "" : "  " + entry.title);
    }
    // A row of 90 bytes keeps 74 and gains "..", 76 in all.
    rows.push_back(row.size() > kRowWidth ? row.substr(0, kRowWidth - 2) + ".." : row);
  }
  return rows;
}

std::size_t VersionOn(const std::vector<VersionEntry>& entries, CompactDate day) {
  // A day before the first entry, and an empty list, give 0.
  std::size_t on = 0;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].day <= day) on = i;
  }
  return on;
}

std::string ChangeText(const BlockVersions& versions, const std::vector<VersionEntry>& entries, std::size_t chosen) {
  const VersionedBlock& block = versions.block;
  // at() throws on an index past the end, which also covers the unchecked entries[chosen - 1]
  // below.
  const VersionEntry& entry = entries.at(chosen);
  std::string text;
  AddLine(text, block.heading);
  AddLine(text, "");
  AddLine(text, ChangeLine(entry, versions.identifier, chosen == 0));
  if (!entry.title.empty()) AddWrapped(text, entry.title, kIndent);
  const std::vector<std::string>& after = WordingOf(block, entry.day);
  std::vector<WordRun> runs;
  if (chosen == 0) {
    for (const std::string& paragraph : after) runs.push_back({RunKind::kSame, paragraph + "\n"});
  } else {
    const VersionEntry& before = entries[chosen - 1];
    AddLine(text, cp850("Frente a la redacción en vigor desde el ").str() + SpanishDay(before.day) + " (" + before.norm + ")");
    runs = WordDiff(WordingOf(block, before.day), after);
    // all_of is true of an empty list, so a comparison without runs also counts as unchanged; the
    // runs are still printed.
    const bool same = std::all_of(runs.begin(), runs.end(), [](const WordRun& run) { return run.kind == RunKind::kSame; });
    if (same) AddLine(text, cp850("La redacción no cambió.").str());
  }
  AddParagraphs(text, runs);
  return text;
}

}  // namespace lexorva
