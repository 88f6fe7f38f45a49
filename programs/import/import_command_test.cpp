/*
 * Tests the whole command in process, through RunImportCommand, with real files in temporary
 * folders, and checks the exit status, both streams and what is left on disk. Most cases go
 * through Command, which uses the default file calls; the stop test passes its own write and
 * rename functions to bring a signal at an exact moment. Signals, the environment and the counters
 * are shared by the whole process, so each test that touches them puts them back or sets them anew
 * before use.
 */
#include "programs/import/import_command.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>

#include "bulletin/text_head.h"
#include "demo/demo_notice.h"
#include "demo/library_text.h"
#include "platform/signals/stop_signals.h"
#include "platform/signals/stop_signals.h"
#include "platform/system/command_line.h"
#include "platform/system/system_date.h"
#include "programs/import/testing/built_in_catalogue.h"
#include "tests/support/read_file.h"
#include "tests/support/temp_folder.h"

namespace lexorva {
namespace {

namespace fs = std::filesystem;

// What a caller of the program would see: the exit status and the text of the two streams, kept
// apart so that a test can show that one of them stayed empty.
struct Ran {
  int status;
  std::string out, errors;
};

// Leaves the last two parameters at their defaults, so the texts are written by the system's calls
// and the stop request is the one that real signals set.
Ran Command(const std::vector<std::string>& args) {
  std::ostringstream out, errors;
  const int status = RunImportCommand(args, RealCatalogue(), out, errors);
  return {status, out.str(), errors.str()};
}

// Written out here and not taken from the program, so that a change to the synopsis makes a test
// fail. Refusals must end with exactly this text, and the help must begin with it.
const std::string kUsage =
    "uso: lexorva-import [--as N.P] [--in-force-on AAAA-MM-DD] [--no-notes] [--replace] [-C CARPETA] FICHERO... | "
    "lexorva-import --missing [-C CARPETA] | "
    "lexorva-import --download [-C CARPETA] [--in-force-on AAAA-MM-DD] [--update] [N.P...] | "
    "lexorva-import --id BOE-A-AAAA-NNNNN --as N.P [-C CARPETA] | "
    "lexorva-import --find PALABRA... | "
    "lexorva-import --changes [--from AAAA-MM-DD] [--to AAAA-MM-DD] [-C CARPETA] [-o FICHERO] [N.P | DOCUMENTO]\n";

// Each case gives one fault and the exact line expected for it. The files named need not exist,
// because an argument is refused before any of them is opened.
TEST(ImportCommand, RefusesABadArgumentWithTheUsageLine) {
  struct Case {
    std::vector<std::string> args;
    std::string reason;  // the line before the usage line; empty when there is none
  };
  // The limits are tried from both sides of the rules: 76.1 is the first row past the end of pack
  // 1, 2023-02-29 is a leap day in a year without one, and 03.1 is refused for its leading zero
  // although 3.1 is an entry. The operands of --download and --changes must show the same faults
  // without the "--as " prefix.
  const Case cases[] = {
      {{}, ""},
      {{"--nada", "ley.xml"}, ""},
      {{"--as"}, "lexorva-import: --as necesita un valor\n"},
      {{"--as", "300.1", "ley.xml"}, "lexorva-import: --as 300.1: el pack 1 no tiene la entrada 300 (sus entradas van de 1 a 75)\n"},
      {{"--as", "76.1", "ley.xml"}, "lexorva-import: --as 76.1: el pack 1 no tiene la entrada 76 (sus entradas van de 1 a 75)\n"},
      {{"--as=3.8", "ley.xml"}, "lexorva-import: --as 3.8: no hay un pack 8 con textos\n"},
      {{"--as", "3.10", "ley.xml"}, "lexorva-import: --as 3.10: no hay un pack 10 con textos\n"},
      {{"--as", "03.1", "ley.xml"}, "lexorva-import: --as 03.1: la entrada se escribe 0 o N.P (12.2 es la entrada 12 del pack 2)\n"},
      {{"--as", "1.1", "a.xml", "b.xml"}, "lexorva-import: --as sólo vale para un fichero\n"},
      {{"--in-force-on", "30/06/1998", "ley.xml"}, "lexorva-import: --in-force-on 30/06/1998: la fecha se escribe AAAA-MM-DD\n"},
      {{"--in-force-on=2024-02-30", "ley.xml"}, "lexorva-import: --in-force-on 2024-02-30: ese día no existe\n"},
      {{"--in-force-on=2023-02-29", "ley.xml"}, "lexorva-import: --in-force-on 2023-02-29: ese día no existe\n"},
      {{"--in-force-on=1998-2-3", "ley.xml"}, "lexorva-import: --in-force-on 1998-2-3: la fecha se escribe AAAA-MM-DD\n"},
      {{"--replace=yes", "ley.xml"}, "lexorva-import: --replace no lleva valor\n"},
      {{"--missing", "ley.xml"}, "lexorva-import: --missing no lleva ficheros\n"},
      {{"--download", "--missing"}, "lexorva-import: --missing y --download no van juntos\n"},
      {{"--update"}, "lexorva-import: --update va con --download\n"},
      {{"--download", "10.x"}, "lexorva-import: 10.x: la entrada se escribe 0 o N.P (12.2 es la entrada 12 del pack 2)\n"},
      {{"--download", "76.1"}, "lexorva-import: 76.1: el pack 1 no tiene la entrada 76 (sus entradas van de 1 a 75)\n"},
      {{"--download", "--as", "1.1"}, "lexorva-import: --as con --download necesita --id\n"},
      {{"--id", "BOE-A-1985-1"}, "lexorva-import: --id necesita --as N.P\n"},
      {{"--id", "BOE-A-1985-1", "--as", "1.1", "2.1"}, "lexorva-import: --id no lleva entradas\n"},
      {{"--find"}, "lexorva-import: --find necesita las palabras del título\n"},
      {{"--find", "--download", "civil"}, "lexorva-import: --find va solo\n"},
      {{"--id", "../../etc/passwd", "--as", "1.1"},
       "lexorva-import: --id ../../etc/passwd: el identificador se escribe BOE-A-AAAA-NNNNN\n"},
      {{"--changes", "1.1", "2.1"}, "lexorva-import: --changes compara una entrada o un documento\n"},
      {{"--changes", "76.1"}, "lexorva-import: 76.1: el pack 1 no tiene la entrada 76 (sus entradas van de 1 a 75)\n"},
      {{"--changes", "--download"}, "lexorva-import: --changes no va con --download, --missing ni --find\n"},
      {{"--changes", "--in-force-on", "2020-01-01", "1.1"}, "lexorva-import: --changes no lleva --as ni --in-force-on\n"},
      {{"--changes", "--from", "2020-01-01", "--to", "2019-12-31", "1.1"},
       "lexorva-import: --from 01/01/2020 es posterior a --to 31/12/2019\n"},
      {{"--changes", "--from", "2020-02-30", "1.1"}, "lexorva-import: --from 2020-02-30: ese día no existe\n"},
      {{"--changes", "--to", "hoy", "1.1"}, "lexorva-import: --to hoy: la fecha se escribe AAAA-MM-DD\n"},
      {{"--changes", "-o"}, "lexorva-import: -o necesita un valor\n"},
      {{"--from", "2020-01-01", "ley.xml"}, "lexorva-import: --from, --to y -o van con --changes\n"},
      {{"-o", "cambios.txt", "ley.xml"}, "lexorva-import: --from, --to y -o van con --changes\n"},
  };
  for (const Case& c : cases) {
    const Ran run = Command(c.args);
    EXPECT_EQ(run.status, 2) << c.reason;
    // Compared whole, so that an extra line or a missing reason fails as well.
    EXPECT_EQ(run.errors, c.reason + kUsage);
    // A refused command must leave standard output empty, since another program may be reading it.
    EXPECT_EQ(run.out, "");
  }
}

TEST(ImportCommand, AnswersHelpAndVersionAtOnce) {
  // The folder does not exist and --nada is no option, yet the help is given: the folder is looked
  // at later, and the words after --help are not read.
  const Ran help = Command({"-C", "/no/such/folder", "--help", "--nada"});
  EXPECT_EQ(help.status, 0);
  EXPECT_TRUE(help.out.starts_with(kUsage)) << help.out;
  const Ran version = Command({"--version"});
  EXPECT_EQ(version.out, "lexorva-import (LEXORVA 98) " + std::string(ProgramVersion()) + "\n");
  EXPECT_EQ(version.errors, "");
}

TEST(ImportCommand, GoesOnAfterAFileThatFailsAndCountsAtTheEnd) {
  testing::TempFolder folder;
  // A complete law with its metadata and one block. No --as is given, so the command has to find
  // the entries from the metadata; this law has two, 10.1 and 88.2.
  const std::string good = folder.Write(
      "ley.xml",
      "<response><data><metadatos><identificador>BOE-A-1985-90001</identificador><rango>Ley Orgánica</rango>"
      "<fecha_disposicion>19851209</fecha_disposicion><numero_oficial>13/1985</numero_oficial></metadatos>"
      "<texto><bloque id=\"a\"><version fecha_vigencia=\"19860601\"><p>Texto.</p></version></bloque></texto>"
      "</data></response>");
  const std::string bad = folder.Write("roto.xml", "<response><data>");
  // The broken file goes first, to show that the good one after it is still imported. One failure
  // is enough for status 1.
  const Ran run = Command({"-C", folder.Path(), bad, good});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, bad + ": XML no válido en la línea 1: el XML está cortado: termina antes de cerrar sus "
                           "elementos\n"
                           "BOE-A-1985-90001 Ley Orgánica 13/1985 → 10.1, 88.2: 5 líneas, 0 caracteres sustituidos\n"
                           "1 texto escrito en 2 entradas; 1 fichero sin entrada\n");
  // The first run has put both texts in place, so --replace is needed for the same file to be
  // written again.
  const Ran again = Command({"-C", folder.Path(), "--replace", good});
  EXPECT_EQ(again.status, 0);
  EXPECT_TRUE(again.out.ends_with("1 texto escrito en 2 entradas; 0 ficheros sin entrada\n")) << again.out;
  const std::string metadata = folder.Write(
      "metadatos.xml", "<response><data><metadatos><rango>Ley</rango></metadatos></data></response>");
  // Metadata with no text after them count as a file without an entry, though the file itself was
  // read without a fault.
  const Ran alone = Command({"-C", folder.Path(), metadata});
  EXPECT_EQ(alone.status, 1);
  EXPECT_TRUE(alone.out.ends_with(metadata + ": no le sigue ningún texto para sus metadatos\n"
                                  "0 textos escritos en 0 entradas; 1 fichero sin entrada\n"))
      << alone.out;
  // A missing folder gives status 1, not the 2 of a wrong argument, and its message comes without
  // the usage line.
  const Ran nowhere = Command({"-C", folder.Path("falta"), good});
  EXPECT_EQ(nowhere.status, 1);
  EXPECT_EQ(nowhere.errors, "lexorva-import: " + folder.Path("falta") + ": la carpeta no existe\n");
}

// The stop request is already there when the command starts, so neither file is begun: both are
// listed as unread and none counts as failed.
TEST(ImportCommand, ASignalToStopEndsItBeforeTheNextBlockWithNothingLeftBehind) {
  testing::TempFolder folder;
  fs::create_directory(folder.Path("biblioteca"));
  const std::string document = folder.Write(
      "ley.xml",
      "<response><data><metadatos><identificador>BOE-A-1985-90001</identificador><rango>Ley Orgánica</rango>"
      "<fecha_disposicion>19851209</fecha_disposicion><numero_oficial>13/1985</numero_oficial></metadatos>"
      "<texto>" + std::string(1 << 17, ' ') +
      "<bloque id=\"a\"><version fecha_vigencia=\"19860601\"><p>Texto.</p></version></bloque></texto>"
      "</data></response>");
  // The handler has to be in place before the signal is raised; otherwise SIGTERM would end the
  // test program itself.
  CatchStopSignals();
  ::raise(SIGTERM);
  const Ran run = Command({"-C", folder.Path("biblioteca"), document, document});
  // The request outlives the run. If it were not forgotten, later tests would stop before their
  // first file.
  ForgetStopSignal();
  ::signal(SIGTERM, SIG_DFL);
  // SIGTERM is 15, so the status is 143.
  EXPECT_EQ(run.status, 128 + SIGTERM);
  EXPECT_EQ(run.out, "sin leer (2): " + document + ", " + document +
                         "\n0 textos escritos en 0 entradas; 0 ficheros sin entrada\n");
  EXPECT_TRUE(fs::is_empty(folder.Path("biblioteca")));
}

// The text in force today unless another day is asked for: a reform in
// force only in 2099 is left out and said.
TEST(ImportCommand, TakesTheLawInForceTodayByDefault) {
  // The law has two versions of the same block, one in force since 1986 and one from 1 October
  // 2099. The default run must take the first and announce the second.
  testing::TempFolder folder;
  const std::string document = folder.Write(
      "ley.xml",
      "<response><data><metadatos><identificador>BOE-A-1985-90001</identificador><rango>Ley Orgánica</rango>"
      "<fecha_disposicion>19851209</fecha_disposicion><numero_oficial>13/1985</numero_oficial></metadatos>"
      "<texto><bloque id=\"a\"><version fecha_vigencia=\"19860601\"><p>Vigente.</p></version>"
      "<version fecha_vigencia=\"20991001\"><p>Futura.</p></version></bloque></texto></data></response>");
  const Ran today = Command({"-C", folder.Path(), document});
  EXPECT_EQ(today.status, 0);
  EXPECT_NE(today.out.find("5 líneas, 0 caracteres sustituidos; 1 bloque cambia el 01/10/2099\n"), std::string::npos)
      << today.out;
  const CivilDate date = SystemDate();
  // The expected line is built from the system's date, the source of the command's own default,
  // and not from a fixed day that would soon be out of date.
  const std::string todays = InForceLine(date.Compact()) + "\r\n";
  EXPECT_NE(testing::ReadWholeFile(folder.Path("10.1")).find(todays + "\r\nVigente."), std::string::npos);
  // Asks for the very day on which the reform comes into force, which shows that the first day
  // already counts. --replace is needed because the run above has written 10.1.
  const Ran future = Command({"-C", folder.Path(), "--replace", "--in-force-on", "2099-10-01", document});
  EXPECT_EQ(future.status, 0) << future.out;
  EXPECT_NE(testing::ReadWholeFile(folder.Path("10.1")).find("Vigente a 01/10/2099\r\n\r\nFutura."), std::string::npos);
}

// XDG_CACHE_HOME set to a folder of the test's own while it lives.
class CacheHome {
 public:
  // The old value is copied into a string before the variable is changed, because the pointer from
  // getenv may no longer be good after setenv.
  explicit CacheHome(const std::string& folder) {
    if (const char* before = std::getenv("XDG_CACHE_HOME")) before_ = before;
    ::setenv("XDG_CACHE_HOME", folder.c_str(), 1);
  }
  // Not copyable: a second object would restore the variable a second time, perhaps while the
  // first still needs it.
  CacheHome(const CacheHome&) = delete;
  CacheHome& operator=(const CacheHome&) = delete;
  ~CacheHome() {
    // A variable that was not set is removed again, not left empty, so the code under test finds
    // the environment as it was before.
    if (before_) {
      ::setenv("XDG_CACHE_HOME", before_->c_str(), 1);
    } else {
      ::unsetenv("XDG_CACHE_HOME");
    }
  }

