/*
 * Builds the report line by line in code page 850 and writes each line through one function that
 * turns a failed write into an exception. The constructor takes the lock, WriteHeader creates the
 * file, and the found lines and an ending follow. The normal writers need WriteHeader to have run
 * and let failures out; WriteStopped and WriteInterrupted may be called at any point and deal with
 * a failed write themselves.
 */
#include "search/result_report.h"

#include <array>
#include <cerrno>
#include <cstdio>

#include "platform/signals/failure_log.h"
#include "platform/system/failure.h"
#include "platform/vga/cp850.h"
#include "screen/number_text.h"

namespace lexorva {

namespace {

// These four lines, three for date, time and pack, three for the search words and the six of
// kFrameBottom make up the 16 lines of the header.
constexpr auto kFrameTop = std::array{
    cp850Fixed<79>("        ┌─────┐┌───────────────────────────────────────────────┐┌─────┐        "),
    cp850Fixed<79>("        │     ││  INFORME RESULTADO ULTIMA CONSULTA EFECTUADA  ││     │        "),
    cp850Fixed<79>("        └─────┘└───────────────────────┬───────────────────────┘└─────┘        "),
    cp850Fixed<79>(" ┌─────────────────────────────────────┴──────────────────────────────────────┐"),
};

constexpr auto kFrameBottom = std::array{
    cp850Fixed<79>(" └─────────────────────────────────────┬──────────────────────────────────────┘"),
    cp850Fixed<79>(" ┌─────────────────────────────────────┴──────────────────────────────────────┐"),
    cp850Fixed<79>(" │▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒  LISTA DE RESULTADOS OBTENIDOS  ▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒│"),
    cp850Fixed<79>(" └────────────────────────────────────────────────────────────────────────────┘"),
    cp850Fixed<79>("  FECHA     EXTRACTO DEL ASUNTO                        RANGO           NUM/AÑO"),
    cp850Fixed<79>(" ──────────────────────────────────────────────────────────────────────────────"),
};

constexpr auto kWordLabels = std::array{
    cp850Fixed<14>(" │ 1ª cadena: "),
    cp850Fixed<14>(" │ 2ª cadena: "),
    cp850Fixed<14>(" │ 3ª cadena: "),
};

constexpr auto kFrameSide = cp850("│");
constexpr char kNoWord[] = "NINGUNA [CADENA VACIA]";
constexpr char kStars[] = " ******************************************************************************";
constexpr char kCancelled[] = " ********************** BUSQUEDA CANCELADA SIN CONCLUIR ***********************";
constexpr char kInterrupted[] = " ********************* BUSQUEDA INTERRUMPIDA POR UN ERROR *********************";

// A line of the framed box: the text, blanks to column 78 and the frame in 79.
std::string FramedLine(std::string text) {
  // One byte is one column in code page 850, so resize pads a short text to 78 columns and cuts a
  // longer one, which keeps the right edge of the frame straight.
  text.resize(78, ' ');
  return text + std::string(kFrameSide.view());
}

}  // namespace

// For example, 86399500 ms rounds up to 86400 seconds, which the remainder turns into 00:00:00
// instead of 24:00:00.
std::string TimeOfDayText(long millisecondsSinceMidnight) {
  // Rounding may carry into the minutes and hours, and past midnight.
  const long seconds = (millisecondsSinceMidnight + 500) / 1000 % (24 * 3600);
  char text[16];
  std::snprintf(text, sizeof text, "%02ld:%02ld:%02ld", seconds / 3600, seconds / 60 % 60, seconds % 60);
  return text;
}

namespace {

// Why the lock could not be taken. Something else standing at its name (a
// folder, a FIFO, a link) stops every search until it is removed: the log
// says so.
const char* LockTrouble(int error) {
  switch (error) {
    case EWOULDBLOCK: return "otra búsqueda está escribiendo el informe";
    case EISDIR:
    case ELOOP:
    case EINVAL:
    case ENXIO: return "el cerrojo del informe no es un fichero ordinario; bórrelo para poder buscar";
    default: return "no se puede tomar el cerrojo del informe";
  }
}

}  // namespace

ResultReport::ResultReport(Files& files) : files_(files) {
  // The lock is taken before the report is touched, so a search that is refused leaves the last
  // report intact.
  Opened<HeldLock> lock = files.Lock(kReportLock);
  if (!lock) throw FileFailure(LockTrouble(lock.error.code()), lock.error);
  lock_ = std::move(lock.file);
}

// Needs an open file_, which it uses without a check. The line and its CR LF go out in a single
// write.
void ResultReport::WriteLine(std::string_view line) {
  if (const SystemError written = file_->Write(std::string(line) + "\r\n"); !written.Ok()) {
    throw FileFailure("no se puede escribir el informe", written);
  }
}

void ResultReport::WriteHeader(const ReportHeading& heading) {
  Opened<OutputFile> file = files_.Create(kResultReport);
  if (!file) throw FileFailure("no se puede crear el informe", file.error);
  // The file is kept before the first line is written, so if the header fails part way
  // WriteInterrupted can still mark or delete the report.
  file_ = std::move(file.file);
  for (const auto& line : kFrameTop) WriteLine(line.view());
  WriteLine(FramedLine(cp850(" │    FECHA : ").str() + LongDate(heading.date)));
  WriteLine(FramedLine(cp850(" │     HORA : ").str() + TimeOfDayText(heading.millisecondsSinceMidnight)));
  WriteLine(FramedLine(cp850(" │     PACK : ").str() + NumberText(heading.pack)));
  // The labels set the count, so heading.words.strings must hold at least three entries. An empty
  // word is shown as kNoWord.
  for (std::size_t k = 0; k < kWordLabels.size(); ++k) {
    const std::string& word = heading.words.strings[k];
    WriteLine(FramedLine(kWordLabels[k].str() + (word.empty() ? kNoWord : word)));
  }
  for (const auto& line : kFrameBottom) WriteLine(line.view());
}

// The two blanks put the line under the column titles, which start at the same indent.
void ResultReport::WriteFound(std::string_view catalogueLine) { WriteLine("  " + std::string(catalogueLine)); }

void ResultReport::WriteTotal(int found) {
  WriteLine(kStars);
  WriteLine("  TOTAL DISPOSICIONES : " + NumberText(found));
}

// Leaves the same lines as WriteStopped, but a failed write reaches the caller as an exception and
// the report is not deleted.
void ResultReport::WriteCancelled() {
  WriteLine("");
  WriteLine(kCancelled);
}

void ResultReport::WriteLastLines(std::string_view line) noexcept {
  // Without a file the report on disk is still that of an earlier search, so it is neither marked
  // nor deleted.
  if (!file_) return;
  try {
    WriteLine("");
    WriteLine(line);
  } catch (const RuntimeFailure& failure) {
    // The file is closed before its name is deleted. With file_ empty, a later call to either
    // marking method returns at once.
    file_.reset();
    files_.Delete(kResultReport);
    RecordFailure(std::string("se borra el informe, que no puede terminarse: ") + failure.what());
  } catch (...) {
    // Out of memory: the report keeps what it has.
  }
}

void ResultReport::WriteStopped() noexcept { WriteLastLines(kCancelled); }

void ResultReport::WriteInterrupted() noexcept { WriteLastLines(kInterrupted); }

}  // namespace lexorva
