/*
 * Compares the wording of provisions between two days and reports what changed. RunChanges takes
 * one of two paths: a single source, whose changes are shown in full, or the whole library, where
 * only the changed provisions are listed with their reforms. Both find a document, stream it
 * through Compare and hand finished lines to Deliver. Those lines stay in code page 850 until they
 * leave: standard output gets them as UTF-8, the -o file through ChangesFileBytes. Error messages
 * are written directly in UTF-8.
 */
#include "programs/import/changes_command.h"

#include <functional>
#include <map>
#include <ostream>
#include <variant>

#include "bulletin/block_changes.h"
#include "bulletin/changes_report.h"
#include "bulletin/document_versions.h"
#include "bulletin/spanish_number.h"
#include "bulletin/text_head.h"
#include "bulletin/text_layout.h"
#include "data/catalogue_row.h"
#include "download/bulletin_cache.h"
#include "platform/vga/cp850.h"
#include "platform/vga/nearest_cp850.h"
#include "programs/import/catalogue_match.h"
#include "programs/import/document_input.h"

namespace lexorva {

namespace {

// The limit on what is read from a library text; a fact written after these bytes is not seen.
constexpr std::size_t kHeadBytes = 2048;
// Terminal escape sequences: 41 and 42 set a red and a green background, and the bare m resets
// everything.
constexpr std::string_view kRemovedColour = "\x1b[41m";
constexpr std::string_view kAddedColour = "\x1b[42m";
constexpr std::string_view kPlainColour = "\x1b[m";

// The start of a library text (its head), or nothing when it cannot be read.
std::optional<std::string> TextHead(const std::filesystem::path& text, const EndRequest& endRequest) {
  std::string head;
  // Keeps no more than the limit and returns false once it is reached, to end the read. With 1500
  // bytes held, a piece of 1000 adds 548. The subtraction cannot wrap, as the head never grows
  // past the limit.
  const auto take = [&](std::string_view bytes) {
    head.append(bytes.substr(0, kHeadBytes - head.size()));
    return head.size() < kHeadBytes;
  };
  if (ReadDocumentFile(text, endRequest, take)) return std::nullopt;
  return head;
}

// Where a comparison reads its document, and the day it starts from when none is asked.
struct Source {
  std::filesystem::path document;
  std::string label;                  // how messages name it: the row, or the file
  std::optional<CompactDate> textDay;  // the day the row's text was taken as in force on
};

// A row's document: the one its text's head names, else the one the cache
// found for the row; a fault (Spanish) when there is none in the cache.
std::variant<Source, std::string> RowSource(const std::string& name, const std::filesystem::path& library,
                                            const BulletinCache& cache, const EndRequest& endRequest) {
  Source source{{}, name, std::nullopt};
  std::string identifier;
  // A text that cannot be read is no fault here: the cache may still know the row's document. The
  // start day then stays unset, and Compare takes it from the document.
  if (const auto head = TextHead(library / name, endRequest)) {
    const HeadFacts facts = ReadHeadFacts(*head);
    identifier = facts.identifier;
    source.textDay = facts.inForce;
  }
  // The head goes first because it names the document this very text came from; the cache is asked
  // only when the head names none.
  if (identifier.empty()) identifier = cache.IdentifierOf(name).value_or("");
  if (identifier.empty()) {
    return name + ": el texto no procede de un documento descargado (lexorva-import --download " + name +
           " lo trae)";
  }
  // Knowing the identifier does not mean the document is stored, so this is a separate fault, and
  // its message proposes another command than the one above.
  if (!cache.HasDocument(identifier)) {
    return name + ": el documento " + identifier + " no está en la caché (lexorva-import --download --update " +
           name + " lo trae)";
  }
  source.document = cache.DocumentPath(identifier);
  return source;
}

// One document read block by block, each block compared as soon as it is read.
struct Comparison {
  ProvisionMetadata metadata;
  std::vector<BlockChange> changes;
  CompactDate from = 0;
  std::optional<std::string> fault;
};

// The start day is the one asked for, else the day of the row's text, else that of the first
// version in the document. With keepWordings false the changes come back without their before and
// after texts.
Comparison Compare(const Source& source, std::optional<CompactDate> asked, CompactDate to, bool keepWordings,
                   const EndRequest& endRequest) {
  Comparison comparison;
  std::optional<CompactDate> from = asked ? asked : source.textDay;
  // The callback needs the reader that is being built around it, so it goes through this pointer,
  // which must be set before the first Feed.
  DocumentVersionsReader* reading = nullptr;
  DocumentVersionsReader reader([&](VersionedBlock block) {
    // A file's first version's day, when no day is asked nor known.
    if (!from && !block.versions.empty()) from = block.versions.front().inForce;
    // With no start day yet, or one after the end day, there is nothing to compare. Reading goes
    // on all the same, since the metadata and the final check of the days come after it.
    if (!from || *from > to) return;
    auto change = CompareBlock(block, reading->laterChanges(), *from, to);
    if (!change) return;
    // The library run uses only the number of changes and their reforms, so the wordings are
    // dropped block by block instead of piling up.
    if (!keepWordings) change->before.clear(), change->after.clear();
    comparison.changes.push_back(std::move(*change));
  });
  reading = &reader;
  Fault readerFault;
  const auto take = [&](std::string_view bytes) {
    if (!reader.Feed(bytes, false)) readerFault = *reader.error();
    return !readerFault;
  };
  // The empty last Feed tells the reader that the document is complete, so it must come only after
  // a read without faults. Otherwise a file cut short by a read error would be judged as if it had
  // ended there.
  Fault fault = ReadDocumentFile(source.document, endRequest, take);
  if (!fault && !readerFault && !reader.Feed({}, true)) readerFault = *reader.error();
  if (readerFault || fault) {
    // The reader's fault goes first: it is the one that made the callback stop the read.
    comparison.fault = source.document.string() + ": " + *(readerFault ? readerFault : fault);
    return comparison;
  }
  comparison.metadata = reader.metadata();
  // A document that gave no day at all takes the end day, which passes the next check and yields a
  // comparison without changes.
  comparison.from = from.value_or(to);
  if (comparison.from > to) {
    comparison.fault = source.label + ": su primer día, el " + SpanishDay(comparison.from) + ", es posterior al " +
                       SpanishDay(to) + " (--from lo cambia)";
  }
  return comparison;
}


// The lines to standard output, or with -o into the file; false when the file could not be written.
bool Deliver(const std::vector<MarkedLine>& lines, const ChangesRequest& request, const ChangesSettings& settings,
             std::ostream& out, std::ostream& errors) {
  if (!request.output) {
    for (const MarkedLine& line : lines) out << OutputLine(line, settings.colours) << "\n";
    return true;
  }
  // A bare name such as "cambios.txt" has an empty parent path, so the current folder is named
  // explicitly.
  const std::filesystem::path folder = request.output->has_parent_path() ? request.output->parent_path() : ".";
  StagedFile file(folder, request.output->filename().string(), settings.calls);
  file.Write(ChangesFileBytes(lines));
  // Write's outcome is asked for here through ok(), and Commit is reached only when it holds, so a
  // failed write is never committed.
  if (!file.ok() || !file.Commit(false)) {
    errors << "lexorva-import: " << Describe(file.error()) << "\n";
    return false;
  }
  return true;
}

std::string Plain(std::string_view cp850) { return Cp850TextToUtf8(cp850); }

int OneSource(const ChangesRequest& request, const ChangesSettings& settings, std::ostream& out,
              std::ostream& errors) {
  // A file source is ready as it stands and needs no cache; a row source is replaced below by the
  // document found for it.
  Source source{*request.source, *request.source, std::nullopt};
  std::optional<BulletinCache> cache;
  if (IsRowSource(*request.source)) {
    if (!settings.cache) {
      errors << "lexorva-import: no hay carpeta para la caché: ni XDG_CACHE_HOME ni HOME están definidas\n";
      return 1;
    }
    cache.emplace(*settings.cache);
    // The cache must be open before RowSource asks it for identifiers and documents.
    if (const auto fault = cache->Open()) {
      errors << "lexorva-import: " << *fault << "\n";
      return 1;
    }
    auto found = RowSource(*request.source, request.library, *cache, *settings.endRequest);
    if (const auto* fault = std::get_if<std::string>(&found)) {
      errors << "lexorva-import: " << *fault << "\n";
      return 1;
    }
    source = std::get<Source>(found);
  }
  const Comparison comparison = Compare(source, request.from, request.to, true, *settings.endRequest);
  if (comparison.fault) {
    errors << "lexorva-import: " << *comparison.fault << "\n";
    // A stop request also surfaces as a fault of the read, so the signal decides the exit code:
    // 130 for an interrupt, signal 2, instead of 1.
    return settings.endRequest->Requested() != 0 ? 128 + settings.endRequest->Requested() : 1;
  }
  const std::size_t width = request.output ? kTextWidth : 0;
  std::vector<MarkedLine> lines = {{{RunKind::kSame, ChangesTitle(comparison.from, request.to)}}, {}};
  for (MarkedLine& line : ProvisionChangeLines(comparison.metadata, comparison.changes, width)) {
    lines.push_back(std::move(line));
  }
  if (!Deliver(lines, request, settings, out, errors)) return 1;
  if (request.output) {
    out << request.output->string() << ": " << Plain(ChangesSummary(comparison.changes.size())) << "\n";
  }
  return 0;
}

// The reforms of the changed blocks, each once, by day.
std::vector<Reform> ReformsOf(const std::vector<BlockChange>& changes) {
  // The key is day and norm together: one norm in force on two days gives two entries, while the
  // same pair met in several blocks gives one. The map's order also sorts the result, by day and
  // then by norm.
  std::map<std::pair<CompactDate, std::string>, Reform> byDay;
  for (const BlockChange& change : changes) {
    for (const Reform& reform : change.reforms) byDay.try_emplace({reform.inForce, reform.norm}, reform);
  }
  std::vector<Reform> reforms;
  for (auto& [key, reform] : byDay) reforms.push_back(std::move(reform));
  return reforms;
}

// Every row of the library with a cached document: those whose wording
// differs between the days, each with its count of blocks and its reforms.
int Library(const ChangesRequest& request, const Catalogue& catalogue, const ChangesSettings& settings,
            std::ostream& out, std::ostream& errors) {
  if (!settings.cache || !std::filesystem::is_directory(*settings.cache)) {
    errors << "lexorva-import: no hay caché de documentos descargados"
           << (settings.cache ? " en " + settings.cache->string() : std::string()) << " (lexorva-import --download la llena)\n";
    return 1;
  }
  BulletinCache cache(*settings.cache);
  if (const auto fault = cache.Open()) {
    errors << "lexorva-import: " << *fault << "\n";
    return 1;
  }
  std::vector<MarkedLine> lines;
  // The literal is split after \xA1, the code page 850 byte for í, because a following "a" would
  // be read as one more hexadecimal digit.
  const std::string days = request.from ? "del " + SpanishDay(*request.from) + " al " + SpanishDay(request.to)
                                        : "desde el d\xA1" "a de cada texto al " + SpanishDay(request.to);
  lines.push_back({{RunKind::kSame, std::string(kChangesMark) + " " + days}});
  lines.emplace_back();
  std::size_t compared = 0, changed = 0, without = 0, failed = 0;
  for (const RowPlace& place : ProvisionRows(catalogue)) {
    if (place.row == 0 && place.pack != 1) continue;  // the shared text, once
    // Asked before every row, so a stop ends the run between documents too; nothing is delivered
    // then, not even the lines already gathered.
    if (settings.endRequest->Requested() != 0) return 128 + settings.endRequest->Requested();
    const std::string name = TextName(place);
    auto found = RowSource(name, request.library, cache, *settings.endRequest);
    // A row without a document is only counted, and the summary gives the total; one message for
    // each would bury the real faults.
    if (std::holds_alternative<std::string>(found)) {
      ++without;
      continue;
    }
    const Comparison comparison = Compare(std::get<Source>(found), request.from, request.to, false, *settings.endRequest);
    if (comparison.fault) {
      // Checked before the fault is reported, or a document interrupted by the stop would count as
      // one that does not read.
      if (settings.endRequest->Requested() != 0) return 128 + settings.endRequest->Requested();
      errors << "lexorva-import: " << name << ": " << *comparison.fault << "\n";
      ++failed;
      continue;
    }
    ++compared;
    if (comparison.changes.empty()) continue;
    ++changed;
    // The title is converted because the line is in code page 850, like the summary joined to it.
    std::string line = name + " " + comparison.metadata.identifier + " " + AsCp850(comparison.metadata.title) + ": " +
                       ChangesSummary(comparison.changes.size());
    // Without --from each provision starts from its own day, so the heading cannot give it and the
    // line must.
    if (!request.from) line += " desde el " + SpanishDay(comparison.from);
    lines.push_back({{RunKind::kSame, line}});
    for (const Reform& reform : ReformsOf(comparison.changes)) {
      lines.push_back({{RunKind::kSame, "  " + reform.norm + " en vigor el " + SpanishDay(reform.inForce)}});
    }
  }
  lines.emplace_back();
  // Noun and verb both follow the number changed, not the number compared: one changed of several
  // compared gives "disposición" and "cambia". The sentence is built in UTF-8, converted for the
  // report and used unconverted for the confirmation.
  std::string summary = SpanishNumber(changed) + (changed == 1 ? " disposición" : " disposiciones") + " de " +
                        SpanishNumber(compared) + (changed == 1 ? " cambia" : " cambian") + " de redacción";
  if (without > 0) summary += "; " + SpanishNumber(without) + (without == 1 ? " entrada" : " entradas") + " sin documento en la caché";
  if (failed > 0) summary += "; " + SpanishNumber(failed) + (failed == 1 ? " documento" : " documentos") + " no se leen";
  lines.push_back({{RunKind::kSame, AsCp850(summary)}});
  if (!Deliver(lines, request, settings, out, errors)) return 1;
  if (request.output) out << request.output->string() << ": " << summary << "\n";
  // Documents that did not read do not hold back the report, but they still make the exit code 1.
  return failed == 0 ? 0 : 1;
}

}  // namespace

std::string OutputLine(const MarkedLine& line, bool colours) {
  std::string text;
  for (const MarkedSegment& segment : line) {
    // Without colours PlainLine supplies the marks; with them the bare text is used and the
    // background takes their place. A removed "rey" becomes \x1b[41mrey\x1b[m, and the reset keeps
    // the colour from running into the next segment. Converting segment by segment cannot split a
    // character, as code page 850 uses one byte for each.
    if (segment.kind == RunKind::kSame || !colours) {
      text += Cp850TextToUtf8(PlainLine({segment}));
    } else {
      text.append(segment.kind == RunKind::kRemoved ? kRemovedColour : kAddedColour)
          .append(Cp850TextToUtf8(segment.text))
          .append(kPlainColour);
    }
  }
  return text;
}

ChangesSettings ChangesSettingsFromEnvironment() {
  ChangesSettings settings;
  settings.cache = DefaultCacheFolder();
  // Output sent to a file or a pipe keeps the written marks, so no escape sequences end up in it.
  settings.colours = ::isatty(STDOUT_FILENO) == 1;
  return settings;
}

// "0" is tested apart because the shared text has no "n.p" name.
bool IsRowSource(const std::string& source) { return source == "0" || ReadEntryFileName(source).has_value(); }

int RunChanges(const ChangesRequest& request, const Catalogue& catalogue, const ChangesSettings& settings,
               std::ostream& out, std::ostream& errors) {
  // With a source the catalogue is not consulted: the row's text and the cache are enough to find
  // the document.
  if (request.source) return OneSource(request, settings, out, errors);
  return Library(request, catalogue, settings, out, errors);
}

}  // namespace lexorva
