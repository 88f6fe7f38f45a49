#include "programs/vuv/viewer_screen.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/vga/cp850.h"
#include "programs/vuv/change_marks.h"
#include "programs/vuv/line_layout.h"
#include "screen/colours.h"

namespace lexorva {

namespace {

constexpr TextAttribute kStatus = ColourAttribute(kBlack, kCyan);
constexpr TextAttribute kStatusName = ColourAttribute(kWhite, kCyan);
constexpr TextAttribute kText = ColourAttribute(kWhite, kBlue);
constexpr TextAttribute kMatch = ColourAttribute(kBlack, kLightGrey);
constexpr TextAttribute kRemoved = ColourAttribute(kWhite, kRed);
constexpr TextAttribute kAdded = ColourAttribute(kWhite, kGreen);
constexpr TextAttribute kNote = ColourAttribute(kWhite, kRed);
constexpr TextAttribute kProblem = ColourAttribute(kYellow, kBlue);
constexpr int kFirstTextRow = 2;

std::string BlankRow(const Screen& screen) { return std::string(ScreenWidth(screen), ' '); }

std::string PositionText(const ViewerPage& page, std::size_t rows) {
  const std::size_t count = page.document.LineCount();
  const std::size_t last = std::min(page.top + rows, count);
  const std::size_t percent = count == 0 ? 100 : last * 100 / count;
  std::string text = page.inForce.empty() ? "" : std::string(page.inForce) + "  ";
  if (page.utf8) text += "UTF-8  ";
  if (page.left != 0) text += "col. " + std::to_string(page.left + 1) + "  ";
  text += cp850("líneas ").str() + std::to_string(count == 0 ? 0 : page.top + 1) + "-" + std::to_string(last) +
          " de " + std::to_string(count);
  std::string percentText = std::to_string(percent) + "%";
  percentText.insert(0, 5 - std::min<std::size_t>(percentText.size(), 5), ' ');
  return text + percentText + " ";
}

// The title (or else the name) gets what room the rest of the row leaves.
void DrawStatusRow(Screen& screen, const ViewerPage* page, std::string_view name, std::string_view rightText) {
  constexpr auto kTitle = cp850(" LEXORVA 98 │ ");
  const std::size_t width = ScreenWidth(screen);
  screen.PrintAt(1, 1, BlankRow(screen), kStatus);
  screen.PrintAt(1, 1, kTitle, kStatus);
  const std::size_t room = width - std::min(width, kTitle.size + rightText.size() + 1);
  const bool titled = page != nullptr && !page->title.empty();
  std::string place = page != nullptr && !page->place.empty() ? std::string(page->place) + cp850(" │ ").str() : "";
  place = place.substr(0, room);
  const std::size_t nameRoom = room - place.size();
  const std::string shown = titled ? FittedTitle(page->title, nameRoom) : FittedName(name, nameRoom);
  screen.PrintAt(1, static_cast<int>(kTitle.size) + 1, place + shown, kStatusName);
  screen.PrintAt(1, static_cast<int>(width - rightText.size()) + 1, rightText, kStatus);
}

bool InMatch(const ViewerPage& page, std::size_t line, std::size_t offset) {
  const auto& m = page.match;
  return m && m->line == line && offset >= m->offset && offset < m->offset + m->length;
}

// The display columns [left, left + width) of one line; a tab is blanks, every
// other byte its own glyph.
void DrawTextRow(Screen& screen, int row, const ViewerPage& page, std::size_t line) {
  const std::size_t width = ScreenWidth(screen);
  screen.PrintAt(row, 1, BlankRow(screen), kText);
  const std::string_view bytes = page.document.Line(line);
  const std::size_t end = page.left + width;
  // The bytes before the first tab take a column each, so a line scrolled far
  // to the right is not walked from its start (a line may be megabytes long).
  const std::size_t firstTab = bytes.substr(0, page.left).find('\t');
  std::size_t column = std::min({page.left, bytes.size(), firstTab});
  // Every byte takes a column at least, so none past byte `end` can show.
  const std::size_t firstByte = column;
  const std::vector<bool> words =
      page.words != nullptr ? page.words->WordBytes(line, firstByte, end) : std::vector<bool>();
  // A mark may open before the first column shown and close after the last:
  // the spans come from the whole line.
  const std::vector<MarkedSpan> marks = page.marks ? MarkedSpans(bytes) : std::vector<MarkedSpan>();
  auto mark = marks.begin();
  for (std::size_t i = column; i < bytes.size() && column < end; ++i) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    const std::size_t next = column + CellWidth(byte, column);
    const char shown = byte == '\t' ? ' ' : static_cast<char>(byte);
    const bool word = i - firstByte < words.size() && words[i - firstByte];
    while (mark != marks.end() && mark->end <= i) ++mark;
    const bool marked = mark != marks.end() && mark->begin <= i;
    const TextAttribute markColour = marked && mark->mark == ChangeMark::Removed ? kRemoved : kAdded;
    const TextAttribute attribute = word || InMatch(page, line, i) ? kMatch : marked ? markColour : kText;
    for (; column < next; ++column) {
      if (column >= page.left && column < end) {
        screen.PrintAt(row, static_cast<int>(column - page.left) + 1, std::string_view(&shown, 1), attribute);
      }
    }
  }
}

// The key line is a table of keys, shown in white, each followed by what it
// does, in black.
struct LegendItem {
  std::string_view keys;
  std::string_view action;
};

}  // namespace

