#include "platform/terminal_keyboard.h"

#include <poll.h>

#include <algorithm>
#include <climits>
#include <utility>

#include "platform/key_decoding.h"

namespace lexorva {

TerminalKeyboard::TerminalKeyboard(const CursesScreen& screen, std::function<void()> onResize)
    : input_(screen.inputWindow()), inputFd_(screen.inputFd()), onResize_(std::move(onResize)) {}

std::optional<KeyCode> TerminalKeyboard::Poll() {
  // Input that is no key (a resize, a key a PC lacks) is passed over at once.
  while (waiting_.empty() && ReadOne(0) != Read::Nothing) {
  }
  if (waiting_.empty()) return std::nullopt;
  const KeyCode key = waiting_.front();
  waiting_.pop_front();
  return key;
}

void TerminalKeyboard::AwaitInput(unsigned milliseconds) {
  if (!waiting_.empty()) return;
  const int timeout = static_cast<int>(std::min<unsigned>(milliseconds, INT_MAX));
  // A terminal that is gone answers every read at once; without this wait
  // a key loop would spin.
  if (ReadOne(timeout) == Read::Nothing && InputHungUp()) poll(nullptr, 0, timeout);
}

bool TerminalKeyboard::InputHungUp() const {
  pollfd input{inputFd_, POLLIN, 0};
  return poll(&input, 1, 0) == 1 && (input.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

TerminalKeyboard::Read TerminalKeyboard::ReadOne(int timeoutMilliseconds) {
  wtimeout(input_, timeoutMilliseconds);
  wint_t value = 0;
  const int status = wget_wch(input_, &value);
  if (status == ERR) return Read::Nothing;
  if (status == KEY_CODE_YES && value == KEY_RESIZE) {
    if (onResize_) onResize_();
    return Read::Other;
  }
  const auto kind = status == KEY_CODE_YES ? CursesInput::KeyCode : CursesInput::Character;
  const auto key = DecodeCursesInput(kind, static_cast<std::uint32_t>(value));
  if (!key) return Read::Other;
  waiting_.push_back(*key);
  return Read::Key;
}

}  // namespace lexorva
