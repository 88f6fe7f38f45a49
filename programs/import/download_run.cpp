/*
 * Takes a list of catalogue rows from an unknown provision to an imported text, in stages that Go
 * runs in a fixed order: identify, ask about updates, fetch and import, report. work_ and rows_
 * run in parallel, so one index names a row in both, and a row's done flag keeps later stages from
 * taking it up again. Outcomes go through Note, which fills the counters and lists that Summary
 * prints and Go turns into a status. The cache index carries what was learnt to the next run, so
 * it is saved along the way and not just at the end.
 */
#include "programs/import/download_run.h"

#include <algorithm>
#include <ostream>

#include "bulletin/document_size.h"
#include "bulletin/spanish_number.h"
#include "bulletin/text_head.h"
#include "download/document_check.h"
#include "platform/error/error.h"
#include "platform/system/ordinary_file.h"
#include "platform/system/system_date.h"
#include "programs/import/missing_texts.h"
#include "programs/import/row_provision.h"

namespace lexorva {

namespace {

constexpr std::size_t kHitsShown = 3;
constexpr int kHeadLines = 20;  // the title and the head that says what the text is


// A folder as a shell takes it back: bare when it is plain, else in single quotes.
std::string ShellWord(const std::string& word) {
  const bool plain = !word.empty() && std::all_of(word.begin(), word.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           std::string_view("/._-+~").find(c) != std::string_view::npos;
  });
  if (plain) return word;
  std::string quoted = "'";
  // Nothing can be escaped inside single quotes, so a quote closes the string, adds an escaped one
  // and opens it again: l'any becomes 'l'\''any'.
  for (const char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// What a text says of the law: its bytes but the head's line of the date of
// the last consolidation, which a new consolidation changes even when the
// wording stays. Empty for a text that cannot be read.
std::string WordingOf(const std::filesystem::path& text) {
  const WholeFile file = ReadOrdinaryFile(text, kLargestDocument);
  std::string_view rest = file.bytes;
  std::string wording;
  for (int number = 0; !rest.empty(); ++number) {
    const std::size_t end = std::min(rest.find('\n'), rest.size());
    const std::string_view line = rest.substr(0, end);
    rest.remove_prefix(std::min(end + 1, rest.size()));
    // Skipped in the first 20 lines, numbers 0 to 19; further down the same words belong to the
    // law and count as wording.
    if (number < kHeadLines && line.starts_with("Texto consolidado ")) continue;
    wording.append(line).append(1, '\n');
  }
  return wording;
}

// A cached document whole; empty when it cannot be read (it then reads as no document).
std::string ReadDocument(const std::filesystem::path& path) {
  WholeFile file = ReadOrdinaryFile(path, kLargestDocument);
  return file.error.Ok() ? std::move(file.bytes) : std::string();
}

}  // namespace

// The initialisers read the member work_ and not the moved-from parameter, so work_ must stay
// declared before rows_ and progress_. The request, options, catalogue, cache and stream are held
// by reference and have to outlive the run, and options.endRequest must not be null.
DownloadRun::DownloadRun(const DownloadRequest& request, const ImportOptions& options, const Catalogue& catalogue,
                         const DownloadSettings& settings, BulletinCache& cache, std::vector<DownloadWork> work,
                         std::ostream& out)
    : request_(request),
      options_(options),
      catalogue_(catalogue),
      cache_(cache),
      work_(std::move(work)),
      rows_(work_.size()),
      out_(out),
      client_(settings.service, *options.endRequest),
      progress_(out, settings.terminal, settings.columns, work_.size()) {}

int DownloadRun::Go(std::ostream& errors) {
  if (FindProvisions() && CheckUpdates()) BringDocuments();
  // Runs whatever happened above, since a kept copy whose new document did not arrive is still on
  // the disk.
  DropKept();
  progress_.End();
  if (serviceFault_) {
    errors << "lexorva-import: " << *serviceFault_ << "\n";
    if (writtenRows_ + thereRows_ + notFound_.size() + failed_.size() == 0) return 1;
  }
  if (checkedUpdates_) WriteChanges();
  Summary();
  // A stop outranks the other outcomes: signal 2 gives 130 even when some rows failed.
  if (const int stop = options_.endRequest->Requested(); stop != 0) return 128 + stop;
  // A row can be left without an outcome when the run ended early, and it sits in none of the
  // lists, so the done flags are asked as well.
  const bool allDone = std::all_of(rows_.begin(), rows_.end(), [](const Row& row) { return row.done; });
  return allDone && notFound_.empty() && failed_.empty() && !serviceFault_ ? 0 : 1;
}

bool DownloadRun::FindProvisions() {
  // asking[k] is the place of rows_[askingRow[k]]: the finder sees just the rows that need a
  // search, and the second list leads its findings back.
  std::vector<RowPlace> asking;
  std::vector<std::size_t> askingRow;
  for (std::size_t i = 0; i < work_.size(); ++i) {
    ServiceHit known;
    if (request_.identifier) {  // the user's choice, kept for --update as a found one is
      known.metadata.identifier = *request_.identifier;
      cache_.RememberIdentifier(work_[i].name, known.metadata.identifier);
      rows_[i].chosen = true;
    } else {
      known.metadata.identifier = cache_.IdentifierOf(work_[i].name).value_or("");  // a second run asks no search
    }
    if (!known.metadata.identifier.empty()) {
      // This provision holds an identifier and nothing more; CheckUpdates puts the service's full
      // answer in its place when there is one.
      rows_[i].provision = known;
    } else if (RowClause(catalogue_, work_[i].place, SearchForm::kNumber) ||
               RowClause(catalogue_, work_[i].place, SearchForm::kDay) ||
               RowClause(catalogue_, work_[i].place, SearchForm::kTitle)) {
      asking.push_back(work_[i].place);
      askingRow.push_back(i);
    } else {
      Note(i, Result::kNotFound, "la entrada no da número, fecha ni título por los que buscarla");
    }
  }
  if (asking.empty()) return true;
  progress_.Begin(0, "buscando " + Plural(asking.size(), "entrada", "entradas") + " en el servicio");
  RowFinder finder(client_, catalogue_, *options_.endRequest, [&](const RowPlace& place, const std::string& line) {
    progress_.Outcome(TextName(place) + ": " + line);
  });
  std::vector<RowFinding> findings;
  // Find has to leave one finding for each row asked, also when it ends early, because the loop
  // below reads findings[k] unchecked and keeps what was found before the fault.
  const std::optional<RequestFault> ended = finder.Find(asking, findings);
  for (std::size_t k = 0; k < asking.size(); ++k) {
    const std::size_t i = askingRow[k];
    RowFinding& found = findings[k];
    if (found.provision) {
      rows_[i].provision = found.provision;
      rows_[i].byTitle = found.byTitle;
      cache_.RememberIdentifier(work_[i].name, found.provision->metadata.identifier);
    } else if (found.failure) {
      Note(i, Result::kFailed, *found.failure);
    } else if (found.severalStood) {
      Note(i, Result::kNotFound, SpanishNumber(found.candidates.size()) + " candidatos", found.candidates);
    } else if (!ended) {  // asked in every form it has
      // After an early end this branch is not taken: the row was perhaps not asked in full, so it
      // stays undone instead of being called not found.
      std::string why = found.candidates.empty() ? "el servicio no la tiene" : "el servicio no la tiene; se le parecen:";
      if (!found.refused.empty()) why += " (" + Joined(found.refused, "; ") + ")";
      Note(i, Result::kNotFound, why, found.candidates);
    }
  }
  SaveCache();
  // work_.size() is the index of no row: the fault concerns the search as a whole, and Fault then
  // marks no single row as failed.
  if (ended) return Fault(work_.size(), *ended);
  return true;
}

bool DownloadRun::CheckUpdates() {
  if (!request_.update) return true;
  checkedUpdates_ = true;
  std::vector<std::string> identifiers, clauses;
  for (const Row& row : rows_) {
    if (!row.provision || row.done) continue;
    const std::string& id = row.provision->metadata.identifier;
    if (!cache_.HasDocument(id) || std::find(identifiers.begin(), identifiers.end(), id) != identifiers.end()) continue;
    identifiers.push_back(id);
    clauses.push_back(IdentifierClause(id));
  }
  if (identifiers.empty()) return true;
  progress_.Begin(0, "preguntando por " + Plural(identifiers.size(), "documento", "documentos") + " de la caché");
  std::map<std::string, ServiceHit> now;
  std::size_t batchSize = kRowsASearch;
  const BatchCalls calls{[&](const std::vector<std::size_t>& asked, const std::vector<ServiceHit>& hits) {
                           for (const ServiceHit& hit : hits) {
                             for (const std::size_t k : asked) {
                               // One answer covers a batch of documents, and the hits are matched
                               // by identifier instead of by their order. Here k indexes
                               // identifiers and clauses alike.
                               if (hit.metadata.identifier == identifiers[k]) now[identifiers[k]] = hit;
                             }
                           }
                         },
                         // A document the service will not be asked about stays as it is.
                         [](std::size_t, const std::string&) {}, [](const std::vector<std::size_t>&, const std::string&) {}};
  if (auto ended = SearchInBatches(client_, clauses, batchSize, calls)) {
    checkedUpdates_ = false;  // what changed is not known: an earlier cambios.txt stays
    return Fault(work_.size(), *ended);
  }
  for (Row& row : rows_) {
    if (!row.provision) continue;
    const auto found = now.find(row.provision->metadata.identifier);
    if (found == now.end()) continue;
    row.provision = found->second;
    // Any different date counts, not just a later one, and an empty date from the service proves
    // nothing.
    row.changed = !found->second.updated.empty() && found->second.updated != cache_.UpdatedOf(found->first);
  }
  return true;
}

void DownloadRun::BringDocuments() {
  std::vector<std::string> fetching;
  std::map<std::string, ServiceHit> asked;
  std::map<std::string, bool> usable;  // a cached document that still reads as the one it stands for
  for (Row& row : rows_) {
    if (!row.provision || row.done) continue;
    const std::string& id = row.provision->metadata.identifier;
    if (!usable.contains(id)) {
      // Checked once for each identifier, however many rows share the document.
      // CheckCachedDocument gives something when there is a fault, hence the negation.
      usable[id] = cache_.HasDocument(id) && !CheckCachedDocument(cache_.DocumentPath(id), id);
    }
    const bool needed = row.changed || !usable[id];
    // A document that went from the cache is new to the texts it wrote: --update replaces them.
    if (needed && request_.update) row.changed = true;
    // The test has to come before the next line adds the identifier, or nothing would be fetched.
    // Three rows that share one document put it in the list once.
    if (needed && !asked.contains(id)) fetching.push_back(id);
    if (needed) asked[id] = *row.provision;
  }
  // What is in the cache already goes in first.
  for (std::size_t i = 0; i < rows_.size() && options_.endRequest->Requested() == 0; ++i) {
    if (rows_[i].provision && !rows_[i].done && !asked.contains(rows_[i].provision->metadata.identifier)) ImportRow(i);
  }
  if (fetching.empty() || options_.endRequest->Requested() != 0) return;
  if (request_.update) {
    for (const std::string& id : fetching) {
      if (usable[id]) KeepOldDocument(id);
    }
  }
  const auto arrived = [&](const std::string& id, const std::optional<RequestFault>& fault) {
    if (!fault) {
      // The new date is recorded once the document is here; after a failed download the old date
      // stays, so the next --update sees the change again.
      cache_.RememberUpdated(id, asked[id].updated);
      SaveCache();
    }
    // All rows waiting for this document are settled now. Importing the first may write the texts
    // of the others, and ImportRow then notes them without a second import.
    for (std::size_t i = 0; i < rows_.size(); ++i) {
      if (!rows_[i].provision || rows_[i].done || rows_[i].provision->metadata.identifier != id) continue;
      if (fault) {
        Fault(i, *fault);
      } else {
        ImportRow(i);
      }
    }
    if (!fault) CompareWithKept(id);
  };
  if (const auto ended = client_.FetchDocuments(fetching, cache_, arrived)) Fault(work_.size(), *ended);
}

void DownloadRun::ImportRow(std::size_t index) {
  const DownloadWork& row = work_[index];
  const Row& known = rows_[index];
  const std::string& identifier = known.provision->metadata.identifier;
  progress_.Begin(shown_++, RowLabel(catalogue_, row.place));
  if (written_.contains(row.name)) {  // a document found for an earlier row went here too
    Note(index, Result::kWritten, "escrito con el documento de otra entrada");
    return;
  }
  std::error_code error;
  const std::filesystem::path path = options_.library / row.name;
  // A demo text counts as absent: if the import does not write, the row ends as failed and not as
  // already there.
  const bool there = std::filesystem::exists(path, error) && !IsDemoText(catalogue_, options_.library, row.name);
  if (request_.update && !known.changed && there && cache_.IsImportedText(path)) {
    sameTexts_.push_back(row.name);
    Note(index, Result::kThere, identifier + ": sin cambios");
    return;
  }
  std::vector<std::string> report;
  // With nothing to override, the document is imported once with the run's own options, and may
  // write more texts than this row's.
  if (!known.changed && !known.byTitle && !known.chosen) {
    Import(identifier, options_, report);
  } else {
    // A changed document replaces the texts an import wrote, one by one, and
    // keeps those a user wrote (unless --replace); a row placed by its title
    // or by --id gets it whatever its metadata say.
    std::vector<std::string> names;
    const auto key = ReadProvisionKey(known.provision->metadata);
    if (known.changed && std::holds_alternative<ProvisionKey>(key)) {
      names = PlaceProvision(catalogue_, std::get<ProvisionKey>(key)).names;
    }
    // The row's own text is imported even when the metadata place the document elsewhere: with row
    // 10.1 and places 3 and 4 the list becomes 10.1, 3, 4. If the key cannot be read, it is the
    // row alone.
    if (std::find(names.begin(), names.end(), row.name) == names.end()) names.insert(names.begin(), row.name);
    for (const std::string& name : names) {
      if (!written_.contains(name)) ImportAs(identifier, name, report);  // once a run
    }
  }
  const std::string line = Joined(report, "; ") + (known.byTitle ? " (por su título)" : "");
  if (written_.contains(row.name)) {
    if (known.byTitle) byTitle_.push_back(row.name + " (" + identifier + ")");
    Note(index, Result::kWritten, line);
  } else if (there) {  // not written: as it was
    Note(index, Result::kThere, "se conserva el texto que ya estaba (--replace lo sustituye)");
  } else {
    Note(index, Result::kFailed, line);
  }
}

// A day asked for now wins over the one recorded for the text, and that over the run's default.
// chosen stays empty only in the last case, which lets the caller tell a deliberate day from the
// default.
CompactDate DownloadRun::DayFor(const std::string& name, std::optional<CompactDate>& chosen) const {
  chosen = options_.inForceOnAsked ? std::optional<CompactDate>(options_.inForceOn)
                              : cache_.ChosenDayOf(options_.library / name);
  return chosen.value_or(options_.inForceOn);
}

void DownloadRun::ImportAs(const std::string& identifier, const std::string& name, std::vector<std::string>& report) {
  const std::filesystem::path path = options_.library / name;
  // Read before the import overwrites the file; afterwards there would be nothing to compare with.
  const std::string before = request_.update ? WordingOf(path) : std::string();
  ImportOptions one = options_;
  one.as = name;
  one.replace = options_.replace || IsOurs(name);
  std::optional<CompactDate> chosen;
  one.inForceOn = DayFor(name, chosen);
  one.inForceOnAsked = chosen.has_value();  // the text says the day it stands as
  Import(identifier, one, report);
  // A text that did not exist before, or was not written now, is neither changed nor the same, so
  // it enters no list.
  if (!request_.update || before.empty() || !written_.contains(name)) return;
  const std::string as = chosen ? name + " (vigente a " + SpanishDay(*chosen) + ")" : name;
  (WordingOf(path) == before ? sameTexts_ : changedTexts_).push_back(as);
}

void DownloadRun::Import(const std::string& identifier, const ImportOptions& options,
                         std::vector<std::string>& report) {
  const ImportOutcome outcome = ImportFile(cache_.DocumentPath(identifier), options, catalogue_, std::nullopt);
  const std::optional<CompactDate> chosen =
      options_.inForceOnAsked || options.inForceOn != options_.inForceOn ? std::optional(options.inForceOn) : std::nullopt;
  for (const std::string& name : outcome.written) {
    written_.insert(name);
    writtenFrom_[identifier].push_back(name);
    cache_.RememberText(options_.library / name, chosen);
  }
  // The cached document's path says nothing to the reader: the row and the
  // identifier do.
  const std::string path = cache_.DocumentPath(identifier).string() + ": ";
  report.push_back(outcome.report.starts_with(path) ? outcome.report.substr(path.size()) : outcome.report);
  // Saved after each import that wrote something, so that a run cut short does not lose the record
  // of these texts.
  if (!outcome.written.empty()) SaveCache();
}

bool DownloadRun::IsOurs(const std::string& name) const {
  std::error_code error;
  const std::filesystem::path path = options_.library / name;
  return !std::filesystem::exists(path, error) || IsDemoText(catalogue_, options_.library, name) ||
         cache_.IsImportedText(path);
}

// A service fault or a stop concerns the whole run: the row, if there is one, stays without an
// outcome and false comes back. Other faults cost one row, noted as failed when index is a real
// one, and the run goes on.
bool DownloadRun::Fault(std::size_t index, const RequestFault& fault) {
  if (fault.kind == RequestFault::kService) serviceFault_ = fault.text;
  if (fault.kind == RequestFault::kService || fault.kind == RequestFault::kStopped) return false;
  if (index < work_.size()) Note(index, Result::kFailed, fault.text);
  return true;
}

// Meant for one call a row: a second would count it twice, which the done checks in the callers
// prevent. Candidates are kept for the not-found rows alone.
void DownloadRun::Note(std::size_t index, Result result, const std::string& line, std::vector<ServiceHit> candidates) {
  rows_[index].done = true;
  const RowPlace& place = work_[index].place;
  switch (result) {
    case Result::kWritten: ++writtenRows_; break;
    case Result::kThere: ++thereRows_; break;
    case Result::kNotFound: notFound_.push_back({place, line, std::move(candidates)}); break;
    case Result::kFailed: failed_.push_back({place, line}); break;
  }
  progress_.Outcome(work_[index].name + ": " + line);
}

// A link keeps the old document's bytes when the new one is renamed over
// its name; where the file system has no links, a copy.
void DownloadRun::KeepOldDocument(const std::string& identifier) {
  const std::filesystem::path document = cache_.DocumentPath(identifier);
  std::filesystem::path kept = document;
  // += adds to the file name where /= would open a folder: document.xml gives
  // document.xml.anterior, beside the original, so the link stays within one file system.
  kept += ".anterior";
  std::error_code error;
  // A copy left by an earlier run would make both the link and the copy fail, since neither
  // overwrites.
  std::filesystem::remove(kept, error);
  std::filesystem::create_hard_link(document, kept, error);
  // A successful copy clears error again, so the next line records the old document if either way
  // worked.
  if (error) std::filesystem::copy_file(document, kept, error);
  if (!error) kept_[identifier] = kept;
}

void DownloadRun::CompareWithKept(const std::string& identifier) {
  const auto kept = kept_.find(identifier);
  if (kept == kept_.end()) return;
  ProvisionChanges provision;
  provision.texts = writtenFrom_[identifier];
  // If the imports wrote nothing, the loop names the first row that stands for this document; it
  // stops there because texts is no longer empty.
  for (std::size_t i = 0; i < work_.size() && provision.texts.empty(); ++i) {
    if (rows_[i].provision && rows_[i].provision->metadata.identifier == identifier) provision.texts.push_back(work_[i].name);
  }
  std::optional<CompactDate> chosen;
  provision.day = provision.texts.empty() ? options_.inForceOn : DayFor(provision.texts.front(), chosen);
  // Both versions are read in full before the old file is removed and its entry erased, which
  // leaves DropKept nothing to do for it.
  const DocumentVersions before = ReadDocumentVersions(ReadDocument(kept->second));
  const DocumentVersions after = ReadDocumentVersions(ReadDocument(cache_.DocumentPath(identifier)));
  std::error_code error;
  std::filesystem::remove(kept->second, error);
  kept_.erase(kept);
  if (before.error || after.error) return;  // a document that does not read has been said so by its import
  provision.metadata = after.metadata;
  provision.changes = CompareDocuments(before, after, provision.day);
  if (!provision.changes.empty()) wordingChanges_.push_back(std::move(provision));
}

void DownloadRun::DropKept() {
  std::error_code error;
  for (const auto& [identifier, kept] : kept_) std::filesystem::remove(kept, error);
  kept_.clear();
}

void DownloadRun::WriteChanges() {
  const CivilDate today = SystemDate();
  const std::string text = ChangesFileText(wordingChanges_, today.Compact());
  const ChangesFileOutcome outcome = WriteChangesFile(options_.library, text);
  const std::string file = (options_.library / kChangesFileName).string();
  if (!outcome.ours) {
    changesFileLine_ = file + " no es una lista de cambios de lexorva-import: se deja como est\xC3\xA1";
  } else if (!outcome.error.Ok()) {
    changesFileLine_ = "no se puede escribir " + file + ": " + Describe(outcome.error);
  } else if (!wordingChanges_.empty()) {
    // The literal is split after \xB1 because a hex escape takes all hex digits that follow, and
    // the a and d of the next word are hex digits.
    changesFileLine_ = "Las redacciones, con lo quitado y lo a\xC3\xB1" "adido, en " + file + " (vuv cambios.txt las muestra)";
  }
}

void DownloadRun::SaveCache() {
  // An index that cannot be written costs only searches on the next run.
  (void)cache_.Save();
}

void DownloadRun::ListRows(const char* heading, const std::vector<Listed>& rows) const {
  if (rows.empty()) return;
  out_ << heading << "\n";
  for (const Listed& row : rows) {
    out_ << "  " << RowSummary(catalogue_, row.place) << ": " << row.why << "\n";
    // Of five candidates three are shown, and the line after the loop says that 2 more exist.
    for (std::size_t i = 0; i < row.candidates.size() && i < kHitsShown; ++i) {
      out_ << "    " << HitSummary(row.candidates[i]) << "\n"
           << "      lexorva-import --id " << row.candidates[i].metadata.identifier << " --as "
           << TextName(row.place) << " -C " << ShellWord(options_.library.string()) << "\n";
    }
    if (row.candidates.size() > kHitsShown) out_ << "    y " << SpanishNumber(row.candidates.size() - kHitsShown) << " más\n";
  }
}

// The rows listed first and the counts last, where a terminal shows them.
void DownloadRun::Summary() const {
  ListRows("No encontrados (--id BOE-A-AAAA-NNNNN --as N.P trae el que sea):", notFound_);
  ListRows("Fallidos:", failed_);
  if (!byTitle_.empty()) out_ << "Encontrados por su título: " << Joined(byTitle_, ", ") << "\n";
  if (!changedTexts_.empty()) out_ << "Con el texto cambiado: " << Joined(changedTexts_, ", ") << "\n";
  if (!sameTexts_.empty()) out_ << "Sin cambios: " << Joined(sameTexts_, ", ") << "\n";
  PrintChanges(out_, wordingChanges_);
  if (!changesFileLine_.empty()) out_ << changesFileLine_ << "\n";
  if (options_.endRequest->Requested() != 0) {
    const auto left = static_cast<std::size_t>(std::count_if(rows_.begin(), rows_.end(), [](const Row& row) { return !row.done; }));
    out_ << "Parado a petición: " << Plural(left, "entrada quedó sin consultar", "entradas quedaron sin consultar") << "\n";
  }
  // The totals count rows, not files: a row whose text came with another row's document is among
  // the written, and a row without an outcome is in none of them.
  out_ << Plural(writtenRows_, "texto escrito", "textos escritos") << ", "
       << Plural(thereRows_, "ya estaba", "ya estaban") << ", "
       << Plural(notFound_.size(), "no encontrado", "no encontrados") << ", "
       << Plural(failed_.size(), "fallido", "fallidos") << "\n"
       << std::flush;
}

}  // namespace lexorva