int TextRows(const Screen& screen) { return std::max(screen.Buffer().Rows() - 2, 1); }
int KeyRow(const Screen& screen) { return screen.Buffer().Rows(); }
std::size_t ScreenWidth(const Screen& screen) { return static_cast<std::size_t>(screen.Buffer().Columns()); }

std::string FittedName(std::string_view name, std::size_t room) {
  if (name.size() <= room) return std::string(name);
  if (room <= 2) return std::string(room, '.');
  return ".." + std::string(name.substr(name.size() - (room - 2)));
}

namespace {

std::string CutTitle(std::string_view title, std::size_t room) {
  if (title.size() <= room) return std::string(title);
  if (room <= 2) return std::string(room, '.');
  return std::string(title.substr(0, room - 2)) + "..";
}

}  // namespace

std::string FittedTitle(std::string_view title, std::size_t room) {
  if (title.size() <= room) return std::string(title);
  // A catalogue line comes two blanks between its columns: date, subject,
  // rank, number. The number says which provision it is: the subject gives way first.
  constexpr std::string_view kApart = "  ";
  const std::size_t subject = title.find(kApart);
  const std::size_t rank = subject == std::string_view::npos ? subject : title.find(kApart, subject + kApart.size());
  if (rank == std::string_view::npos) return CutTitle(title, room);
  const std::string_view date = title.substr(0, subject + kApart.size());
  const std::string_view tail = title.substr(rank);
  if (date.size() + tail.size() + 3 > room) {  // no room for a word of the subject: it goes whole
    const std::string numbered = std::string(date) + std::string(tail.substr(kApart.size()));
    return numbered.size() <= room ? numbered : CutTitle(title, room);
  }
  return std::string(date) +
         CutTitle(title.substr(date.size(), rank - date.size()), room - date.size() - tail.size()) +
         std::string(tail);
}

void DrawViewerPage(Screen& screen, const ViewerPage& page) {
  const int rows = TextRows(screen);
  DrawStatusRow(screen, &page, page.name, PositionText(page, static_cast<std::size_t>(rows)));
  for (int i = 0; i < rows; ++i) {
    const std::size_t line = page.top + static_cast<std::size_t>(i);
    if (line < page.document.LineCount()) {
      DrawTextRow(screen, kFirstTextRow + i, page, line);
    } else {
      screen.PrintAt(kFirstTextRow + i, 1, BlankRow(screen), kText);
    }
  }
}

void FitBufferToWindow(Screen& screen) {
  const WindowSize window = screen.Window();
  const bool fits = window.rows >= kScreenRows && window.columns >= kScreenColumns;
  const int rows = fits ? std::min(window.rows, kLargestRows) : kScreenRows;
  const int columns = fits ? std::min(window.columns, kLargestColumns) : kScreenColumns;
  VideoBuffer& buffer = screen.Buffer();
  if (buffer.Rows() != rows || buffer.Columns() != columns) buffer.Resize(rows, columns);
}