 private:
  // Empty when the variable was not set, which is different from being set to an empty string.
  std::optional<std::string> before_;
};

// A run killed while it wrote left its temporary files in the library and
// in the cache; the next run removes them, and says so. Files named like
// them that the program never writes (a user's own) stay.
TEST(ImportCommand, RemovesTheTemporaryFilesOfAKilledRun) {
  // The cache gets a folder of its own, so the test does not touch the cache of the user who runs
  // it.
  testing::TempFolder folder, cacheHome;
  const CacheHome home(cacheHome.Path());
  // Gives a process number that really existed and whose process is gone. The child must be waited
  // for: until then it remains as a zombie and its number still counts as in use.
  const pid_t killed = ::fork();
  // _exit and not exit, so that the child does not run the exit handlers or flush the buffers it
  // shares by copy with the test program.
  if (killed == 0) ::_exit(0);
  ::waitpid(killed, nullptr, 0);
  const std::string pid = std::to_string(killed);
  // A temporary name is a dot, the final name, ".lexorva-", the process number, a dash and a
  // counter; for the text 10.1 that gives ".10.1.lexorva-", the number and "-0".
  const std::string left = ".10.1.lexorva-" + pid + "-0";
  folder.Write(left, "half a text");
  // Neither may be removed from the library. The first has a name that no text has; the second
  // carries the dead process's number, but its name belongs to the cache and not to a library.
  const std::vector<std::string> users = {".mis notas.lexorva-999999-0", ".BOE-A-1985-1.xml.lexorva-" + pid + "-0"};
  for (const std::string& name : users) folder.Write(name, "mine");
  // Where the command looks for its cache under XDG_CACHE_HOME. The folder must be made here,
  // since the files below are written straight into it.
  const fs::path cache = cacheHome.path() / "lexorva" / "boletin";
  fs::create_directories(cache);
  // One for each kind of name the cache has, a document and the index, in the order in which the
  // report is expected to list them.
  const std::vector<std::string> cacheLeft = {".BOE-A-1985-90010.xml.lexorva-" + pid + "-0",
                                              ".indice.json.lexorva-" + pid + "-1"};
  for (const std::string& name : cacheLeft) std::ofstream(cache / name) << "half";
  // The same form of name in the cache, but around a file that the download does not write; it has
  // to survive.
  std::ofstream(cache / ".notas.txt.lexorva-999999-0") << "mine";

  // The clean-up needs a run that passes the argument checks, and an empty file is enough for
  // that. What becomes of the file is not tested: only the start of the report is compared.
  const Ran run = Command({"-C", folder.Path(), folder.Write("vacio.xml", "")});
  EXPECT_TRUE(run.out.starts_with("se borra un fichero temporal de una importación interrumpida: " + left + "\n" +
                                  "se borran 2 ficheros temporales de la caché, de una descarga interrumpida: " +
                                  cacheLeft[0] + ", " + cacheLeft[1] + "\n"))
      << run.out;
  // The report alone would not prove the removal, so the disk is checked too: the leftovers must
  // be gone and the user's files still there.
  EXPECT_FALSE(fs::exists(folder.Path(left)));
  for (const std::string& name : users) EXPECT_TRUE(fs::exists(folder.Path(name))) << name;
  for (const std::string& name : cacheLeft) EXPECT_FALSE(fs::exists(cache / name)) << name;
  EXPECT_TRUE(fs::exists(cache / ".notas.txt.lexorva-999999-0"));
}

// Write calls counted down: the stop request comes with the last one, once
// the whole document has been read and the text is being finished.
int writesLeft = 0;
// Only ever counts up, so a test sets it to 0 before a run that it wants to measure.
int writesMade = 0;
// Stands in for the write call of the staged files and does the real write as well. The signal is
// raised before the bytes go out, so the request is pending while the last write is still being
// made.
ssize_t CountedWrite(int fd, const void* bytes, std::size_t size) {
  ++writesMade;
  // Fires only on the step from 1 to 0. Starting from -1 the counter just moves away from 0, and
  // the function then counts without raising anything.
  if (--writesLeft == 0) ::raise(SIGINT);  // a second one would end the tests at once
  return ::write(fd, bytes, size);
}

// The stop request comes just after the last text is in place.
int renamesLeft = 0;
// Does the rename first and raises the signal after it, so the file is already in place when the
// request appears. The result of the real rename is passed on unchanged, whether it worked or not.
int RenameThenStop(const char* from, const char* to, bool keepExisting) {
  const int renamed = SystemStagedFileCalls().rename(from, to, keepExisting);
  if (--renamesLeft == 0) ::raise(SIGINT);
  return renamed;
}

// Ctrl-C while a text replacing others is finished: seen before it is
// renamed into place, the old texts stay and the report and the status say
// it was stopped; seen after, the text is written and the status says so.
TEST(ImportCommand, AStopRequestWhileATextIsFinishedKeepsTheOldTextsUnlessItCameAfter) {
  testing::TempFolder folder;
  const std::string document = folder.Write(
      "ley.xml",
      "<response><data><metadatos><identificador>BOE-A-1985-90001</identificador><rango>Ley Orgánica</rango>"
      "<fecha_disposicion>19851209</fecha_disposicion><numero_oficial>13/1985</numero_oficial></metadatos>"
      "<texto><bloque id=\"a\"><version fecha_vigencia=\"19860601\"><p>Texto.</p></version></bloque></texto>"
      "</data></response>");
  // The measuring run gets a folder of its own, so its texts are not in the way of the cases
  // below.
  fs::create_directory(folder.Path("cuenta"));
  StagedFileCalls counting = SystemStagedFileCalls();
  counting.write = CountedWrite;
  std::ostringstream ignored;
  writesMade = 0;
  // A negative start means that no signal is raised during the measuring run.
  writesLeft = -1;
  ASSERT_EQ(RunImportCommand({"-C", folder.Path("cuenta"), document}, RealCatalogue(), ignored, ignored, counting), 0);
  // The number of writes one whole import of this document takes. It is measured and not fixed, so
  // the test does not depend on how the text is split into writes.
  const int writes = writesMade;
  struct Case {
    const char* what;
    int renamesBefore;  // the renames made before the stop comes; none: it comes with the last write
    int status;
    const char* firstLine;
    const char* count;
    const char* text;  // what 10.1 and 88.2 hold afterwards
  };
  // The stop counts only if it comes before the first rename. During the last write the file fails
  // and the status is 130; after one rename or two the import is complete, and as no file remains
  // the status is 0.
  const Case cases[] = {
      {"during the last write", 0, 128 + SIGINT, "no se escribe: se pidió parar (señal 2)",
       "0 textos escritos en 0 entradas; 1 fichero sin entrada", "el texto de antes"},
      // Once one copy is in place the other follows: the packs never disagree.
      {"between the renames", 1, 0, "BOE-A-1985-90001 Ley Orgánica 13/1985 → 10.1, 88.2",
       "1 texto escrito en 2 entradas; 0 ficheros sin entrada", nullptr},
      {"after the last rename", 2, 0, "BOE-A-1985-90001 Ley Orgánica 13/1985 → 10.1, 88.2",
       "1 texto escrito en 2 entradas; 0 ficheros sin entrada", nullptr},
  };
  for (const Case& c : cases) {
    // Each case has a library of its own, named after its number of renames, so no case sees the
    // texts of another.
    const fs::path library = folder.Path("tras-" + std::to_string(c.renamesBefore));
    fs::create_directory(library);
    // Old texts in both entries, so that a replaced one can be told from one that was kept. The
    // run below needs --replace because of them.
    for (const char* name : {"10.1", "88.2"}) std::ofstream(library / name) << "el texto de antes";
    StagedFileCalls calls = SystemStagedFileCalls();
    if (c.renamesBefore > 0) {
      calls.rename = RenameThenStop;
      renamesLeft = c.renamesBefore;
    } else {
      calls.write = CountedWrite;
      // The counter starts at the measured number, so it reaches 0 on the last write: if an import
      // takes 4 writes, the fourth call raises the signal.
      writesLeft = writes;
    }
    // Caught anew for each case, because the end of the loop body puts the default action back,
    // and under that a SIGINT would end the test program.
    CatchStopSignals();
    std::ostringstream out, errors;
    const int status = RunImportCommand({"--replace", "-C", library.string(), document}, RealCatalogue(), out, errors,
                                        calls);
    // Clears the request before the next case, which would otherwise stop before reading its file.
    ForgetStopSignal();
    ::signal(SIGINT, SIG_DFL);
    EXPECT_EQ(status, c.status) << c.what;
    // The report of a stopped file begins with its path, while that of an imported law begins with
    // its identifier.
    EXPECT_TRUE(out.str().starts_with((c.renamesBefore > 0 ? "" : document + ": ") + c.firstLine))
        << c.what << ": " << out.str();
    EXPECT_TRUE(out.str().ends_with(std::string(c.count) + "\n")) << c.what << ": " << out.str();
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(library)) names.push_back(entry.path().filename().string());
    // A directory is listed in no particular order, so the names are sorted before they are
    // compared.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"10.1", "88.2"})) << c.what << ": no temporary file is left";
    for (const char* name : {"10.1", "88.2"}) {
      const bool old = testing::ReadWholeFile(library / name) == "el texto de antes";
      // The old text must remain exactly when the case names one. Both entries are checked, so a
      // run that replaced only one of them would fail.
      EXPECT_EQ(old, c.text != nullptr) << c.what << ", " << name;
    }
  }
}

