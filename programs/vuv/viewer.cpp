#include "programs/vuv/viewer.h"

#include <algorithm>
#include <new>
#include <optional>
#include <string>

#include "platform/vga/cp850.h"
#include "platform/system/dos_path.h"
#include "programs/vuv/article_query.h"
#include "programs/vuv/line_layout.h"
#include "programs/vuv/list_screen.h"
#include "programs/vuv/search_prompt.h"
#include "programs/vuv/text_encoding.h"
#include "programs/vuv/text_file.h"
#include "programs/vuv/text_headings.h"
#include "programs/vuv/text_index.h"
#include "programs/vuv/text_title.h"
#include "programs/vuv/viewer_screen.h"
#include "screen/keys.h"

namespace lexorva {

namespace {

constexpr std::size_t kColumnStep = 10;
// Columns shown before a match that lies beyond the first screen width.
constexpr std::size_t kMatchContext = 10;
// Places Backspace goes back to; the oldest are forgotten past this.
constexpr std::size_t kHistoryDepth = 100;

// The keyboard tells of resizes while the text is shown, and no longer.
class ResizesReported {
 public:
  explicit ResizesReported(Keyboard& keyboard) : keyboard_(keyboard) { keyboard_.ReportResizes(true); }
  ~ResizesReported() { keyboard_.ReportResizes(false); }
  ResizesReported(const ResizesReported&) = delete;
  ResizesReported& operator=(const ResizesReported&) = delete;

 private:
  Keyboard& keyboard_;
};

class Viewer {
 public:
  Viewer(Screen& screen, Keyboard& keyboard, const TextDocument& document, std::string_view name,
         const ViewedText& text)
      : screen_(screen),
        keyboard_(keyboard),
        page_{document, name, 0, 0, std::nullopt, text.title, nullptr, text.utf8},
        search_(document),
        headings_(document) {
    UseWords(text.words);
  }

