/*
 * Turns a command line into one run of the importer and its exit status. ReadArguments walks the
 * words once, ReadOption stores each option in an Arguments value, and the combinations are
 * checked after the last word; a fault comes back as a Refusal, which RunImportCommand prints
 * ahead of the usage line. RunImportCommand then takes the first mode that applies, in the order
 * help, version, find, changes, missing, download and plain import. The stop request travels by
 * pointer in the options and settings, so a signal can cut the work short and still decide the
 * status. Except for help, the modes end in FinishReport, which looks at the output stream once
 * the work is done.
 */
#include "programs/import/import_command.h"

#include <optional>
#include <ostream>

#include "bulletin/text_head.h"
#include "data/catalogue_row.h"
#include "download/bulletin_cache.h"
#include "download/bulletin_service.h"
#include "platform/system/command_line.h"
#include "platform/system/stale_staged_files.h"
#include "platform/system/system_date.h"
#include "programs/import/changes_command.h"
#include "programs/import/download_command.h"
#include "programs/import/missing_texts.h"
#include "programs/import/text_import.h"

namespace lexorva {

namespace {

// The three strings are the name, the synopsis and the long text. The test file keeps its own copy
// of the synopsis, so a change to one needs the same change in the other.
constexpr ProgramHelp kHelp{
    "lexorva-import",
    "lexorva-import [--as N.P] [--in-force-on AAAA-MM-DD] [--no-notes] [--replace] [-C CARPETA] FICHERO... | "
    "lexorva-import --missing [-C CARPETA] | "
    "lexorva-import --download [-C CARPETA] [--in-force-on AAAA-MM-DD] [--update] [N.P...] | "
    "lexorva-import --id BOE-A-AAAA-NNNNN --as N.P [-C CARPETA] | "
    "lexorva-import --find PALABRA... | "
    "lexorva-import --changes [--from AAAA-MM-DD] [--to AAAA-MM-DD] [-C CARPETA] [-o FICHERO] [N.P | DOCUMENTO]",
    "Trae a la biblioteca de textos los textos consolidados del Boletín Oficial del\n"
    "Estado (el XML de su servicio de datos abiertos) o un texto plano, en código de\n"
    "página 850 con fin de línea CR LF, con el nombre de la entrada del catálogo que\n"
    "les corresponde: 0 para la Constitución, n.p para la entrada n del pack p.\n"
    "\n"
    "  --as N.P                  lo escribe como entrada N del pack P (--as 0: el texto común)\n"
    "  --in-force-on AAAA-MM-DD  el texto tal como estaba en vigor ese día (si no, hoy)\n"
    "  --no-notes                sin las notas\n"
    "  --replace                 sustituye los textos que ya existen (si no, se conservan)\n"
    "  -C CARPETA                la carpeta de los textos (si no, la actual)\n"
    "  --missing                 lista las entradas cuyo texto falta o es de demostración\n"
    "  --download                busca en el servicio del BOE y trae los textos que faltan o son\n"
    "                            de demostración (o los de las entradas N.P dadas)\n"
    "  --update                  con --download, vuelve a traer los documentos que han cambiado\n"
    "  --id BOE-A-AAAA-NNNNN     trae esa disposición del servicio para la entrada de --as\n"
    "  --find PALABRA...         busca en el servicio las disposiciones estatales con esas\n"
    "                            palabras en el título, para --id\n"
    "  --changes                 lo que cambió en la redacción de la entrada N.P (su documento de\n"
    "                            la caché) o del DOCUMENTO entre dos días, bloque por bloque y con\n"
    "                            cada reforma; sin ninguno, qué disposiciones de la biblioteca\n"
    "                            cambiaron\n"
    "  --from AAAA-MM-DD         con --changes, el primer día (si no, el del texto de la entrada)\n"
    "  --to AAAA-MM-DD           con --changes, el segundo día (si no, hoy)\n"
    "  -o FICHERO                con --changes, lo escribe en FICHERO en código de página 850 con\n"
    "                            CR LF, para verlo con vuv\n"
    "  --help                    muestra esta ayuda\n"
    "  --version                 muestra la versión\n"};

// The modes are separate flags, not one choice, so that two given together can be seen and refused
// once everything is read. What `files` holds depends on the mode: files to import, entries for
// --download, title words for --find, or one row or document for --changes.
struct Arguments {
  ImportOptions options;
  std::vector<std::string> files;
  bool missing = false;
  bool downloading = false;
  bool finding = false;
  // Filled in two steps: ReadOption sets the identifier and the update flag, CheckDownload adds
  // the entries from the operands.
  DownloadRequest download;
  bool changes = false;
  ChangesRequest changesRequest;
  bool help = false;
  bool version = false;
};

// Travels in an optional: no Refusal means go on, while a Refusal with an empty message still ends
// the run with the usage line.
struct Refusal {
  std::string message;  // empty for the usage line alone
};

// "0", or "n.p" for a row of a pack that has a text of its own.
std::optional<std::string> EntryName(const std::string& value, const Catalogue& catalogue, std::string& fault) {
  // The common text belongs to no pack, so it is accepted before the pack and row checks.
  if (value == "0") return value;
  const std::optional<EntryPlace> place = ReadEntryFileName(value);
  // The -1 values only stand in when the name could not be read; the first branch below catches
  // that case before either number is used.
  const int row = place ? place->row : -1, pack = place ? place->pack : -1;
  if (!place) {
    // Each fault begins with "--as ", also when the name came as an operand. CheckDownload and
    // CheckChanges cut those five characters off, so the prefix has to stay the same in all three
    // messages.
    fault = "--as " + value + ": la entrada se escribe 0 o N.P (12.2 es la entrada 12 del pack 2)";
  } else if (pack < 1 || pack > kPackCount || pack == kNoticePack) {
    // The pack is checked before the row because LastRow is then asked only about a pack that
    // exists and has texts.
    fault = "--as " + value + ": no hay un pack " + std::to_string(pack) + " con textos";
  } else if (row < 1 || row >= catalogue.LastRow(pack)) {
    // LastRow itself is out of range: for pack 1 it is 76, so 75.1 is the last entry taken and
    // 76.1 is refused with "de 1 a 75".
    fault = "--as " + value + ": el pack " + std::to_string(pack) + " no tiene la entrada " + std::to_string(row) +
            " (sus entradas van de 1 a " + std::to_string(catalogue.LastRow(pack) - 1) + ")";
  } else {
    return value;
  }
  return std::nullopt;
}

// ReadArguments uses this list to decide whether to consume the next word, and ReadOption to
// refuse an option without its value. A new option that reads `*value` must be added here, or
// ReadOption would follow a null pointer.
bool TakesValue(const std::string& option) {
  return option == "--as" || option == "--in-force-on" || option == "-C" || option == "--id" || option == "--from" ||
         option == "--to" || option == "-o";
}

// `value` is null when none was given. An option given twice simply overwrites what the first one
// stored, so the last one counts.
std::optional<Refusal> ReadOption(const std::string& option, const std::string* value, Arguments& arguments,
                                  const Catalogue& catalogue) {
  // This check comes first because the branches below read `*value` without looking again.
  if (TakesValue(option) && value == nullptr) return Refusal{option + " necesita un valor"};
  if (option == "--as") {
    std::string fault;
    arguments.options.as = EntryName(*value, catalogue, fault);
    if (!arguments.options.as) return Refusal{fault};
  } else if (option == "--in-force-on" || option == "--from" || option == "--to") {
    const auto day = ParseIsoDate(*value);
    // Two faults are told apart: 2024-02-30 has the right form but is no day, while 30/06/1998 is
    // not in the form at all.
    if (!day && LooksLikeIsoDate(*value)) return Refusal{option + " " + *value + ": ese día no existe"};
    if (!day) return Refusal{option + " " + *value + ": la fecha se escribe AAAA-MM-DD"};
    if (option == "--from") {
      arguments.changesRequest.from = *day;
    } else if (option == "--to") {
      arguments.changesRequest.to = *day;
    } else {
      arguments.options.inForceOn = *day;
      // inForceOn already holds today's date when the options are read, so its value cannot tell
      // whether the user gave a day. CheckChanges needs to know, and reads this flag.
      arguments.options.inForceOnAsked = true;
    }
  } else if (option == "-o") {
    arguments.changesRequest.output = *value;
  } else if (option == "--changes") {
    arguments.changes = true;
  } else if (option == "-C") {
    arguments.options.library = *value;
  } else if (option == "--no-notes") {
    arguments.options.notes = false;
  } else if (option == "--replace") {
    arguments.options.replace = true;
  } else if (option == "--missing") {
    arguments.missing = true;
  } else if (option == "--download") {
    arguments.downloading = true;
  } else if (option == "--find") {
    arguments.finding = true;
  } else if (option == "--update") {
    arguments.download.update = true;
  } else if (option == "--id") {
    if (!IsBulletinIdentifier(*value)) return Refusal{"--id " + *value + ": el identificador se escribe BOE-A-AAAA-NNNNN"};
    arguments.download.identifier = *value;
    // --id turns the download on by itself, so the user need not add --download.
    arguments.downloading = true;
  } else if (option == "--help") {
    arguments.help = true;
  } else if (option == "--version") {
    arguments.version = true;
  } else {
    // An unknown option gets the usage line with no reason before it.
    return Refusal{};
  }
  return std::nullopt;
}


// With --download the operands are entries, not files.
std::optional<Refusal> CheckDownload(Arguments& arguments, const Catalogue& catalogue) {
  if (arguments.missing) return Refusal{"--missing y --download no van juntos"};
  // With a download, --id and --as only make sense as a pair: one says which document to fetch,
  // the other where it goes. Either one alone is refused here.
  if (arguments.download.identifier && !arguments.options.as) return Refusal{"--id necesita --as N.P"};
  if (arguments.download.identifier && !arguments.files.empty()) return Refusal{"--id no lleva entradas"};
  if (arguments.options.as && !arguments.download.identifier) return Refusal{"--as con --download necesita --id"};
  for (const std::string& entry : arguments.files) {
    std::string fault;
    const auto name = EntryName(entry, catalogue, fault);
    // The entry was typed without --as, so the prefix is dropped from the fault: "--as 76.1: el
    // pack 1..." is shown as "76.1: el pack 1...".
    if (!name) return Refusal{fault.substr(std::string_view("--as ").size())};
    arguments.download.texts.push_back(*name);
  }
  return std::nullopt;
}

// With --changes the operand is one row or one document, or none.
std::optional<Refusal> CheckChanges(Arguments& arguments, const Catalogue& catalogue) {
  if (arguments.downloading || arguments.missing || arguments.finding) {
    return Refusal{"--changes no va con --download, --missing ni --find"};
  }
  if (arguments.options.as || arguments.options.inForceOnAsked) return Refusal{"--changes no lleva --as ni --in-force-on"};
  if (arguments.files.size() > 1) return Refusal{"--changes compara una entrada o un documento"};
  ChangesRequest& request = arguments.changesRequest;
  // A `to` of 0 means that --to was not given. The comparison with today then waits until
  // RunImportCommand has filled it in.
  if (request.from && request.to != 0 && *request.from > request.to) {
    return Refusal{"--from " + SpanishDay(*request.from) + " es posterior a --to " + SpanishDay(request.to)};
  }
  if (arguments.files.empty()) return std::nullopt;
  const std::string& source = arguments.files.front();
  // Only a row can be checked against the catalogue; a document's name is passed on as it was
  // typed.
  if (IsRowSource(source)) {
    std::string fault;
    if (!EntryName(source, catalogue, fault)) return Refusal{fault.substr(std::string_view("--as ").size())};
  }
  // With no operand the function has already returned, and the source stays unset: that asks for
  // the whole library.
  request.source = source;
  return std::nullopt;
}

// Options and operands may come in any order. Faults of a single option end the loop at the first
// one, left to right; faults of combination are looked for only after the loop, because a later
// word may complete or contradict an earlier one.
std::optional<Refusal> ReadArguments(const std::vector<std::string>& args, Arguments& arguments,
                                     const Catalogue& catalogue) {
  bool options = true;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string option = args[i];
    // A lone "-" is an operand, and so is every word after "--", which lets a file name begin with
    // a dash.
    if (!options || option == "-" || !option.starts_with("-")) {
      arguments.files.push_back(option);
      continue;
    }
    if (option == "--") {
      options = false;
      continue;
    }
    std::optional<std::string> value;
    // Only long options are split, at the first equals sign: "--as=3.8" becomes "--as" with the
    // value "3.8". "--as=" gives an empty value, which is not the same as none.
    if (const std::size_t equals = option.find('='); option.starts_with("--") && equals != std::string::npos) {
      value = option.substr(equals + 1);
      option.resize(equals);
    } else if (option.starts_with("-C") && option.size() > 2) {
      // The folder may be joined to its letter, as in "-Ctextos". A bare "-C" has only two
      // characters and takes the next word in the branch below; -o has no joined form.
      value = option.substr(2);
      option = "-C";
    } else if (TakesValue(option) && i + 1 < args.size()) {
      // The next word is taken whatever it looks like, even if it begins with a dash. When there
      // is no next word the value stays unset and ReadOption refuses the option.
      value = args[++i];
    }
    if (value && !TakesValue(option)) return Refusal{option + " no lleva valor"};
    if (auto refusal = ReadOption(option, value ? &*value : nullptr, arguments, catalogue)) return refusal;
    if (arguments.help || arguments.version) return std::nullopt;  // answered at once, as every program does
  }
  if (arguments.help || arguments.version) return std::nullopt;
  // --changes is settled before the other modes, so its own conflicts are named by CheckChanges
  // and everything below can take its options as out of place.
  if (arguments.changes) return CheckChanges(arguments, catalogue);
  const ChangesRequest& changes = arguments.changesRequest;
  if (changes.from || changes.to != 0 || changes.output) return Refusal{"--from, --to y -o van con --changes"};
  if (arguments.finding) {
    if (arguments.downloading || arguments.missing) return Refusal{"--find va solo"};
    if (arguments.files.empty()) return Refusal{"--find necesita las palabras del título"};
    return std::nullopt;
  }
  if (arguments.download.update && !arguments.downloading) return Refusal{"--update va con --download"};
  // This comes before the tests on --missing, since CheckDownload is what refuses the two
  // together.
  if (arguments.downloading) return CheckDownload(arguments, catalogue);
  if (arguments.missing && !arguments.files.empty()) return Refusal{"--missing no lleva ficheros"};
  // Neither a mode nor a file was given: the usage line is answer enough.
  if (!arguments.missing && arguments.files.empty()) return Refusal{};
  // --as names a single entry, and two files would both claim it.
  if (arguments.options.as && arguments.files.size() > 1) return Refusal{"--as sólo vale para un fichero"};
  return std::nullopt;
}

// The names the program writes in a library: its texts, "0" and "n.p".
bool IsTextName(std::string_view name) { return ReadEntryFileName(name).has_value(); }

// The names the download writes in its cache: the index and the documents.
bool IsCacheName(std::string_view name) {
  // A document is named by its identifier plus ".xml": "BOE-A-1985-90010.xml" passes, while
  // "notas.txt" does not, so a temporary file with that name inside is left alone.
  return name == "indice.json" ||
         (name.ends_with(".xml") && IsBulletinIdentifier(name.substr(0, name.size() - std::string_view(".xml").size())));
}

// A run killed while it wrote (SIGKILL, a power cut) could not remove its
// temporary files; they would stay in the folder for ever. Every run removes
// those of the library and of the cache (a folder not there yet has none).
void RemoveTemporariesOfKilledRuns(const std::filesystem::path& library,
                                   const std::optional<std::filesystem::path>& cache, std::ostream& out) {
  const auto report = [&out](const std::vector<std::string>& removed, const char* where) {
    // Nothing is printed when nothing was removed, so an ordinary run begins with its own report.
    if (removed.empty()) return;
    out << (removed.size() == 1 ? "se borra un fichero temporal" : "se borran " + SpanishNumber(removed.size()) +
                                                                       " ficheros temporales")
        << where;
    for (std::size_t at = 0; at < removed.size(); ++at) out << (at == 0 ? "" : ", ") << removed[at];
    out << "\n";
  };
  report(RemoveStaleStagedFiles(library, IsTextName), " de una importación interrumpida: ");
  // There may be no cache folder at all, and then there is nothing to look through.
  if (cache) report(RemoveStaleStagedFiles(*cache, IsCacheName), " de la caché, de una descarga interrumpida: ");
}

// After a signal to stop: the files it did not come to, to give again.
void ListUnread(const std::vector<std::string>& files, std::size_t from, std::ostream& out) {
  // `from` is both the count of files begun and the index of the first one not begun. The caller
  // makes sure it is below the size, so at least one name is listed.
  out << (files.size() - from == 1 ? "sin leer: " : "sin leer (" + SpanishNumber(files.size() - from) + "): ");
  for (std::size_t at = from; at < files.size(); ++at) out << (at == from ? "" : ", ") << files[at];
  out << "\n";
}

// The status is the stop's only when the stop cut something short: a file
// it ended, or files left unread. One that came after the last text was in
// place leaves the status the report's.
int ImportFiles(const Arguments& arguments, const Catalogue& catalogue, std::ostream& out) {
  const EndRequest& endRequest = *arguments.options.endRequest;
  std::size_t textsWritten = 0, entriesWritten = 0, notWritten = 0;
  // Metadata that came in a file of their own wait here for the text in the next file.
  std::optional<ProvisionMetadata> metadataFile;
  std::size_t read = 0;
  bool stopped = false;
  for (const std::string& file : arguments.files) {
    // Asked before the file is counted as read, so a file not begun falls into the list of unread
    // ones.
    if (endRequest.Requested() != 0) {
      stopped = true;
      break;
    }
    ++read;
    ImportOutcome outcome = ImportFile(file, arguments.options, catalogue, metadataFile);
    // A file that failed while a stop was pending is taken as ended by it. A file that succeeded
    // leaves this false even with a stop pending; if more files remain, the check at the top of
    // the loop sets it on the next turn.
    stopped = !outcome.ok && endRequest.Requested() != 0;
    // Flushed after each file, so that the line can be seen while the next one is still being
    // imported.
    out << outcome.report << "\n" << std::flush;
    if (outcome.metadataOnly) {
      // A file of metadata is not counted yet, neither as written nor as failed. If another one
      // follows it, the later metadata replace the earlier.
      metadataFile = std::move(outcome.metadataOnly);
      continue;
    }
    // The metadata serve one text only. They are dropped even when that text failed, so they
    // cannot end up on the file after it.
    metadataFile.reset();
    // One file can fill several entries, so texts and entries are counted apart: a law found in
    // two packs gives 1 text in 2 entries.
    textsWritten += outcome.written.empty() ? 0 : 1;
    entriesWritten += outcome.written.size();
    notWritten += outcome.ok ? 0 : 1;
  }
  // The file that the stop ended has its own report line and is included in `read`, so it is not
  // listed again here.
  if (stopped && read < arguments.files.size()) ListUnread(arguments.files, read, out);
  // After a stop nothing is said of the metadata, because their text may be among the files not
  // read. Without a stop every file was read, so the metadata still waiting came from the last
  // one.
  if (metadataFile && !stopped) {  // the last file held only metadata: no text came for them
    out << arguments.files.back() << ": no le sigue ningún texto para sus metadatos\n";
    ++notWritten;
  }
  out << SpanishNumber(textsWritten) << (textsWritten == 1 ? " texto escrito en " : " textos escritos en ")
      << SpanishNumber(entriesWritten) << (entriesWritten == 1 ? " entrada; " : " entradas; ")
      << SpanishNumber(notWritten) << (notWritten == 1 ? " fichero sin entrada\n" : " ficheros sin entrada\n");
  // The shell's convention for a run ended by a signal: 130 for SIGINT (2), 143 for SIGTERM (15).
  if (stopped) return 128 + endRequest.Requested();
  return notWritten == 0 ? 0 : 1;
}

// A report that could not be written all (a full disk) is a failure too; one
// that a stop request cut short (its write interrupted) ends as the stop does.
int FinishReport(const EndRequest& endRequest, std::ostream& out, std::ostream& errors, int status) {
  if (!out && endRequest.Requested() != 0) return 128 + endRequest.Requested();
  // Only a status of 0 is turned into 1 for a failed output; one that already tells of a failure
  // or a stop is kept.
  return FinishOutput(kHelp.name, out, errors, status, status == 0 ? 1 : status);
}

}  // namespace

