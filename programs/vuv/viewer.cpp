#include "programs/vuv/viewer.h"

#include <algorithm>
#include <new>
#include <optional>
#include <string>

#include "bulletin/text_head.h"
#include "platform/vga/cp850.h"
#include "platform/system/dos_path.h"
#include "platform/system/system_date.h"
#include "programs/vuv/article_query.h"
#include "programs/vuv/cached_versions.h"
#include "programs/vuv/change_marks.h"
#include "programs/vuv/line_layout.h"
#include "programs/vuv/list_screen.h"
#include "programs/vuv/provision_library.h"
#include "programs/vuv/search_prompt.h"
#include "programs/vuv/text_encoding.h"
#include "programs/vuv/text_file.h"
#include "programs/vuv/text_headings.h"
#include "programs/vuv/text_index.h"
#include "programs/vuv/text_references.h"
#include "programs/vuv/text_title.h"
#include "programs/vuv/version_texts.h"
#include "programs/vuv/viewer_screen.h"
#include "screen/keys.h"

namespace lexorva {

namespace {

constexpr std::size_t kColumnStep = 10;
// Columns shown before a match that lies beyond the first screen width.
constexpr std::size_t kMatchContext = 10;
// Places Backspace goes back to; the oldest are forgotten past this.
constexpr std::size_t kHistoryDepth = 100;
// Texts opened one from another by their references, the first included.
constexpr int kDeepestReference = 8;
// A reference's row in the list, as long as the widest text line.
constexpr std::size_t kWidestReference = 76;

// How the reader left a text: for good, or back to the one it was opened from.
enum class Ending { Left, Back };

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
         const ViewedText& text, int depth = 1)
      : screen_(screen),
        keyboard_(keyboard),
        page_{document, name, 0, 0, std::nullopt, text.title, nullptr, text.utf8, text.inForce},
        search_(document),
        headings_(document),
        library_(text.library),
        versions_(text.versions),
        within_(text.within),
        depth_(depth) {
    page_.marks = text.marks;
    UseWords(text.words);
  }

  // A text opened by a reference starts at the article it names.
  Ending Run(const std::optional<ArticleQuery>& start = std::nullopt) {
    // The first text's viewer asks for resizes; one opened from it keeps them on.
    std::optional<ResizesReported> resizes;
    if (depth_ == 1) resizes.emplace(keyboard_);
    FitToWindow();
    if (page_.words != nullptr) FindWordFrom(0);
    if (start) {
      GoToArticle(*start);
      history_.clear();
    }
    do {
      DrawPage();
      if (note_.empty()) {
        DrawKeyLegend(screen_, within_);
      } else {
        DrawNote(screen_, note_);
        note_.clear();
      }
    } while (Handle(UpperCaseKey(NextKey())));
    return *ending_;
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

  // False when the key leaves this text.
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
      case 'A': WithMemory(&Viewer::AskAndGoToArticle); break;
      case 'I': WithMemory(&Viewer::ShowIndex); break;
      case 'R': WithMemory(&Viewer::ChooseReference); break;
      case 'V':
        if (!within_) WithMemory(&Viewer::ShowVersions);  // a change shown is no text of its own
        break;
      case kKeyBackspace: GoBack(); break;
      case kKeyEscape:
      case 'Q': ending_ = Ending::Left; break;
      default: break;  // a resize too: the next frame fits the window
    }
    return !ending_;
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

