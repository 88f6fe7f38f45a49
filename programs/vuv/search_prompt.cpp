#include "programs/vuv/search_prompt.h"

#include "platform/vga/cp850.h"
#include "programs/vuv/viewer_screen.h"
#include "screen/colours.h"
#include "screen/edit_field.h"

namespace lexorva {

namespace {

constexpr TextAttribute kPrompt = ColourAttribute(kBlack, kCyan);
constexpr TextAttribute kKeyName = ColourAttribute(kWhite, kCyan);
constexpr TextAttribute kField = ColourAttribute(kWhite, kBlack);
constexpr int kFieldWidth = 40;

// What a prompt says before its field and what its ENTER does.
struct PromptWords {
  std::string_view label;
  std::string_view action;
};

// EditField ends on ENTER and on ESC alike; this tells which key it was. A
// resize ends it too, as an ENTER that `resized` tells apart, and the field
// that comes back after it starts at the end of what was typed.
class LastKeyKept final : public Keyboard {
 public:
  explicit LastKeyKept(Keyboard& keyboard) : keyboard_(keyboard) {}
  std::optional<KeyCode> Poll() override {
    if (atEnd_) {
      atEnd_ = false;
      return kKeyEnd;
    }
    std::optional<KeyCode> key = keyboard_.Poll();
    if (key == kKeyResized) {
      resized = true;
      key = kKeyEnter;
    }
    if (key) last = *key;
    return key;
  }
  void AwaitInput(unsigned milliseconds) override { keyboard_.AwaitInput(milliseconds); }
  void ThrowIfProgramEnding() override { keyboard_.ThrowIfProgramEnding(); }
  void DropTypedKeys() override { keyboard_.DropTypedKeys(); }
  // For the field that follows a resize.
  void Resume() {
    resized = false;
    atEnd_ = true;
  }
  std::optional<KeyCode> last;
  bool resized = false;

 private:
  Keyboard& keyboard_;
  bool atEnd_ = false;
};

// The field starts one blank after the label.
int FieldColumn(const PromptWords& words) { return static_cast<int>(words.label.size()) + 3; }

void DrawPrompt(Screen& screen, int keyRow, const PromptWords& words) {
  const int fieldColumn = FieldColumn(words);
  screen.PrintAt(keyRow, 1, std::string(ScreenWidth(screen), ' '), kPrompt);
  screen.PrintAt(keyRow, 2, words.label, kPrompt);
  screen.PrintAt(keyRow, fieldColumn, std::string(kFieldWidth, ' '), kField);
  const int keysColumn = fieldColumn + kFieldWidth + 2;
  const std::string action = std::string(words.action) + "  ";
  screen.PrintAt(keyRow, keysColumn, "ENTER", kKeyName);
  screen.PrintAt(keyRow, keysColumn + 5, action, kPrompt);
  screen.PrintAt(keyRow, keysColumn + 5 + static_cast<int>(action.size()), "ESC", kKeyName);
  screen.PrintAt(keyRow, keysColumn + 8 + static_cast<int>(action.size()), "-anular", kPrompt);
}

std::optional<std::string> AskLine(Screen& screen, Keyboard& keyboard, const PromptWords& words,
                                   const std::function<void()>& relayOut) {
  LastKeyKept keys(keyboard);
  std::string text;
  for (;;) {
    const int keyRow = KeyRow(screen);
    DrawPrompt(screen, keyRow, words);
    EditField(screen, keys, keyRow, FieldColumn(words), text, kField, kFieldWidth, kFieldWidth);
    if (!keys.resized) break;
    if (relayOut) relayOut();
    keys.Resume();
  }
  if (keys.last == kKeyEscape) return std::nullopt;
  return text;
}

}  // namespace

std::optional<std::string> AskSearchText(Screen& screen, Keyboard& keyboard,
                                         const std::function<void()>& relayOut) {
  return AskLine(screen, keyboard, {"Buscar:", "-buscar"}, relayOut);
}

std::optional<std::string> AskArticle(Screen& screen, Keyboard& keyboard, const std::function<void()>& relayOut) {
  static constexpr auto kLabel = cp850("Artículo:");
  return AskLine(screen, keyboard, {kLabel, "-ir"}, relayOut);
}

}  // namespace lexorva
