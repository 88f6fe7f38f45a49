/*
 * Turns the changes of a provision's blocks into lines of segments, each segment a run of same,
 * removed or added text, and those lines into the bytes of a file. Runs of words pass through
 * LineFiller, which breaks them to a width with the marks counted in; with width 0 the wording of
 * a block is cut at paragraph ends instead. Marks stay out of the segments until PlainLine writes
 * them, and ParseMarkedLine reads them back. Both directions build segments through Append, so
 * that neighbours of one kind share a single pair of marks.
 */
#include "bulletin/changes_report.h"

#include <memory>

#include "bulletin/text_head.h"
#include "platform/vga/nearest_cp850.h"

namespace lexorva {

namespace {

constexpr std::size_t kMarkWidth = 4;  // an opening and a closing
constexpr std::string_view kReformIndent = "  ";
constexpr std::string_view kReformHanging = "      ";

// Anything but kRemoved gets the added marks, kSame included, so callers must ask only for a
// marked kind.
std::string_view Opening(RunKind kind) { return kind == RunKind::kRemoved ? kRemovedOpen : kAddedOpen; }
std::string_view Closing(RunKind kind) { return kind == RunKind::kRemoved ? kRemovedClose : kAddedClose; }

// Keeps two rules of a line: no segment is empty, and no two neighbours are of one kind.
// LineFiller's count of characters depends on the second, since it charges marks only where the
// kind changes.
void Append(MarkedLine& line, RunKind kind, std::string_view text) {
  if (text.empty()) return;
  if (!line.empty() && line.back().kind == kind) {
    line.back().text.append(text);
  } else {
    line.push_back({kind, std::string(text)});
  }
}

// Fills lines of at most `width` characters (marks counted) with the
// paragraph's words, broken at blanks; a word longer than a line is cut.
class LineFiller {
 public:
  // Finished lines go to the caller's vector, which must outlive the filler. A width of 0 means no
  // limit: the whole text becomes one line.
  LineFiller(std::size_t width, std::string_view firstPrefix, std::string_view nextPrefix,
             std::vector<MarkedLine>& lines)
      : width_(width), nextPrefix_(nextPrefix), lines_(lines) {
    Start(firstPrefix);
  }

  void Add(RunKind kind, std::string_view text) {
    for (std::size_t start = 0; start < text.size();) {
      const bool blank = text[start] == ' ';
      std::size_t end = start;
      while (end < text.size() && (text[end] == ' ') == blank) ++end;
      if (blank) {
        // Held back until a word follows, so a line never ends in a blank. Where one run ends in a
        // blank and the next begins with one, the later blank replaces the earlier.
        blank_ = {kind, std::string(text.substr(start, end - start))};
      } else {
        AddWord(kind, text.substr(start, end - start));
      }
      start = end;
    }
  }

  void Finish() {
    // A line holding nothing but its prefix is dropped, so an empty paragraph yields no line at
    // this point.
    if (words_ > 0) lines_.push_back(std::move(line_));
  }

 private:
  void Start(std::string_view prefix) {
    line_.clear();
    length_ = prefix.size();
    words_ = 0;
    Append(line_, RunKind::kSame, prefix);
    blank_ = {};
  }

  // Both marks are charged when a run opens, so the room for the closing one is already taken.
  // After unmarked text a removed "tres" costs 4 + 4 = 8; a further word of the same run costs its
  // letters alone.
  std::size_t Cost(RunKind kind, std::size_t size, RunKind lastKind) const {
    return size + (kind != RunKind::kSame && kind != lastKind ? kMarkWidth : 0);
  }

  void AddWord(RunKind kind, std::string_view word) {
    const RunKind last = line_.empty() ? RunKind::kSame : line_.back().kind;
    const bool withBlank = words_ > 0 && !blank_.text.empty();
    const std::size_t blankCost = withBlank ? Cost(blank_.kind, blank_.text.size(), last) : 0;
    const RunKind before = withBlank ? blank_.kind : last;
    const std::size_t cost = blankCost + Cost(kind, word.size(), before);
    // Start drops the pending blank and sets words_ to 0, so the repeated call cannot wrap again.
    // The end of a run is a place to break as well, even with no blank there: "[-cuatro-]" and
    // "{+cinco+}" need 10 + 9 characters and part at width 12.
    if (width_ != 0 && words_ > 0 && length_ + cost > width_) {
      lines_.push_back(std::move(line_));
      Start(nextPrefix_);
      return AddWord(kind, word);
    }
    if (withBlank) Append(line_, blank_.kind, blank_.text);
    blank_ = {};
    const std::size_t room = width_ == 0 ? word.size() : width_ - std::min(width_, length_ + blankCost);
    const std::size_t marks = Cost(kind, 0, before);  // none for a word that continues its run
    // Only the first word of a line gets here, as a later one that did not fit has already moved
    // on. With width 20 and no prefix, an added word of 28 letters leaves 20 - 4 = 16 letters on
    // this line and 12 for the next. Where the room does not exceed the marks the word is set
    // whole, since a cut would take no letters and the recursion would not end.
    if (width_ != 0 && word.size() + marks > room && room > marks) {  // a word longer than a line
      Append(line_, kind, word.substr(0, room - marks));
      ++words_;
      lines_.push_back(std::move(line_));
      Start(nextPrefix_);
      return AddWord(kind, word.substr(room - marks));
    }
    length_ += cost;
    Append(line_, kind, word);
    ++words_;
  }