  // Before the first jump in a text opened by a reference: back to the text it was opened from.
  void GoBack() {
    if (history_.empty()) {
      if (depth_ > 1) ending_ = Ending::Back;
      return;
    }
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

  // The headings, the index and the references are made when asked for; a
  // text that leaves no memory for them is still shown.
  void WithMemory(void (Viewer::*action)()) {
    try {
      (this->*action)();
    } catch (const std::bad_alloc&) {
      note_ = cp850("No queda memoria para las partes de este texto").str();
    }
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
    GoToArticle(*query);
  }

  void GoToArticle(const ArticleQuery& query) {
    const std::vector<Heading>& headings = headings_.All();
    const auto found = FindHeading(headings, query);
    if (!found) {
      note_ = "no hay " + QueryName(query) + " en este texto";
      return;
    }
    GoToLine(headings[*found].line);
  }

  // A heading names its own article: it is no reference.
  bool IsHeading(const TextReference& reference) {
    const Heading* heading = headings_.At(reference.line);
    const std::string_view line = page_.document.Line(reference.line);
    return heading != nullptr && heading->line == reference.line && line.find_first_not_of(" \t") == reference.offset;
  }

  void ChooseReference() {
    std::vector<TextReference> references = FindReferences(page_.document, page_.top, PageLines());
    std::erase_if(references, [this](const TextReference& reference) { return IsHeading(reference); });
    if (references.empty()) {
      note_ = cp850("No hay referencias a artículos ni a otras disposiciones en esta página").str();
      return;
    }
    std::vector<std::string> rows;
    for (const TextReference& reference : references) rows.push_back("  " + reference.shown.substr(0, kWidestReference));
    static constexpr auto kReferences = cp850("Referencias");
    const ListRows list{kReferences, page_.title.empty() ? page_.name : page_.title, std::move(rows), 0};
    if (const auto chosen = ChooseFromList(screen_, keyboard_, list)) Follow(references[*chosen]);
  }

  void Follow(const TextReference& reference) {
    if (!reference.provision) return GoToArticle(*reference.article);
    if (library_ == nullptr) {
      note_ = ProvisionLabel(*reference.provision) + cp850(" no está en esta carpeta").str();
      return;
    }
    const ProvisionLibrary::Answer answer = library_->Find(*reference.provision);
    if (answer.dosName.empty()) {
      note_ = answer.message;
      return;
    }
    if (answer.dosName == page_.name) {
      if (reference.article) GoToArticle(*reference.article);
      return;
    }
    OpenOther(answer.dosName, reference.article);
  }

  // The other text in a viewer of its own; Backspace there comes back here.
  void OpenOther(const std::string& dosName, const std::optional<ArticleQuery>& article) {
    if (depth_ >= kDeepestReference) {
      note_ = cp850("Demasiados textos abiertos uno desde otro: Retroceso vuelve al anterior").str();
      return;
    }
    std::optional<ViewableText> text = library_->Open(dosName);
    if (!text) {
      note_ = "No se puede leer el fichero " + dosName;
      return;
    }
    Viewer other(screen_, keyboard_, text->document, dosName,
                 {text->title, {}, text->utf8, text->inForce, library_, false, versions_}, depth_ + 1);
    if (other.Run(article) == Ending::Left) ending_ = Ending::Left;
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

  // The versions of the part at the top of the page; ENTER on one shows the
  // change, from which Backspace comes back to the list and ESC to the text.
  void ShowVersions() {
    const std::optional<TextPart> part = PartAt(headings_, page_.top);
    const VersionSource::Answer answer =
        versions_ != nullptr ? versions_->Find(page_.document, part ? &*part : nullptr)
                             : VersionSource::Answer{std::nullopt, NoDocumentMessage()};
    if (!answer.versions) {
      note_ = answer.message;
      return;
    }
    const std::vector<VersionEntry> entries = VersionEntries(*answer.versions);
    const std::string place = ShortHeadingName(part->heading) + ": versiones";
    static constexpr auto kShowChange = cp850("-cambio │ ");
    ListRows list{place, page_.title.empty() ? page_.name : page_.title,
                  VersionRows(entries, answer.versions->identifier), VersionOn(entries, TextDay()), kShowChange};
    while (const auto chosen = ChooseFromList(screen_, keyboard_, list)) {
      list.selected = *chosen;
      const TextDocument change(ChangeText(*answer.versions, entries, *chosen));
      Viewer view(screen_, keyboard_, change, page_.name, {page_.title, {}, false, {}, nullptr, true, nullptr, true},
                  depth_ + 1);
      if (view.Run() == Ending::Left) return;
    }
  }

  // The day the text is as in force on: the one its head gives ("Vigente a
  // 30/06/1998"), else today.
  CompactDate TextDay() const {
    if (const auto given = ReadHeadFacts(page_.document.Text()).inForce) return *given;
    return SystemDate().Compact();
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
  ProvisionLibrary* library_;
  VersionSource* versions_;
  bool within_;
  int depth_;
  std::optional<Ending> ending_;  // set when the reader leaves this text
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
    case FileProblem::Directory: return message("", " es una carpeta, no un fichero");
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
             const std::vector<std::string>& words, const std::optional<std::filesystem::path>& cacheFolder) {
  screen.ShowCursor(false);
  const std::string name = ShownName(dosName);
  FileProblem problem = FileProblem::None;
  std::optional<ViewableText> text = ReadViewableText(dosName, home, problem);
  if (!text) {
    DrawProblemScreen(screen, name, ProblemMessage(problem, name));
    WaitForKey(screen, keyboard);
    return 1;
  }
  PosixFiles files{std::string(home)};
  FolderLibrary library(files, BuiltInCatalogue(), home, dosName);
  CachedVersions versions(files, cacheFolder);
  const bool marks = IsChangesDocument(text->document);
  ViewText(screen, keyboard, text->document, name,
           {text->title, words, text->utf8, text->inForce, &library, marks, &versions});
  return 0;
}

}  // namespace lexorva