namespace {

std::size_t LegendWidth(const std::vector<LegendItem>& items) {
  std::size_t width = 1;
  for (const LegendItem& item : items) width += item.keys.size() + item.action.size();
  return width;
}

void DrawLegend(Screen& screen, const std::vector<LegendItem>& items) {
  const int keyRow = KeyRow(screen);
  screen.PrintAt(keyRow, 1, BlankRow(screen), kStatus);
  int column = 2;
  for (const LegendItem& item : items) {
    screen.PrintAt(keyRow, column, item.keys, kStatusName);
    column += static_cast<int>(item.keys.size());
    screen.PrintAt(keyRow, column, item.action, kStatus);
    column += static_cast<int>(item.action.size());
  }
}

}  // namespace

void DrawKeyLegend(Screen& screen, bool escGoesBack) {
  static constexpr auto kPage = cp850("Re/Av Pág");
  static constexpr auto kColumns = cp850(" columnas │ ");
  static constexpr auto kSearch = cp850("-buscar │ ");
  static constexpr auto kNext = cp850("-siguiente │ ");
  static constexpr auto kArticle = cp850("-artículo │ ");
  static constexpr auto kReferences = cp850("-referencias │ ");
  static constexpr auto kIndex = cp850("-índice │ ");
  static constexpr auto kBack = cp850("-volver │ ");
  static constexpr auto kVersions = cp850("-versiones │ ");
  std::vector<LegendItem> items = {
      {"\x18\x19", " "}, {kPage, " "},   {"Inicio", " "}, {"Fin", "  "}, {"\x1B\x1A", kColumns},
      {"B", kSearch},     {"S", kNext},
  };
  const LegendItem kExtras[] = {
      {"A", kArticle}, {"R", kReferences}, {"I", kIndex}, {"Retroceso", kBack}, {"V", kVersions}};
  const LegendItem kLeave = {"ESC", escGoesBack ? "-volver" : "-salir"};
  // The keys of the parts only where there is room for them: 80 columns keep the legend they had.
  for (const LegendItem& extra : kExtras) {
    items.push_back(extra);
    items.push_back(kLeave);
    const bool fits = LegendWidth(items) <= ScreenWidth(screen);
    items.pop_back();
    if (!fits) {
      items.pop_back();
      break;
    }
  }
  items.push_back(kLeave);
  DrawLegend(screen, items);
}

void DrawListLegend(Screen& screen, std::string_view enter) {
  static constexpr auto kPage = cp850("Re/Av Pág");
  static constexpr auto kGoTo = cp850("-ir │ ");
  const std::string_view kGo = enter.empty() ? std::string_view(kGoTo) : enter;
  static constexpr auto kSearch = cp850("-buscar │ ");
  static constexpr auto kNext = cp850("-siguiente │ ");
  DrawLegend(screen, {{"\x18\x19", " "}, {kPage, " "}, {"Inicio", " "}, {"Fin", "  "}, {"ENTER", kGo},
                      {"B", kSearch}, {"S", kNext}, {"ESC", "-volver"}});
}

void DrawNote(Screen& screen, std::string_view note) {
  screen.PrintAt(KeyRow(screen), 1, BlankRow(screen), kNote);
  screen.PrintAt(KeyRow(screen), 2, note.substr(0, ScreenWidth(screen) - 2), kNote);
}

void DrawProblemScreen(Screen& screen, std::string_view name, std::string_view message) {
  const std::size_t width = ScreenWidth(screen);
  DrawStatusRow(screen, nullptr, name, "");
  for (int i = 0; i < TextRows(screen); ++i) screen.PrintAt(kFirstTextRow + i, 1, BlankRow(screen), kText);
  const std::string_view shown = message.substr(0, width);
  screen.PrintAt(KeyRow(screen) / 2 + 1, static_cast<int>((width - shown.size()) / 2) + 1, shown, kProblem);
  screen.PrintAt(KeyRow(screen), 1, BlankRow(screen), kStatus);
  screen.PrintAt(KeyRow(screen), 2, "Pulse una tecla para salir", kStatus);
}

}  // namespace lexorva
