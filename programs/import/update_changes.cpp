/*
 * Turns a list of provisions whose wording changed into a short UTF-8 summary on a stream and the
 * full text of the changes file, and writes that file without replacing one of the user's. The
 * mark that opens the text built by ChangesFileText is what IsChangesFile looks for on a later
 * run. WriteChangesFile relies on it, so a text that began otherwise would be taken for the user's
 * and never renewed.
 */
#include "programs/import/update_changes.h"

#include <ostream>
#include <string_view>

#include "bulletin/changes_report.h"
#include "bulletin/document_size.h"
#include "bulletin/spanish_number.h"
#include "bulletin/text_head.h"
#include "bulletin/text_layout.h"
#include "platform/system/ordinary_file.h"
#include "platform/system/staged_file.h"
#include "platform/vga/cp850.h"

namespace lexorva {

namespace {

// "10.1, 88.2 (BOE-A-1985-90010), vigente a 03/01/2027"
std::string ProvisionLine(const ProvisionChanges& provision) {
  return Joined(provision.texts, ", ") + " (" + provision.metadata.identifier + "), vigente a " +
         SpanishDay(provision.day);
}

// A line of a single run of kind kSame, so nothing in it is marked as added or removed.
MarkedLine Plain(std::string text) { return {{RunKind::kSame, std::move(text)}}; }

}  // namespace

void PrintChanges(std::ostream& out, const std::vector<ProvisionChanges>& provisions) {
  if (provisions.empty()) return;
  out << "Cambios de redacci\xC3\xB3n:\n";
  for (const ProvisionChanges& provision : provisions) {
    out << "  " << ProvisionLine(provision) << ":\n";
    for (const BlockChange& change : provision.changes) {
      // The heading and its reforms; the wording, after a blank line, goes to the file.
      for (const MarkedLine& line : BlockChangeLines(change, 0)) {
        const std::string text = PlainLine(line);
        if (text.empty()) break;
        out << "    " << Cp850ToUtf8(text) << "\n";
      }
    }
  }
}

std::string ChangesFileText(const std::vector<ProvisionChanges>& provisions, CompactDate today) {
  std::vector<MarkedLine> lines;
  // The mark has to be the very first bytes: IsChangesFile compares nothing beyond its length.
  lines.push_back(Plain(std::string(kChangesMark) + " desde la descarga anterior (lexorva-import --update del " +
                        SpanishDay(today) + ")"));
  if (provisions.empty()) {
    lines.emplace_back();
    // The literal is UTF-8, while the file is code page 850, so it is converted before it joins
    // the other lines.
    lines.push_back(Plain(Utf8ToCp850("Ningún texto de la carpeta cambió de redacción.").bytes));
  }
  for (const ProvisionChanges& provision : provisions) {
    lines.emplace_back();
    lines.push_back(Plain(std::string(kTextWidth, '\xCD')));
    lines.push_back(Plain(ProvisionLine(provision)));
    for (MarkedLine& line : ProvisionChangeLines(provision.metadata, provision.changes, kTextWidth)) {
      lines.push_back(std::move(line));
    }
  }
  return ChangesFileBytes(lines);
}

// Whether the file begins as the changes file does; never waits on a FIFO put in its place.
bool IsChangesFile(const std::filesystem::path& file) {
  std::string first;
  const auto take = [&](std::string_view bytes) {
    // Takes only what the mark still lacks: for a mark of 20 bytes, chunks of 12 and 4096 give 12
    // and then 8. The string never outgrows the mark, so the subtraction cannot wrap below zero.
    first.append(bytes.substr(0, kChangesMark.size() - first.size()));
    return first.size() < kChangesMark.size();
  };
  // A read that fails counts as not ours, which makes WriteChangesFile leave the file alone.
  return ReadOrdinaryFileInChunks(file, kLargestDocument, take).Ok() && IsChangesText(first);
}

ChangesFileOutcome WriteChangesFile(const std::filesystem::path& library, const std::string& bytes) {
  const std::filesystem::path file = library / kChangesFileName;
  std::error_code error;
  // symlink_status looks at the link itself, so a link whose target is missing still counts as a
  // file in the way.
  if (std::filesystem::exists(std::filesystem::symlink_status(file, error)) && !IsChangesFile(file)) {
    return {false, {}};
  }
  // The first value stays true even when the write fails; the failure is told by the error beside
  // it.
  return {true, WriteStagedFile(library, kChangesFileName, bytes)};
}

}  // namespace lexorva