  void Run() {
    const ResizesReported resizes(keyboard_);
    FitToWindow();
    if (page_.words != nullptr) FindWordFrom(0);
    do {
      DrawPage();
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

  void UseWords(const std::vector<std::string>& words) {
    try {
      search_.SetWords(words);
    } catch (const std::bad_alloc&) {
      note_ = "No queda memoria para buscar en este texto";
    }
    if (search_.HasWords()) page_.words = &search_;
  }

  void FitToWindow() { FitBufferToWindow(screen_); }

  // The top row names the part of the text the first line shown is in.
  void DrawPage() {
    FitToWindow();
    const Heading* heading = headings_.At(page_.top);
    place_ = heading != nullptr ? ShortHeadingName(*heading) : "";
    page_.place = place_;
    DrawViewerPage(screen_, page_);
  }

  std::size_t PageLines() const { return static_cast<std::size_t>(TextRows(screen_)); }
  std::size_t Width() const { return ScreenWidth(screen_); }

  // False when the key leaves the viewer.
  bool Handle(KeyCode key) {
    switch (key) {
      case kKeyUp: ScrollLines(-1); break;
      case kKeyDown: ScrollLines(1); break;
      case kKeyPageUp: ScrollLines(-static_cast<std::ptrdiff_t>(PageLines())); break;
      case kKeyPageDown: ScrollLines(static_cast<std::ptrdiff_t>(PageLines())); break;
      case kKeyHome: page_.top = page_.left = 0; break;
      case kKeyEnd: page_.top = LastTop(); break;
      case kKeyLeft: page_.left -= std::min(page_.left, kColumnStep); break;
      case kKeyRight: ScrollRight(); break;
      case 'B':
      case '/': AskAndFind(); break;
      case 'S':
      case 'N': FindNext(); break;
      case 'A': AskAndGoToArticle(); break;
      case 'I': ShowIndex(); break;
      case kKeyBackspace: GoBack(); break;
      case kKeyEscape:
      case 'Q': return false;
      default: break;  // a resize too: the next frame fits the window
    }
    return true;
  }

  std::size_t LastTop() const {
    const std::size_t count = page_.document.LineCount();
    return count > PageLines() ? count - PageLines() : 0;
  }

  // A window grown at the end of the text keeps its first line: Down does
  // not move it back up.
  void ScrollLines(std::ptrdiff_t lines) {
    const auto last = static_cast<std::ptrdiff_t>(std::max(LastTop(), page_.top));
    const auto top = static_cast<std::ptrdiff_t>(page_.top) + lines;
    page_.top = static_cast<std::size_t>(std::clamp<std::ptrdiff_t>(top, 0, last));
  }

  // Only as far as the widest line shown needs.
  void ScrollRight() {
    std::size_t widest = 0;
    const std::size_t end = std::min(page_.top + PageLines(), page_.document.LineCount());
    for (std::size_t line = page_.top; line < end; ++line) {
      widest = std::max(widest, DisplayWidth(page_.document.Line(line)));
    }
    if (widest > page_.left + Width()) page_.left = std::min(page_.left + kColumnStep, widest - Width());
  }

  bool MatchShown() const {
    return page_.match && page_.match->line >= page_.top && page_.match->line < page_.top + PageLines();
  }

  // A new text is looked for from the first line shown; the search's words
  // give way to it.
  void AskAndFind() {
    const auto text = AskSearchText(screen_, keyboard_, [this] { DrawPage(); });
    if (!text || text->empty()) return;
    query_ = *text;
    page_.words = nullptr;
    FindFrom(page_.top);
  }

  // The next match: after the one shown, else from the first line shown.
  void FindNext() {
    const std::size_t from = MatchShown() ? page_.match->line + 1 : page_.top;
    if (!query_.empty()) return FindFrom(from);
    if (page_.words != nullptr) return FindWordFrom(from);
    AskAndFind();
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
    Show(*match);
  }

  void FindWordFrom(std::size_t line) {
    if (const auto match = search_.FindAnyWordFrom(line)) return Show(*match);
    std::string words;
    for (const std::string& word : search_.Words()) words += " " + word;
    note_ = (line == 0 ? cp850("Ninguna línea con:").str() : cp850("No hay más líneas con:").str()) + words;
  }

  // A hit lands with its part's heading in view when that is within half a
  // page above it, on the first row; else the hit is on the first row.
  void Show(const TextMatch& match) {
    Remember();
    page_.match = match;
    const Heading* heading = headings_.At(match.line);
    const bool headingNear = heading != nullptr && match.line - heading->line <= PageLines() / 2;
    page_.top = std::min(headingNear ? heading->line : match.line, LastTop());
    const std::string_view text = page_.document.Line(match.line);
    const std::size_t first = DisplayColumn(text, match.offset);
    const std::size_t end = DisplayColumn(text, match.offset + match.length);
    page_.left = end <= Width() ? 0 : first - std::min(first, kMatchContext);
  }

  // Where the reader is, for Backspace to come back to.
  void Remember() {
    if (history_.size() == kHistoryDepth) history_.erase(history_.begin());
    history_.push_back({page_.top, page_.left});
  }

  void GoBack() {
    if (history_.empty()) return;
    page_.top = history_.back().top;
    page_.left = history_.back().left;
    page_.match.reset();
    history_.pop_back();
  }

  // The heading on the first row, wherever it is in the text.
  void GoToLine(std::size_t line) {
    Remember();
    page_.top = line;
    page_.left = 0;
    page_.match.reset();
  }

  bool HasHeadings() {
    if (!headings_.All().empty()) return true;
    note_ = cp850("Este texto no tiene artículos ni partes con título").str();
    return false;
  }

  void AskAndGoToArticle() {
    if (!HasHeadings()) return;
    const auto typed = AskArticle(screen_, keyboard_, [this] { DrawPage(); });
    if (!typed || typed->empty()) return;
    const auto query = ParseArticleQuery(*typed);
    if (!query) {
      note_ = cp850("No es un artículo: ").str() + *typed +
              cp850(" (escriba 13, 13 bis, da 1, anexo I o preámbulo)").str();
      return;
    }
    const std::vector<Heading>& headings = headings_.All();
    const auto found = FindHeading(headings, *query);
    if (!found) {
      note_ = "no hay " + QueryName(*query) + " en este texto";
      return;
    }
    GoToLine(headings[*found].line);
  }

  void ShowIndex() {
    if (!HasHeadings()) return;
    const std::vector<Heading>& headings = headings_.All();
    const auto current = HeadingAtOrAbove(headings, page_.top);
    static constexpr auto kIndex = cp850("Índice");
    const ListRows list{kIndex, page_.title.empty() ? page_.name : page_.title,
                        IndexRows(page_.document, headings, current), current.value_or(0)};
    if (const auto chosen = ChooseFromList(screen_, keyboard_, list)) GoToLine(headings[*chosen].line);
  }

  struct Place {
    std::size_t top = 0;
    std::size_t left = 0;
  };

  Screen& screen_;
  Keyboard& keyboard_;
  ViewerPage page_;
  TextSearch search_;
  HeadingIndex headings_;
  std::string place_;
  std::vector<Place> history_;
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

void ViewText(Screen& screen, Keyboard& keyboard, const TextDocument& document, std::string_view name,
              const ViewedText& text) {
  Viewer(screen, keyboard, document, name, text).Run();
}

int ViewFile(Screen& screen, Keyboard& keyboard, std::string_view dosName, std::string_view home,
             const std::vector<std::string>& words) {
  screen.ShowCursor(false);
  const std::string name = ShownName(dosName);
  TextFile file = ReadTextFile(PosixPath(dosName, home));
  std::optional<TextDocument> document;
  bool utf8 = false;
  if (file.problem == FileProblem::None) {
    try {
      utf8 = IsUtf8BeyondAscii(file.bytes);
      if (utf8) file.bytes = Utf8TextToCp850(file.bytes);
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
  const std::string title = TextTitle(dosName, home);
  ViewText(screen, keyboard, *document, name, {title, words, utf8});
  return 0;
}

}  // namespace lexorva
