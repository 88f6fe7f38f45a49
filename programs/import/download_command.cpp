#include "programs/import/download_command.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <ostream>

#include "data/catalogue_row.h"
#include "platform/system/output_terminal.h"
#include "programs/import/catalogue_match.h"
#include "programs/import/download_run.h"
#include "programs/import/missing_texts.h"
#include "programs/import/row_finder.h"
#include "programs/import/row_provision.h"

namespace lexorva {

namespace {

constexpr int kLongestTimeout = 600;
constexpr int kLongestPause = 60'000;
constexpr int kOwnMapping = 128 << 10;

// A whole number from the environment within [lowest, highest]; none when
// the variable is unset, and none with a line on `errors` when it is set to
// anything else.
std::optional<int> NumberFromEnvironment(const char* name, int lowest, int highest, const char* unit, int usual,
                                         std::ostream& errors) {
  const char* text = std::getenv(name);
  if (text == nullptr) return std::nullopt;
  char* end = nullptr;
  errno = 0;
  const long value = std::strtol(text, &end, 10);
  if (text[0] != '\0' && *end == '\0' && errno == 0 && value >= lowest && value <= highest) {
    return static_cast<int>(value);
  }
  errors << "lexorva-import: " << name << "=" << PrintableText(text) << " no vale (ha de ser de " << lowest << " a "
         << highest << " " << unit << "): se usa " << usual << "\n";
  return std::nullopt;
}

// Of a name already checked; "0" is taken from pack 1, where it stands first.
RowPlace PlaceOfName(const std::string& name) {
  const EntryPlace place = ReadEntryFileName(name).value_or(EntryPlace{});
  return place.row == 0 ? RowPlace{1, 0} : RowPlace{place.pack, place.row};
}

// The rows to bring: the ones named, or every one whose text is missing or
// the demo's, and with --update also those whose text an import wrote.
std::vector<DownloadWork> WorkList(const DownloadRequest& request, const ImportOptions& options, const Catalogue& catalogue,
                           const BulletinCache& cache) {
  std::vector<DownloadWork> work;
  if (request.identifier) return {{*options.as, PlaceOfName(*options.as)}};
  if (!request.texts.empty()) {
    for (const std::string& name : request.texts) {
      const bool named = std::any_of(work.begin(), work.end(), [&](const DownloadWork& w) { return w.name == name; });
      if (!named) work.push_back({name, PlaceOfName(name)});  // a row named twice is brought once
    }
    return work;
  }
  for (const RowPlace& place : ProvisionRows(catalogue)) {
    if (place.row == 0 && place.pack != 1) continue;  // the shared text, once
    const std::string name = TextName(place);
    const TextState state = StateOfText(catalogue, options.library, place.row == 0 ? 0 : place.pack, place.row);
    const bool imported = request.update && cache.IdentifierOf(name) && cache.IsImportedText(options.library / name);
    if (state != TextState::kReal || imported) work.push_back({name, place});
  }
  return work;
}

}  // namespace

DownloadSettings DownloadSettingsFromEnvironment(std::ostream& errors) {
  DownloadSettings settings;
  if (const char* base = std::getenv("LEXORVA_BULLETIN_URL"); base != nullptr && base[0] != '\0') {
    settings.service.base = base;
    while (settings.service.base.ends_with("/")) settings.service.base.pop_back();
  }
  if (const auto seconds = NumberFromEnvironment("LEXORVA_BULLETIN_TIMEOUT", 1, kLongestTimeout, "segundos",
                                                 static_cast<int>(settings.service.timeouts.whole.count()), errors)) {
    settings.service.timeouts.whole = std::chrono::seconds(*seconds);
    settings.service.timeouts.connect = std::min(settings.service.timeouts.connect, settings.service.timeouts.whole);
  }
  if (const auto pause = NumberFromEnvironment("LEXORVA_BULLETIN_PAUSE", 0, kLongestPause, "milisegundos",
                                               static_cast<int>(settings.service.pause.count()), errors)) {
    settings.service.pause = std::chrono::milliseconds(*pause);
  }
  settings.cache = DefaultCacheFolder();
  settings.terminal = OutputIsTerminal();
  if (const std::optional<int> columns = settings.terminal ? OutputColumns() : std::nullopt) settings.columns = *columns;
  return settings;
}

int RunDownload(const DownloadRequest& request, const ImportOptions& options, const Catalogue& catalogue,
                const DownloadSettings& settings, std::ostream& out, std::ostream& errors) {
#ifdef __GLIBC__
  // The run compares and writes texts of up to a few megabytes one after
  // another; a fixed threshold maps each large buffer of its own and gives
  // it back when done, where glibc's moving one would let the heap keep the
  // largest for the rest of the run.
  mallopt(M_MMAP_THRESHOLD, kOwnMapping);
#endif
  if (!settings.cache) {
    errors << "lexorva-import: no hay carpeta para la caché: ni XDG_CACHE_HOME ni HOME están definidas\n";
    return 1;
  }
  BulletinCache cache(*settings.cache);
  if (const auto fault = cache.Open()) {
    errors << "lexorva-import: " << *fault << "\n";
    return 1;
  }
  if (!cache.notice().empty()) errors << "lexorva-import: " << cache.notice() << "\n";
  const std::vector<DownloadWork> work = WorkList(request, options, catalogue, cache);
  if (work.empty()) {
    out << "Ningún texto por traer: todos los de " << options.library.string() << " son ya los verdaderos\n";
    return 0;
  }
  DownloadRun run(request, options, catalogue, settings, cache, work, out);
  return run.Go(errors);
}

int RunFind(const std::vector<std::string>& words, const DownloadSettings& settings, const EndRequest& endRequest,
            std::ostream& out, std::ostream& errors) {
  BulletinClient client(settings.service, endRequest);
  auto answer = client.Search(TitleClause(words, std::nullopt));
  if (const auto* fault = std::get_if<RequestFault>(&answer)) {
    errors << "lexorva-import: " << (fault->kind == RequestFault::kRefused ? "el servicio no acepta la consulta: " : "")
           << fault->text << "\n";
    return endRequest.Requested() != 0 ? 128 + endRequest.Requested() : 1;
  }
  const auto& hits = std::get<std::vector<ServiceHit>>(answer);
  std::size_t shown = 0;
  for (const ServiceHit& hit : hits) {
    if (!IsStateLaw(hit)) continue;
    out << HitSummary(hit) << "\n";
    ++shown;
  }
  if (shown == 0) out << "El servicio no tiene ninguna disposición estatal con esas palabras en el título\n";
  return shown == 0 ? 1 : 0;
}

}  // namespace lexorva
