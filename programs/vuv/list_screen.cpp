/*
 * Turns the rows into a text document and shows it with the viewer's own page drawing, the chosen
 * row marked as if it were a search match. Run draws, waits for a key and either returns or lets
 * Handle change the selection. Movement and searches change only selected_; the next Draw scrolls
 * the page to it.
 */
#include "programs/vuv/list_screen.h"

#include <algorithm>

#include "programs/vuv/search_prompt.h"
#include "programs/vuv/text_document.h"
#include "programs/vuv/text_search.h"
#include "programs/vuv/viewer_screen.h"
#include "screen/keys.h"

namespace lexorva {

namespace {

std::string Joined(const std::vector<std::string>& rows) {
  std::string text;
  for (const std::string& row : rows) text += row + "\r\n";
  return text;
}

class ListLoop {
 public:
  // The members are initialised in the order they are declared, so document_ has to stay above
  // page_, search_ and selected_, which are built from it. There must be at least one row, which
  // ChooseFromList sees to.
  ListLoop(Screen& screen, Keyboard& keyboard, const ListRows& list)
      : screen_(screen),
        keyboard_(keyboard),
        document_(Joined(list.rows)),
        page_{document_, list.title, 0, 0, std::nullopt, list.title},
        search_(document_),
        selected_(std::min(list.selected, document_.LineCount() - 1)),
        enter_(list.enter) {
    page_.place = list.place;
  }

  std::optional<std::size_t> Run() {
    // The row chosen at first stands in the middle of the page, where it can be.
    FitBufferToWindow(screen_);
    const std::size_t rows = PageRows();
    const std::size_t lastTop = document_.LineCount() > rows ? document_.LineCount() - rows : 0;
    // With 50 lines and 20 rows, row 30 gives top 20; row 45 would give 35 but is held at 30, so
    // that the last page stays full.
    page_.top = std::min(selected_ > rows / 2 ? selected_ - rows / 2 : 0, lastTop);
    for (;;) {
      Draw();
      if (note_.empty()) {
        DrawListLegend(screen_, enter_);
      } else {
        DrawNote(screen_, note_);
        // A note lasts for one wait: the next key brings the legend back.
        note_.clear();
      }
      const KeyCode key = UpperCaseKey(WaitForKey(screen_, keyboard_));
      if (key == kKeyEnter) return selected_;
      if (key == kKeyEscape) return std::nullopt;
      Handle(key);
    }
  }

 private:
  std::size_t PageRows() const { return static_cast<std::size_t>(TextRows(screen_)); }
  std::size_t Last() const { return document_.LineCount() - 1; }

  // The bar is the whole row of the line chosen, in the colours of a match.
  void Draw() {
    FitBufferToWindow(screen_);
    if (selected_ < page_.top) page_.top = selected_;
    // Scrolls no further than needed: the row chosen becomes the first or the last of the page.
    if (selected_ >= page_.top + PageRows()) page_.top = selected_ + 1 - PageRows();
    // An empty row still gets a match one column long.
    page_.match = TextMatch{selected_, 0, std::max<std::size_t>(document_.Line(selected_).size(), 1)};
    DrawViewerPage(screen_, page_);
  }

  void Move(std::ptrdiff_t rows) {
    // Signed arithmetic lets a step up from row 0 go negative and be clamped, where an unsigned
    // one would wrap round.
    const auto to = static_cast<std::ptrdiff_t>(selected_) + rows;
    selected_ = static_cast<std::size_t>(std::clamp<std::ptrdiff_t>(to, 0, static_cast<std::ptrdiff_t>(Last())));
  }

  void Handle(KeyCode key) {
    const auto page = static_cast<std::ptrdiff_t>(PageRows());
    switch (key) {
      case kKeyUp: Move(-1); break;
      case kKeyDown: Move(1); break;
      case kKeyPageUp: Move(-page); break;
      case kKeyPageDown: Move(page); break;
      case kKeyHome: selected_ = 0; break;
      case kKeyEnd: selected_ = Last(); break;
      case 'B':
      case '/': Ask(); break;
      case 'S':
      // Starts one row down, so that the row already chosen is not found again at once.
      case 'N': Find(selected_ + 1); break;
      default: break;
    }
  }

  void Ask() {
    const auto text = AskSearchText(screen_, keyboard_, [this] { Draw(); });
    // Leaving the prompt, or an empty answer, keeps the earlier query for S.
    if (!text || text->empty()) return;
    query_ = *text;
    Find(selected_);
  }

  void Find(std::size_t from) {
    // Nothing asked yet: S asks first. Ask calls back only with a text, so the two cannot call
    // each other endlessly.
    if (query_.empty()) return Ask();
    const auto match = search_.FindFrom(from, query_);
    if (!match) {
      note_ = "Texto no encontrado: " + query_;
      return;
    }
    selected_ = match->line;
  }

  Screen& screen_;
  Keyboard& keyboard_;
  TextDocument document_;
  ViewerPage page_;
  TextSearch search_;
  std::size_t selected_;
  std::string_view enter_;
  std::string query_;
  std::string note_;
};

}  // namespace

std::optional<std::size_t> ChooseFromList(Screen& screen, Keyboard& keyboard, const ListRows& list) {
  if (list.rows.empty()) return std::nullopt;
  return ListLoop(screen, keyboard, list).Run();
}

}  // namespace lexorva
