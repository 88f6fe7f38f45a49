#include "programs/import/download_run.h"

#include <algorithm>
#include <ostream>

#include "platform/signals/stop_signals.h"
#include "programs/import/download_command.h"
#include "programs/import/missing_texts.h"
#include "programs/import/row_provision.h"

namespace lexorva::tools {

namespace {

constexpr std::size_t kHitsShown = 3;

std::string DayOf(const std::string& compact) {
  if (compact.size() < 8) return compact;
  return compact.substr(6, 2) + "/" + compact.substr(4, 2) + "/" + compact.substr(0, 4);
}

// "BOE-A-1990-90011 Ley 3/1990 de 03/02/1990"
std::string HitSummary(const ServiceHit& hit) {
  std::string summary = hit.metadata.identifier;
  for (const std::string* part : {&hit.metadata.rank, &hit.metadata.number}) {
    if (!part->empty()) summary += " " + *part;
  }
  if (!hit.metadata.date.empty()) summary += " de " + DayOf(hit.metadata.date);
  return summary;
}

std::string Hits(const std::vector<ServiceHit>& hits) {
  std::string list;
  for (std::size_t i = 0; i < hits.size() && i < kHitsShown; ++i) list += (i == 0 ? "" : "; ") + HitSummary(hits[i]);
  if (hits.size() > kHitsShown) list += "; y " + std::to_string(hits.size() - kHitsShown) + " más";
  return list;
}

std::string Count(std::size_t n, const char* one, const char* many) {
  return SpanishNumber(n) + " " + (n == 1 ? one : many);
}

}  // namespace

DownloadRun::DownloadRun(const DownloadRequest& request, const ImportOptions& options, const Catalogue& catalogue,
                         const DownloadSettings& settings, BulletinCache& cache, std::vector<DownloadWork> work,
                         std::ostream& out)
    : request_(request),
      options_(options),
      catalogue_(catalogue),
      cache_(cache),
      work_(std::move(work)),
      out_(out),
      client_(settings.service),
      progress_(out, settings.terminal, settings.columns, work_.size()) {}

int DownloadRun::Go(std::ostream& errors) {
  for (std::size_t i = 0; i < work_.size() && StopSignal() == 0 && !serviceFault_; ++i) {
    const DownloadWork& row = work_[i];
    progress_.Begin(i, RowLabel(catalogue_, row.place));
    if (written_.contains(row.name)) {  // a document found for an earlier row went here too
      Note(row, Result::kWritten, "escrito con el documento de otra entrada");
      continue;
    }
    std::optional<ServiceHit> provision = FindProvision(row);
    bool changed = false;
    if (provision && HaveDocument(row, *provision, changed)) ImportDocument(row, *provision, changed);
  }
  progress_.End();
  if (serviceFault_) {
    errors << "lexorva-import: " << *serviceFault_ << "\n";
    if (writtenRows_ + thereRows_ + notFound_.size() + failed_.size() == 0) return 1;
  }
  Summary();
  if (StopSignal() != 0) return 128 + StopSignal();
  return notFound_.empty() && failed_.empty() && !serviceFault_ ? 0 : 1;
}

std::optional<ServiceHit> DownloadRun::FindProvision(const DownloadWork& row) {
  ServiceHit known;
  if (request_.identifier) {  // the user's choice, kept for --update as a found one is
    known.metadata.identifier = *request_.identifier;
    cache_.RememberIdentifier(row.name, known.metadata.identifier);
    return known;
  }
  known.metadata.identifier = cache_.IdentifierOf(row.name).value_or("");
  if (!known.metadata.identifier.empty()) return known;  // a second run asks no search
  const std::vector<std::string> queries = RowQueries(catalogue_, row.place);
  if (queries.empty()) {
    Note(row, Result::kNotFound, "la entrada no da número ni fecha por los que buscarla");
    return std::nullopt;
  }
  std::vector<ServiceHit> found;
  for (const std::string& query : queries) {
    auto answer = client_.Search(query);
    if (const auto* fault = std::get_if<RequestFault>(&answer)) {
      Fault(row, *fault);
      return std::nullopt;
    }
    const auto& hits = std::get<std::vector<ServiceHit>>(answer);
    found.insert(found.end(), hits.begin(), hits.end());
    const std::vector<ServiceHit> candidates = RowCandidates(catalogue_, row.place, hits);
    if (candidates.size() > 1) {
      Note(row, Result::kNotFound, SpanishNumber(candidates.size()) + " candidatos: " + Hits(candidates));
      return std::nullopt;
    }
    if (candidates.size() == 1) {
      cache_.RememberIdentifier(row.name, candidates[0].metadata.identifier);
      SaveCache();
      return candidates[0];
    }
  }
  Note(row, Result::kNotFound,
       found.empty() ? "el servicio no la tiene" : "el servicio no la tiene; encontró: " + Hits(found));
  return std::nullopt;
}

bool DownloadRun::HaveDocument(const DownloadWork& row, ServiceHit& provision, bool& changed) {
  const std::string identifier = provision.metadata.identifier;
  bool fetch = !cache_.HasDocument(identifier);
  if (!fetch && request_.update && checked_.insert(identifier).second) {
    auto answer = client_.Search("identificador:\"" + identifier + "\"");
    if (const auto* fault = std::get_if<RequestFault>(&answer)) {
      Fault(row, *fault);
      return false;
    }
    for (const ServiceHit& hit : std::get<std::vector<ServiceHit>>(answer)) {
      if (hit.metadata.identifier == identifier) provision = hit;
    }
    changed = fetch = !provision.updated.empty() && provision.updated != cache_.UpdatedOf(identifier);
  }
  if (!fetch) return true;
  if (const auto fault = client_.FetchDocument(identifier, cache_)) {
    Fault(row, *fault);
    return false;
  }
  cache_.RememberUpdated(identifier, provision.updated);
  SaveCache();
  return true;
}

bool DownloadRun::IsOurs(const std::string& name) const {
  std::error_code error;
  const std::filesystem::path path = options_.library / name;
  return !std::filesystem::exists(path, error) || IsDemoText(catalogue_, options_.library, name) ||
         cache_.IsImportedText(path);
}

void DownloadRun::ImportDocument(const DownloadWork& row, const ServiceHit& provision, bool changed) {
  std::vector<std::string> report;
  const std::string& identifier = provision.metadata.identifier;
  if (!changed) {
    Import(identifier, options_, report);
  } else {
    // A changed document replaces the texts an import wrote, one by one, and
    // keeps those a user wrote (unless --replace).
    std::vector<std::string> names = {row.name};
    const auto key = ReadProvisionKey(provision.metadata);
    if (!options_.as && std::holds_alternative<ProvisionKey>(key)) {
      const Placement placement = PlaceProvision(catalogue_, std::get<ProvisionKey>(key));
      if (!placement.names.empty()) names = placement.names;
    }
    for (const std::string& name : names) {
      ImportOptions one = options_;
      one.as = name;
      one.replace = options_.replace || IsOurs(name);
      Import(identifier, one, report);
    }
  }
  std::string line;
  for (const std::string& part : report) line += (line.empty() ? "" : "; ") + part;
  std::error_code error;
  if (written_.contains(row.name)) {
    Note(row, Result::kWritten, line);
  } else if (std::filesystem::exists(options_.library / row.name, error) &&
             !IsDemoText(catalogue_, options_.library, row.name)) {
    Note(row, Result::kThere, "se conserva el texto que ya estaba (--replace lo sustituye)");
  } else {
    Note(row, Result::kFailed, line);
  }
}

void DownloadRun::Import(const std::string& identifier, const ImportOptions& options,
                         std::vector<std::string>& report) {
  const ImportOutcome outcome = ImportFile(cache_.DocumentPath(identifier), options, catalogue_, std::nullopt);
  for (const std::string& name : outcome.written) {
    written_.insert(name);
    cache_.RememberText(options_.library / name);
  }
  // The cached document's path says nothing to the reader: the row and the
  // identifier do.
  const std::string path = cache_.DocumentPath(identifier).string() + ": ";
  report.push_back(outcome.report.starts_with(path) ? outcome.report.substr(path.size()) : outcome.report);
  if (!outcome.written.empty()) SaveCache();
}

bool DownloadRun::Fault(const DownloadWork& row, const RequestFault& fault) {
  if (fault.kind == RequestFault::kService) serviceFault_ = fault.text;
  if (fault.kind != RequestFault::kProvision) return false;
  Note(row, Result::kFailed, fault.text);
  return true;
}

void DownloadRun::Note(const DownloadWork& row, Result result, const std::string& line) {
  switch (result) {
    case Result::kWritten: ++writtenRows_; break;
    case Result::kThere: ++thereRows_; break;
    case Result::kNotFound: notFound_.push_back({row.place, line}); break;
    case Result::kFailed: failed_.push_back({row.place, line}); break;
  }
  progress_.Outcome(row.name + ": " + line);
}

void DownloadRun::SaveCache() {
  // An index that cannot be written costs only searches on the next run.
  (void)cache_.Save();
}

// The rows listed first and the counts last, where a terminal shows them.
void DownloadRun::Summary() const {
  if (!notFound_.empty()) {
    out_ << "No encontrados (--id BOE-A-AAAA-NNNNN --as N.P trae el que sea):\n";
    for (const Listed& row : notFound_) out_ << "  " << RowSummary(catalogue_, row.place) << ": " << row.why << "\n";
  }
  if (!failed_.empty()) {
    out_ << "Fallidos:\n";
    for (const Listed& row : failed_) out_ << "  " << RowSummary(catalogue_, row.place) << ": " << row.why << "\n";
  }
  out_ << Count(writtenRows_, "texto escrito", "textos escritos") << ", "
       << Count(thereRows_, "ya estaba", "ya estaban") << ", "
       << Count(notFound_.size(), "no encontrado", "no encontrados") << ", "
       << Count(failed_.size(), "fallido", "fallidos") << "\n"
       << std::flush;
}

}  // namespace lexorva::tools
