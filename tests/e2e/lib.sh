# Shared helpers for the end-to-end tests: the real program in a detached tmux
# of its own (80 x 25), with logging stand-ins for deve and vuv first in PATH.
# Usage: source lib.sh; start_program; wait_for "text"; keys Down Enter; ...

set -euo pipefail

E2E_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
BIN_DIR=${LEXORVA_BIN_DIR:?set LEXORVA_BIN_DIR to the build bin directory}
WORK=$(mktemp -d "${TMPDIR:-/tmp}/lexorva-e2e.XXXXXX")
SOCKET="lexorva-e2e-$$"
export E2E_LOG="$WORK/calls.log"
export E2E_SOCKET="$SOCKET"
mkdir -p "$WORK/home" "$WORK/texts" "$WORK/stubs"
cp "$E2E_DIR"/stubs/* "$WORK/stubs/"
chmod +x "$WORK"/stubs/*
: >"$E2E_LOG"

cleanup() {
  tmux -L "$SOCKET" kill-server 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  echo "--- screen:" >&2
  screen_text >&2 || true
  echo "--- calls:" >&2
  cat "$E2E_LOG" >&2 || true
  exit 1
}

tmux_() { tmux -L "$SOCKET" "$@"; }

# A shell in an 80 x 25 pane, in the text directory, stand-ins first in PATH.
start_shell() {
  tmux_ -f /dev/null new-session -d -x 80 -y 25 -s e2e \
    "env -i PATH='$WORK/stubs:/usr/bin:/bin' HOME='$WORK/home' TERM=xterm-256color LANG=C.UTF-8 LEXORVA_PRINTER='file:$WORK/printer.out' \
     E2E_LOG='$E2E_LOG' E2E_SOCKET='$SOCKET' PS1='e2e\$ ' bash --norc --noprofile -i"
  tmux_ set-option -g status off >/dev/null
  wait_for 'e2e\$'
  tmux_ send-keys -t e2e "cd '$WORK/texts'" Enter
}

start_program() {
  start_shell
  tmux_ send-keys -t e2e "$BIN_DIR/lexorva; echo \"EXIT=\$?\"" Enter
  wait_for "CONSULTOR DE LEGISLACION"
}

screen_text() { tmux_ capture-pane -p -t e2e; }
screen_colours() { tmux_ capture-pane -p -e -t e2e; }

# wait_for REGEX [seconds]: until the screen matches.
wait_for() {
  local pattern=$1 seconds=${2:-10} i
  for ((i = 0; i < seconds * 20; i++)); do
    screen_text | grep -Eq -- "$pattern" && return 0
    sleep 0.05
  done
  fail "screen never showed /$pattern/"
}

# wait_for_call REGEX [seconds]: until a stand-in logged a matching call.
wait_for_call() {
  local pattern=$1 seconds=${2:-10} i
  for ((i = 0; i < seconds * 20; i++)); do
    grep -Eq -- "$pattern" "$E2E_LOG" && return 0
    sleep 0.05
  done
  fail "no call matched /$pattern/"
}

keys() { tmux_ send-keys -t e2e "$@"; }

# settle: wait until two captures 100 ms apart are equal (animations done).
settle() {
  local before after i
  before=$(screen_colours)
  for ((i = 0; i < 50; i++)); do
    sleep 0.1
    after=$(screen_colours)
    [ "$after" = "$before" ] && return 0
    before=$after
  done
}

expect_screen() {  # expect_screen ROW TEXT: row (1..25) contains TEXT
  local row=$1 text=$2 line
  line=$(screen_text | sed -n "${row}p")
  [[ "$line" == *"$text"* ]] || fail "row $row is '$line', expected it to contain '$text'"
}

# The program as the pane's only command, with the terminal settings saved
# before and after it, so that nothing typed after its end reaches a shell.
start_program_alone() {
  cat >"$WORK/run.sh" <<RUN
cd '$WORK/texts'
stty -g > '$WORK/tty-before'
'$BIN_DIR/lexorva'
echo "EXIT=\$?"
stty -g > '$WORK/tty-after'
exec sleep 600
RUN
  tmux_ -f /dev/null new-session -d -x 80 -y 25 -s e2e \
    "env -i PATH='$WORK/stubs:/usr/bin:/bin' HOME='$WORK/home' TERM=xterm-256color LANG=C.UTF-8 LEXORVA_PRINTER='file:$WORK/printer.out' \
     E2E_LOG='$E2E_LOG' E2E_SOCKET='$SOCKET' bash '$WORK/run.sh'"
  tmux_ set-option -g status off >/dev/null
  wait_for "CONSULTOR DE LEGISLACION"
}

expect_terminal_restored() {
  local i
  for ((i = 0; i < 40; i++)); do
    [ -s "$WORK/tty-after" ] && break
    sleep 0.05
  done
  cmp -s "$WORK/tty-before" "$WORK/tty-after" || fail "the terminal settings were not restored"
}

# From a pack's list: ESC to the main screen, ESC again to leave with status 0.
leave_program_from_list() {
  keys Escape
  wait_for "PACK DE LEGISLACION 1"
  settle
  keys Escape
  wait_for "EXIT=0"
}