int RunImportCommand(const std::vector<std::string>& args, const Catalogue& catalogue, std::ostream& out,
                     std::ostream& errors, StagedFileCalls calls, const EndRequest& endRequest) {
  Arguments arguments;
  arguments.options.calls = calls;
  arguments.options.endRequest = &endRequest;
  const CivilDate today = SystemDate();  // the law in force today, unless another day is asked for
  // Set before the options are read, so that --in-force-on can overwrite it. The --changes mode
  // takes it as the second day when --to is missing.
  arguments.options.inForceOn = today.Compact();
  if (const auto refusal = ReadArguments(args, arguments, catalogue)) {
    if (!refusal->message.empty()) errors << "lexorva-import: " << refusal->message << "\n";
    return UsageError(kHelp, errors);
  }
  if (arguments.help) {
    out << "uso: " << kHelp.synopsis << "\n" << kHelp.text;
    return FinishOutput(kHelp.name, out, errors, 0, 2);
  }
  if (arguments.version) {
    out << VersionLine(kHelp.name) << "\n";
    return FinishReport(endRequest, out, errors, 0);
  }
  if (arguments.finding) {
    // The search is an argument of FinishReport, so it has run and written its report before the
    // stream is examined; the other modes rely on the same order. It comes before the folder check
    // because it needs no library.
    return FinishReport(endRequest, out, errors, RunFind(arguments.files, DownloadSettingsFromEnvironment(errors), endRequest, out, errors));
  }
  if (arguments.changes) {
    ChangesRequest& request = arguments.changesRequest;
    request.library = arguments.options.library;
    if (request.to == 0) request.to = arguments.options.inForceOn;  // today
    // CheckChanges could compare only two days that were both given. Here `to` is filled in, so a
    // --from in the future is caught too.
    if (request.from && *request.from > request.to) {
      errors << "lexorva-import: --from " << SpanishDay(*request.from) << " es posterior a hoy\n";
      return UsageError(kHelp, errors);
    }
    ChangesSettings settings = ChangesSettingsFromEnvironment();
    settings.endRequest = &endRequest;
    return FinishReport(endRequest, out, errors, RunChanges(request, catalogue, settings, out, errors));
  }
  std::error_code error;
  // With the error code the call does not throw: a folder that cannot be examined counts as one
  // that is not there. Without a folder the status is 1 and no usage line is shown, since the
  // arguments themselves were well formed.
  if (!std::filesystem::is_directory(arguments.options.library, error)) {
    errors << "lexorva-import: " << arguments.options.library.string() << ": la carpeta no existe\n";
    return 1;
  }
  if (arguments.missing) {
    ListMissingTexts(catalogue, arguments.options.library, out);
    return FinishReport(endRequest, out, errors, 0);
  }
  if (arguments.downloading) {
    const DownloadSettings settings = DownloadSettingsFromEnvironment(errors);
    // The settings are read first because they say where the cache is. The clean-up comes before
    // the download, so that its lines open the report.
    RemoveTemporariesOfKilledRuns(arguments.options.library, settings.cache, out);
    return FinishReport(endRequest, out, errors, RunDownload(arguments.download, arguments.options, catalogue, settings, out, errors));
  }
  // A plain import clears the cache as well, so leftovers of a broken download do not have to wait
  // for the next --download.
  RemoveTemporariesOfKilledRuns(arguments.options.library, DefaultCacheFolder(), out);
  return FinishReport(endRequest, out, errors, ImportFiles(arguments, catalogue, out));
}

}  // namespace lexorva
