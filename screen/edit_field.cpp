#include "screen/edit_field.h"

#include <algorithm>

#include "screen/keys.h"

namespace lexorva {

namespace {

// The shapes the terminal tells apart; the scan-line arithmetic of a DOS
// field would shrink a cursor already left as a block by a previous field.
constexpr CursorShape kOverwriteCursor{6, 7};
constexpr CursorShape kInsertCursor{0, 7};

std::string WithoutTrailingBlanks(const std::string& text) {
  const auto end = text.find_last_not_of(' ');
  return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}

// first: buffer index (from 1) shown in the window's first cell; cur: the
// cursor's cell (1..width); pos = cur + first - 1, the index under the cursor.
class FieldEditor {
 public:
  FieldEditor(const std::string& text, int width, int maxLength)
      : width_(std::max(width, 1)), size_(std::max({maxLength, width, 1})), buffer_(text.substr(0, size_)) {
    buffer_.resize(static_cast<std::size_t>(size_), ' ');
  }

  // False for ENTER and ESC, which end the editing.
  bool Apply(Screen& screen, KeyCode key) {
    switch (key) {
      case kKeyEnter:
      case kKeyEscape: return false;
      case kKeyInsert: ToggleInsert(screen); break;
      case kKeyLeft: MoveLeft(); break;
      case kKeyRight: MoveRight(); break;
      case kKeyBackspace: RubOut(); break;
      case kKeyEnd: MoveToEnd(); break;
      case kKeyHome: cur_ = first_ = 1; break;
      default: Type(FirstByte(key)); break;
    }
    return true;
  }

  void Show(Screen& screen, int row, int column, TextAttribute attribute) const {
    const std::string_view shown = std::string_view(buffer_).substr(static_cast<std::size_t>(std::min(first_ - 1, size_)));
    screen.PrintAt(row, column, shown.substr(0, static_cast<std::size_t>(width_)), attribute);
    screen.Locate(row, column + cur_ - 1);
  }

  std::string Text() const { return WithoutTrailingBlanks(buffer_); }

 private:
  int Pos() const { return cur_ + first_ - 1; }

  void ToggleInsert(Screen& screen) {
    insert_ = !insert_;
    screen.ShowCursor(true);
    const CursorShape shape = insert_ ? kInsertCursor : kOverwriteCursor;
    screen.SetCursorShape(shape.first, shape.last);
  }

  void StepBack() {
    if (--cur_ == 0) {
      cur_ = 1;
      --first_;
    }
  }

  void StepForward() {
    if (++cur_ > width_) {
      cur_ = width_;
      ++first_;
    }
  }

  void MoveLeft() {
    if (Pos() > 1) StepBack();
  }

  void MoveRight() {
    if (Pos() <= size_) StepForward();
  }

  void RubOut() {
    if (Pos() > size_) {
      buffer_.back() = ' ';
    } else if (Pos() > 1) {
      buffer_.erase(static_cast<std::size_t>(Pos() - 2), 1);
      buffer_.push_back(' ');
    } else {
      return;
    }
    StepBack();
  }

  // first moves only when the end lies beyond the window.
  void MoveToEnd() {
    cur_ = static_cast<int>(WithoutTrailingBlanks(buffer_).size()) + 1;
    if (cur_ > width_) {
      first_ = cur_ - width_ + 1;
      cur_ = width_;
    }
  }

  // The blank and every byte above it are typed; control bytes and extended
  // keys (first byte NUL) are not. Insert needs a blank at the end to drop.
  void Type(std::uint8_t byte) {
    if (Pos() > size_ || byte <= 31) return;
    const auto at = static_cast<std::size_t>(Pos() - 1);
    if (!insert_) {
      buffer_[at] = static_cast<char>(byte);
    } else if (buffer_.back() == ' ') {
      buffer_.insert(at, 1, static_cast<char>(byte));
      buffer_.pop_back();
    } else {
      return;
    }
    StepForward();
  }

  const int width_;
  const int size_;
  std::string buffer_;
  int first_ = 1;
  int cur_ = 1;
  bool insert_ = false;
};

}  // namespace

void EditField(Screen& screen, Keyboard& keyboard, int row, int column, std::string& text, TextAttribute attribute,
               int width, int maxLength) {
  const Cursor found = screen.Buffer().cursor;
  FieldEditor editor(text, width, maxLength);
  screen.Locate(row, column);
  screen.ShowCursor(true);
  screen.SetCursorShape(kOverwriteCursor.first, kOverwriteCursor.last);
  do {
    editor.Show(screen, row, column, attribute);
  } while (editor.Apply(screen, WaitForKey(screen, keyboard)));
  screen.Locate(found.row, found.column);
  screen.ShowCursor(false);
  screen.SetCursorShape(found.shape.first, found.shape.last);
  text = editor.Text();
}

}  // namespace lexorva