TEST(ImportCommand, ListsTheTextsMissingOrStillTheDemos) {
  testing::TempFolder folder;
  // The common text is row 0 of the catalogue's pack 1, but it is written as "0" and made with 0
  // for both numbers.
  folder.Write("0", ProvisionText(RealCatalogue().Entry(1, 0), 0, 0));
  folder.Write("1.1", ProvisionText(RealCatalogue().Entry(1, 1), 1, 1));
  folder.Write("2.1", "a real text");
  // What the demo library wrote before its texts carried the notice is demo
  // text too; the notice over other prose, or prose cut short, is not.
  folder.Write("4.1", ProvisionProse(RealCatalogue().Entry(1, 4), 1, 4));
  // The notice followed by the prose of row 6 in the file of row 5: it does not match its own
  // entry, so it counts as a real text.
  folder.Write("5.1", std::string(DemoNoticeBytes()) + ProvisionProse(RealCatalogue().Entry(1, 6), 1, 6));
  const std::string prose = ProvisionProse(RealCatalogue().Entry(1, 7), 1, 7);
  // Differs from the demo text of row 7 in its last character only, so a comparison that stopped
  // short of the end would take it for a demo.
  folder.Write("7.1", std::string(DemoNoticeBytes()) + prose.substr(0, prose.size() - 1) + "x");
  const Ran run = Command({"--missing", "-C", folder.Path()});
  EXPECT_EQ(run.status, 0);
  // Real texts leave no line behind: 2.1 holds one, so the list goes straight from 1.1 to 3.1. An
  // entry whose file does not exist is marked "falta".
  EXPECT_TRUE(run.out.starts_with(
      "Texto común a todos los packs\n"
      "  0      27/12/78  Constitución                               CONSTITUCION     112/78  de demostración\n"
      "Pack 1\n"
      "  1.1    28/12/78  RROO de las FAS (tres ejércitos)           LEY               85/78  de demostración\n"
      "  3.1    09/11/83  RROO del Ejército de Tierra                REAL DECRETO    2945/83  falta\n"))
      << run.out;
  for (const char* real : {"\n  2.1 ", "\n  5.1 ", "\n  7.1 "}) EXPECT_EQ(run.out.find(real), std::string::npos) << real;
  EXPECT_NE(run.out.find("\n  4.1 "), std::string::npos);
  // The line before 6.1 ends as that of a demo text does. It is the line of 4.1, since 5.1 is left
  // out between them.
  EXPECT_NE(run.out.find("de demostración\n  6.1 "), std::string::npos) << run.out;
  // The three demo texts are 0, 1.1 and 4.1; with the 618 that have no file they make 621. The
  // real texts 2.1, 5.1 and 7.1 are in neither number.
  EXPECT_TRUE(run.out.ends_with("621 textos por traer: 618 faltan y 3 son de demostración\n")) << run.out;
}

}  // namespace
}  // namespace lexorva
