#include "platform/terminal/curses_keyboard.h"

#include <langinfo.h>
#include <poll.h>

#include <algorithm>
#include <climits>
#include <cwchar>
#include <string_view>
#include <utility>

namespace lexorva {

namespace {

bool LocaleIsUtf8() { return std::string_view(nl_langinfo(CODESET)) == "UTF-8"; }

}  // namespace

TerminalKeyboard::TerminalKeyboard(const CursesScreen& screen, const EndRequest& endRequest,
                                   std::function<void()> onResize,
                                   std::function<bool()> keysDropped)
    : input_(screen.inputWindow()),
      endRequest_(endRequest),
      inputFd_(screen.inputFd()),
      utf8_(LocaleIsUtf8()),
      onResize_(std::move(onResize)),
      keysDropped_(std::move(keysDropped)) {}

std::optional<KeyCode> TerminalKeyboard::Poll() {
  ThrowIfEndRequested();
  // Keys typed at a notice the user cannot see past would act blind; a
  // resize is kept, since it is what may end the notice.
  while (ReadAnyWaiting() == Read::Key && keysDropped_ && keysDropped_()) {
    const bool resized = std::find(waiting_.begin(), waiting_.end(), kKeyResized) != waiting_.end();
    waiting_.clear();
    if (resized) {
      waiting_.push_back(kKeyResized);
      break;
    }
  }
  if (waiting_.empty()) return std::nullopt;
  const KeyCode key = waiting_.front();
  waiting_.pop_front();
  return key;
}

// Input that is no key (a resize, a key a PC lacks) is passed over at once.
TerminalKeyboard::Read TerminalKeyboard::ReadAnyWaiting() {
  while (waiting_.empty()) {
    if (ReadOne(RestOfKeyWait()) == Read::Nothing) return Read::Nothing;
  }
  return Read::Key;
}

// What curses already holds (the rest of a sequence it did not know) is read
// at once; the terminal's descriptor would not tell of it.
void TerminalKeyboard::AwaitInput(unsigned milliseconds) {
  ThrowIfEndRequested();
  if (!waiting_.empty() || ReadOne(0) != Read::Nothing) return;
  const int timeout = static_cast<int>(std::min<unsigned>(milliseconds, INT_MAX));
  pollfd wakers[2] = {{inputFd_, POLLIN, 0}, {endRequest_.WakeFd(), POLLIN, 0}};
  poll(wakers, 2, timeout);
  ThrowIfEndRequested();
}

// The bytes of one key arrive together, but a slow link may split them: the
// rest of one that is open is waited for as long as curses waits for the rest
// of a key sequence.
int TerminalKeyboard::RestOfKeyWait() const {
  const bool open = assembler_.SequenceOpen() || (escape_.IsOpen() && !escape_.JustBegun());
  return open ? get_escdelay() : 0;
}

// A terminal that is gone answers every read at once with nothing; a key
// loop would spin on it for ever, or wait for keys that never come.
bool TerminalKeyboard::InputHungUp() const {
  pollfd input{inputFd_, POLLIN, 0};
  return poll(&input, 1, 0) == 1 && (input.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

void TerminalKeyboard::ThrowIfHungUp() const {
  if (InputHungUp()) throw TerminalGone();
}

void TerminalKeyboard::DropTypedKeys() {
  ThrowIfEndRequested();
  while (ReadAnyWaiting() == Read::Key) waiting_.clear();
}

// A terminal gone also ends the program when SIGHUP is ignored (nohup).
void TerminalKeyboard::ThrowIfProgramEnding() {
  ThrowIfEndRequested();
  ThrowIfHungUp();
}

void TerminalKeyboard::ThrowIfEndRequested() const {
  if (const int signalNumber = endRequest_.Requested()) throw EndRequested(signalNumber, InputHungUp());
}

TerminalKeyboard::Read TerminalKeyboard::ReadOne(int timeoutMilliseconds) {
  wtimeout(input_, timeoutMilliseconds);
  const int value = wgetch(input_);
  if (value == ERR || value >= KEY_MIN) {
    // The rest of an open character or sequence never came.
    const Read read = EndOpenInput();
    if (value != ERR) return ReadKeyCode(value);
    if (read == Read::Nothing) ThrowIfHungUp();
    return read;
  }
  const auto byte = static_cast<std::uint8_t>(value);
  if (escape_.IsOpen()) {
    std::optional<KeyCode> key;
    switch (escape_.Push(byte, key)) {
      case EscapeSequence::Step::Open: return Read::Other;
      case EscapeSequence::Step::Done: return key ? QueueKey(*key) : Read::Other;
      case EscapeSequence::Step::Rejected: EndOpenInput(); break;
    }
  }
  std::u32string characters;
  if (byte == kKeyEscape) {
    assembler_.Flush(characters);
    escape_.Begin(utf8_);
    Queue(characters);
    return Read::Other;
  }
  if (utf8_) {
    assembler_.Push(byte, characters);
  } else {
    characters.push_back(CharacterOfByte(byte));
  }
  return Queue(characters);
}

TerminalKeyboard::Read TerminalKeyboard::ReadKeyCode(int value) {
  if (value == KEY_RESIZE) {
    if (reportResizes_) return QueueKey(kKeyResized);
    if (onResize_) onResize_();
    return Read::Other;
  }
  const auto key = DecodeCursesInput(CursesInput::KeySequence, static_cast<std::uint32_t>(value));
  return key ? QueueKey(*key) : Read::Other;
}

// What an open character or escape sequence is when no more of it comes.
TerminalKeyboard::Read TerminalKeyboard::EndOpenInput() {
  std::u32string characters;
  assembler_.Flush(characters);
  Read read = characters.empty() ? Read::Nothing : Queue(characters);
  if (escape_.IsOpen()) {
    const auto key = escape_.End();
    read = key ? QueueKey(*key) : Read::Other;
  }
  return read;
}

TerminalKeyboard::Read TerminalKeyboard::QueueKey(KeyCode key) {
  waiting_.push_back(key);
  return Read::Key;
}

TerminalKeyboard::Read TerminalKeyboard::Queue(const std::u32string& characters) {
  Read read = Read::Other;
  for (const char32_t c : characters) {
    if (const auto key = DecodeCursesInput(CursesInput::Character, static_cast<std::uint32_t>(c))) {
      waiting_.push_back(*key);
      read = Read::Key;
    }
  }
  return read;
}

// A byte the locale gives no character for (any above 127 in the C locale)
// is taken as Latin-1.
char32_t TerminalKeyboard::CharacterOfByte(std::uint8_t byte) const {
  const wint_t wide = std::btowc(byte);
  return wide == WEOF ? char32_t{byte} : static_cast<char32_t>(wide);
}

}  // namespace lexorva