  std::size_t width_;
  std::string nextPrefix_;
  std::vector<MarkedLine>& lines_;
  MarkedLine line_;
  std::size_t length_ = 0;
  std::size_t words_ = 0;
  MarkedSegment blank_;  // the blank before the next word, set down only with it
};

std::vector<MarkedLine> Filled(std::string_view text, std::size_t width) {
  std::vector<MarkedLine> lines;
  LineFiller filler(width, kReformIndent, kReformHanging, lines);
  filler.Add(RunKind::kSame, text);
  filler.Finish();
  return lines;
}

void AddLines(std::vector<MarkedLine>& lines, std::vector<MarkedLine> more) {
  for (MarkedLine& line : more) lines.push_back(std::move(line));
}

MarkedLine PlainText(std::string text) { return text.empty() ? MarkedLine{} : MarkedLine{{RunKind::kSame, std::move(text)}}; }

std::string ReformLine(const Reform& reform) {
  std::string line = reform.norm + " en vigor el " + SpanishDay(reform.inForce);
  if (!reform.title.empty()) line += ": " + reform.title;
  return line;
}

// The reform that added the block, as its reforms name it when they do.
Reform AddingReform(const BlockChange& change) {
  for (const Reform& reform : change.reforms) {
    if (reform.norm == change.norm && reform.inForce == change.day) return reform;
  }
  // No listed reform matches, so the line is made from the block's own norm and day, without a
  // title.
  return {change.norm, {}, change.day};
}

// What happened to the block, on the line after its heading.
std::string KindLine(const BlockChange& change) {
  switch (change.kind) {
    case ChangeKind::kAdded:
      // The literal is split because a hexadecimal escape takes every hex digit after it, and the
      // "a" of "adido" is one.
      return "a\xA4" "adido por " + ReformLine(AddingReform(change));
    case ChangeKind::kRepealed:
      return change.day == 0 ? "sin vigor" : "sin vigor desde " + SpanishDay(change.day);
    case ChangeKind::kGone:
      return "ya no est\xA0 en el documento";
    case ChangeKind::kChanged:
      break;
  }
  return {};
}

}  // namespace

std::string ChangesTitle(CompactDate from, CompactDate to) {
  return std::string(kChangesMark) + " del " + SpanishDay(from) + " al " + SpanishDay(to);
}

bool IsChangesText(std::string_view firstLine) { return firstLine.starts_with(kChangesMark); }

MarkedLine ParseMarkedLine(std::string_view line) {
  MarkedLine segments;
  std::size_t start = 0;
  while (start < line.size()) {
    std::size_t open = std::string_view::npos;
    RunKind kind = RunKind::kSame;
    std::size_t close = std::string_view::npos;
    for (const RunKind candidate : {RunKind::kRemoved, RunKind::kAdded}) {
      const std::size_t at = line.find(Opening(candidate), start);
      if (at == std::string_view::npos || (open != std::string_view::npos && at >= open)) continue;
      const std::size_t end = line.find(Closing(candidate), at + Opening(candidate).size());
      // An opening with no closing after it is passed over and does not hide the other kind: "el
      // art. [-3 y {+b+}" still gives an added "b". Of two complete pairs the one that opens first
      // wins, and marks inside it stay as text.
      if (end == std::string_view::npos) continue;
      open = at, kind = candidate, close = end;
    }
    if (open == std::string_view::npos) break;
    Append(segments, RunKind::kSame, line.substr(start, open - start));
    Append(segments, kind, line.substr(open + 2, close - open - 2));
    start = close + 2;
  }
  Append(segments, RunKind::kSame, line.substr(std::min(start, line.size())));
  return segments;
}

std::string PlainLine(const MarkedLine& line) {
  std::string text;
  for (const MarkedSegment& segment : line) {
    if (segment.kind == RunKind::kSame) {
      text += segment.text;
    } else {
      text.append(Opening(segment.kind)).append(segment.text).append(Closing(segment.kind));
    }
  }
  return text;
}

namespace {

// A paragraph a line: the runs cut at the line ends only.
std::vector<MarkedLine> ParagraphLines(const std::vector<WordRun>& runs) {
  // One line is open from the start, so that back() is valid for the first run.
  std::vector<MarkedLine> lines(1);
  for (const WordRun& run : runs) {
    for (std::size_t start = 0; start < run.text.size();) {
      const std::size_t end = std::min(run.text.find('\n', start), run.text.size());
      Append(lines.back(), run.kind, std::string_view(run.text).substr(start, end - start));
      if (end < run.text.size()) lines.emplace_back();
      start = end + 1;
    }
  }
  // A final line end opens a line that nothing fills; that one goes, while empty paragraphs
  // further up stay as empty lines.
  if (lines.back().empty()) lines.pop_back();
  return lines;
}

}  // namespace

std::vector<MarkedLine> MarkedWording(const std::vector<WordRun>& runs, std::size_t width) {
  if (width == 0) return ParagraphLines(runs);
  std::vector<MarkedLine> lines;
  // The reference member makes a LineFiller unassignable, so each paragraph gets a new object
  // through the pointer.
  auto filler = std::make_unique<LineFiller>(width, "", "", lines);
  for (const WordRun& run : runs) {
    for (std::size_t start = 0; start < run.text.size();) {
      const std::size_t end = std::min(run.text.find('\n', start), run.text.size());
      filler->Add(run.kind, std::string_view(run.text).substr(start, end - start));
      if (end < run.text.size()) {  // the paragraph ends
        filler->Finish();
        filler = std::make_unique<LineFiller>(width, "", "", lines);
      }
      start = end + 1;
    }
  }
  filler->Finish();
  return lines;
}

std::string ChangesSummary(std::size_t blocks) {
  if (blocks == 0) return "Ning\xA3n bloque cambia de redacci\xA2n";
  if (blocks == 1) return "1 bloque cambia de redacci\xA2n";
  return std::to_string(blocks) + " bloques cambian de redacci\xA2n";
}

std::vector<MarkedLine> BlockChangeLines(const BlockChange& change, std::size_t width) {
  std::vector<MarkedLine> lines;
  lines.push_back(PlainText(change.heading.empty() ? "[" + change.id + "]" : change.heading));
  if (std::string kind = KindLine(change); !kind.empty()) AddLines(lines, Filled(kind, width));
  // For an added block AddingReform gives back the matching entry of this list, which is therefore
  // skipped; other reforms of the block are still listed.
  for (const Reform& reform : change.reforms) {
    // The provision that added the block is named on the line before.
    if (change.kind == ChangeKind::kAdded && reform == AddingReform(change)) continue;
    AddLines(lines, Filled(ReformLine(reform), width));
  }
  lines.emplace_back();
  AddLines(lines, MarkedWording(WordDiff(change.before, change.after), width));
  return lines;
}

std::vector<MarkedLine> ProvisionChangeLines(const ProvisionMetadata& metadata, const std::vector<BlockChange>& changes,
                                             std::size_t width) {
  std::vector<MarkedLine> lines;
  std::string name = metadata.identifier;
  if (!metadata.title.empty()) {
    // Appended piece by piece: GCC 12 at -O3 takes a literal plus a temporary for an overlapping copy.
    if (!name.empty()) name += ' ';
    name += AsCp850(metadata.title);
  }
  if (!name.empty()) {
    std::vector<MarkedLine> heading;
    LineFiller filler(width, "", "", heading);
    filler.Add(RunKind::kSame, name);
    filler.Finish();
    AddLines(lines, std::move(heading));
  }
  lines.push_back(PlainText(ChangesSummary(changes.size())));
  for (const BlockChange& change : changes) {
    lines.emplace_back();
    AddLines(lines, BlockChangeLines(change, width));
  }
  return lines;
}

std::string ChangesFileBytes(const std::vector<MarkedLine>& lines) {
  std::string bytes;
  for (const MarkedLine& line : lines) bytes.append(PlainLine(line)).append("\r\n");
  // Byte 26 is the end-of-file character of DOS text files.
  bytes += '\x1A';
  return bytes;
}

}  // namespace lexorva
