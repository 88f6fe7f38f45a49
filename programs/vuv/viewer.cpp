#include "programs/vuv/viewer.h"

#include <algorithm>
#include <new>
#include <optional>
#include <string>

#include "platform/vga/cp850.h"
#include "platform/system/dos_path.h"
#include "programs/vuv/line_layout.h"
#include "programs/vuv/search_prompt.h"
#include "programs/vuv/text_file.h"
#include "programs/vuv/viewer_screen.h"
#include "screen/keys.h"

namespace lexorva {

namespace {

constexpr std::size_t kPageLines = kTextRows;
constexpr std::size_t kColumnStep = 10;
// Columns shown before a match that lies beyond the first screen width.
constexpr std::size_t kMatchContext = 10;

class Viewer {
 public:
  Viewer(Screen& screen, Keyboard& keyboard, const TextDocument& document, std::string_view name)
      : screen_(screen), keyboard_(keyboard), page_{document, name, 0, 0, std::nullopt}, search_(document) {}

  void Run() {
    do {
      DrawViewerPage(screen_, page_);
      if (note_.empty()) {
        DrawKeyLegend(screen_);
      } else {
        DrawNote(screen_, note_);
        note_.clear();
      }
    } while (Handle(UpperCaseKey(NextKey())));
  }

 private:
  // Keys typed meanwhile are handled before the next frame is presented, so
  // a held key never builds a backlog of frames.
  KeyCode NextKey() {
    if (const auto key = keyboard_.Poll()) return *key;
    return WaitForKey(screen_, keyboard_);
  }

  // False when the key leaves the viewer.
  bool Handle(KeyCode key) {
    switch (key) {
      case kKeyUp: ScrollLines(-1); break;
      case kKeyDown: ScrollLines(1); break;
      case kKeyPageUp: ScrollLines(-static_cast<std::ptrdiff_t>(kPageLines)); break;
      case kKeyPageDown: ScrollLines(kPageLines); break;
      case kKeyHome: page_.top = page_.left = 0; break;
      case kKeyEnd: page_.top = LastTop(); break;
      case kKeyLeft: page_.left -= std::min(page_.left, kColumnStep); break;
      case kKeyRight: ScrollRight(); break;
      case 'B':
      case '/': AskAndFind(); break;
      case 'S':
      case 'N': FindNext(); break;
      case kKeyEscape:
      case 'Q': return false;
      default: break;
    }
    return true;
  }

  std::size_t LastTop() const {
    const std::size_t count = page_.document.LineCount();
    return count > kPageLines ? count - kPageLines : 0;
  }

  void ScrollLines(std::ptrdiff_t lines) {
    const auto top = static_cast<std::ptrdiff_t>(page_.top) + lines;
    page_.top = static_cast<std::size_t>(std::clamp<std::ptrdiff_t>(top, 0, static_cast<std::ptrdiff_t>(LastTop())));
  }

  // Only as far as the widest line shown needs.
  void ScrollRight() {
    std::size_t widest = 0;
    const std::size_t end = std::min(page_.top + kPageLines, page_.document.LineCount());
    for (std::size_t line = page_.top; line < end; ++line) {
      widest = std::max(widest, DisplayWidth(page_.document.Line(line)));
    }
    if (widest > page_.left + kScreenColumns) page_.left = std::min(page_.left + kColumnStep, widest - kScreenColumns);
  }

  bool MatchShown() const {
    return page_.match && page_.match->line >= page_.top && page_.match->line < page_.top + kPageLines;
  }

  // A new text is looked for from the first line shown.
  void AskAndFind() {
    const auto text = AskSearchText(screen_, keyboard_);
    if (!text || text->empty()) return;
    query_ = *text;
    FindFrom(page_.top);
  }

  // The next match: after the one shown, else from the first line shown.
  void FindNext() {
    if (query_.empty()) return AskAndFind();
    FindFrom(MatchShown() ? page_.match->line + 1 : page_.top);
  }

  void FindFrom(std::size_t line) {
    std::optional<TextMatch> match;
    try {
      match = search_.FindFrom(line, query_);
    } catch (const std::bad_alloc&) {
      // The search keeps a folded copy of the text; the text itself still fits.
      note_ = "No queda memoria para buscar en este texto";
      return;
    }
    if (!match) {
      note_ = "Texto no encontrado: " + query_;
      return;
    }
    page_.match = match;
    page_.top = std::min(match->line, LastTop());
    const std::string_view text = page_.document.Line(match->line);
    const std::size_t first = DisplayColumn(text, match->offset);
    const std::size_t end = DisplayColumn(text, match->offset + match->length);
    page_.left = end <= kScreenColumns ? 0 : first - std::min(first, kMatchContext);
  }

  Screen& screen_;
  Keyboard& keyboard_;
  ViewerPage page_;
  TextSearch search_;
  std::string query_;
  std::string note_;
};

// Names typed in a UTF-8 shell are shown in code page 850, a character it
// lacks as "?"; a name that is no UTF-8 is taken to be code page 850 already,
// as files from DOS are named. The program's own names are plain ASCII.
std::string ShownName(std::string_view dosName) {
  std::string shown;
  for (std::size_t pos = 0; pos < dosName.size();) {
    const char32_t c = DecodeUtf8(dosName, pos);
    if (c == kInvalidUtf8) return std::string(dosName);
    shown += static_cast<char>(UnicodeToCp850(c).value_or('?'));
  }
  return shown;
}

// The message with as much of the name as its row has room for.
std::string ProblemMessage(FileProblem problem, const std::string& name) {
  const auto message = [&name](std::string_view before, std::string_view after) {
    constexpr std::size_t kWidth = kScreenColumns;
    const std::size_t room = kWidth - std::min(kWidth, before.size() + after.size());
    return std::string(before) + FittedName(name, room) + std::string(after);
  };
  switch (problem) {
    case FileProblem::TooLarge: {
      static constexpr auto kTooLarge = cp850(" es demasiado grande para el visor (más de 64 MB)");
      return message("El fichero ", kTooLarge);
    }
    case FileProblem::NoMemory: return message("El fichero ", " no cabe en la memoria que queda");
    case FileProblem::Directory: return message("", " es un directorio, no un fichero");
    case FileProblem::NotAFile: return message("", " no es un fichero de texto");
    case FileProblem::NoPermission: return message("No tiene permiso para leer el fichero ", "");
    case FileProblem::Unreadable: return message("No se puede leer el fichero ", "");
    default: return message("No se encuentra el fichero ", "");
  }
}

}  // namespace

void ViewText(Screen& screen, Keyboard& keyboard, const TextDocument& document, std::string_view name) {
  Viewer(screen, keyboard, document, name).Run();
}

int ViewFile(Screen& screen, Keyboard& keyboard, std::string_view dosName, std::string_view home) {
  screen.ShowCursor(false);
  const std::string name = ShownName(dosName);
  TextFile file = ReadTextFile(PosixPath(dosName, home));
  std::optional<TextDocument> document;
  if (file.problem == FileProblem::None) {
    try {
      document.emplace(std::move(file.bytes));
    } catch (const std::bad_alloc&) {
      file.problem = FileProblem::NoMemory;  // for the index of its lines
    }
  }
  if (!document) {
    DrawProblemScreen(screen, name, ProblemMessage(file.problem, name));
    WaitForKey(screen, keyboard);
    return 1;
  }
  ViewText(screen, keyboard, *document, name);
  return 0;
}

}  // namespace lexorva
