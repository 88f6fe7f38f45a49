# Shared helpers for the end-to-end tests: the real program in a detached tmux
# of its own (80 x 25), with logging stand-ins for deve and vuv first in PATH.
# Usage: source lib.sh; start_program; wait_for "text"; keys Down Enter; ...
#
# Nothing of the machine but a few system tools is seen from the panes: their
# PATH is the stand-ins and links to those tools, never /usr/bin whole, where
# an installed copy of the program would be found before ours. Processes are
# found through the pane's own id, never by name, and every check polls for
# its effect instead of sleeping a fixed time.

set -euo pipefail

E2E_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
BIN_DIR=${LEXORVA_BIN_DIR:?set LEXORVA_BIN_DIR to the build bin directory}
WORK=$(mktemp -d "${TMPDIR:-/tmp}/lexorva-e2e.XXXXXX")
SOCKET="lexorva-e2e-$$"
export E2E_LOG="$WORK/calls.log"
export E2E_SOCKET="$SOCKET"
export TMUX_TMPDIR="$WORK"  # the tmux servers' sockets go with the test's other files
mkdir -p "$WORK/home" "$WORK/texts" "$WORK/stubs"
cp "$E2E_DIR"/stubs/* "$WORK/stubs/"
chmod +x "$WORK"/stubs/*
: >"$E2E_LOG"

# link_tools DIR TOOL...: DIR holds a link to each TOOL as the caller's PATH
# finds it (a tool that is missing is left out).
link_tools() {
  local dir=$1 tool found
  shift
  mkdir -p "$dir"
  for tool in "$@"; do
    if found=$(type -P "$tool"); then ln -sf "$found" "$dir/$tool"; fi
  done
}
# What the panes' scripts and the stand-ins call.
link_tools "$WORK/tools" bash env stty sleep cat od tr sed grep tmux clear setpriv
E2E_PATH="$WORK/stubs:$WORK/tools"

source "$E2E_DIR/ending_lib.sh"
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  echo "--- screen:" >&2
  screen_text >&2 || true
  echo "--- calls:" >&2
  cat "$E2E_LOG" >&2 || true
  echo "--- processes of the pane:" >&2
  pane_processes >&2 || true
  echo "--- failure log:" >&2
  cat "$WORK/home/.local/state/lexorva/lexorva.log" >&2 2>/dev/null || true
  exit 1
}

tmux_() { tmux -L "$SOCKET" "$@"; }

# The panes' whole environment: the test's PATH, home and printer, and what
# the stand-ins need to log and to look at the pane. Searches read their texts
# with 8 worker threads on any machine, so that the read-ahead is what every
# search test drives.
pane_environment() {
  printf '%s' "PATH='$E2E_PATH' HOME='$WORK/home' TERM=xterm-256color LANG=C.UTF-8" \
    " LEXORVA_PRINTER='file:$WORK/printer.out' LEXORVA_THREADS=8" \
    " E2E_LOG='$E2E_LOG' E2E_SOCKET='$SOCKET' TMUX_TMPDIR='$TMUX_TMPDIR'"
}

# start_pane [SIZE...] -- [VARIABLE=VALUE...] COMMAND: an 80 x 25 pane (or
# SIZE, as -x 79 -y 24) running COMMAND, a shell command line, in the panes'
# environment with the given changes (VARIABLE= with nothing sets it empty).
start_pane() {
  local size=(-x 80 -y 25)
  if [ "${1:-}" != -- ]; then size=(); while [ "$1" != -- ]; do size+=("$1"); shift; done; fi
  shift
  tmux_ -f /dev/null new-session -d "${size[@]}" -s e2e "'$WORK/tools/env' -i $(pane_environment) $*"
  tmux_ set-option -g status off >/dev/null
}

# A shell in an 80 x 25 pane, in the text directory, stand-ins first in PATH.
start_shell() {
  start_pane -- "PS1='e2e\$ ' bash --norc --noprofile -i"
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

# wait_for_gone REGEX [seconds]: until the screen no longer matches.
wait_for_gone() { wait_until "${2:-10}" "screen kept showing /$1/" screen_lacks "$1"; }
screen_lacks() { ! screen_text | grep -Eq -- "$1"; }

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
  fail "the screen never settled: it still changed after 5 s"
}

# The screen as the golden files hold it, in the unit goldens' form: the rows
# of characters, then the attributes, read back from the coloured capture
# (tests/support/captured_screen.h), with the list's date of the day, the one
# thing that changes from run to run, masked. tmux leaves out the blanks at a
# row's end whatever their colour, so those cells are not compared.
golden_text() {
  local size
  size=$(tmux_ display -p -t e2e '#{pane_width}x#{pane_height}')
  tmux_ capture-pane -p -e -N -t e2e |
    "${LEXORVA_CAPTURED_SCREEN:?set LEXORVA_CAPTURED_SCREEN to lexorva-test-captured-screen}" --size "$size" \
      --mask 'fecha=(─)*[0-9]{2} de [a-z]+ de [0-9]\.[0-9]{3}'
}

# expect_golden NAME: once the screen settled, it is the one in
# testdata/screens/e2e/NAME.txt; with LEXORVA_GENERATE=1 the file is written
# from the screen instead, for the change to be reviewed in the diff. A
# difference names each row of characters or of attributes that differs,
# with both versions.
expect_golden() {
  local file="$E2E_DIR/../../testdata/screens/e2e/$1.txt" row differences=""
  local -a want got
  settle
  golden_text >"$WORK/golden.txt"
  if [ "${LEXORVA_GENERATE:-}" = 1 ]; then
    mkdir -p "$(dirname "$file")"
    cp "$WORK/golden.txt" "$file"
    return 0
  fi
  [ -f "$file" ] || fail "no golden screen $file (LEXORVA_GENERATE=1 writes it)"
  mapfile -t want <"$file"
  mapfile -t got <"$WORK/golden.txt"
  local rows=0 what
  while ((rows < ${#want[@]})) && [ "${want[rows]}" != attributes ]; do ((++rows)); done
  for ((row = 0; row < ${#want[@]} || row < ${#got[@]}; row++)); do
    [ "${want[row]-(none)}" = "${got[row]-(none)}" ] && continue
    if ((row < rows)); then what="row $((row + 1))"
    elif ((row > rows && row <= 2 * rows)); then what="attributes of row $((row - rows))"
    else what="line $((row + 1))"; fi
    differences+=$'\n'"$what expected: ${want[row]-(none)}"
    differences+=$'\n'"$what actual:   ${got[row]-(none)}"
  done
  [ -z "$differences" ] || fail "the screen differs from $file (LEXORVA_GENERATE=1 rewrites it):$differences"
}

# input_queued: how many bytes typed into the pane its program has not read
# yet (the terminal's input queue, FIONREAD; perl is part of every Debian).
input_queued() {
  local tty
  tty=$(tmux_ display -p -t e2e '#{pane_tty}') || return 1
  perl -MFcntl -e 'sysopen(my $t, $ARGV[0], O_RDONLY | O_NOCTTY | O_NONBLOCK) or exit 1;
    my $n = pack("L", 0); ioctl($t, 0x541B, $n) or exit 1; print unpack("L", $n), "\n"' "$tty"
}

# wait_keys_taken: until the program has read every key typed ahead. A
# backlog of keys takes as long as the screens it leads through (each return
# to the main screen animates it), longest on a loaded machine: the wait
# fails only when the backlog stops going down for 10 s.
wait_keys_taken() {
  local queued last="" still=0
  while queued=$(input_queued) && [ "$queued" -gt 0 ]; do
    if [ "$queued" = "$last" ]; then ((++still)); else still=0; fi
    ((still < 200)) || fail "the program stopped reading its keys with $queued bytes still typed ahead"
    last=$queued
    sleep 0.05
  done
}

expect_screen() {  # expect_screen ROW TEXT: row (1..25) contains TEXT
  local row=$1 text=$2 line
  line=$(screen_text | sed -n "${row}p")
  [[ "$line" == *"$text"* ]] || fail "row $row is '$line', expected it to contain '$text'"
}

# The program as the pane's only command, with the terminal settings saved
# before and after it, so that nothing typed after its end reaches a shell.
# start_program_alone [VARIABLE=VALUE...]: with these added to its environment.
start_program_alone() {
  cat >"$WORK/run.sh" <<RUN
cd '$WORK/texts'
stty -g > '$WORK/tty-before'
'$BIN_DIR/lexorva'
echo "EXIT=\$?"
stty -g > '$WORK/tty-after'
exec sleep 600
RUN
  start_pane -- "$@" "bash '$WORK/run.sh'"
  wait_for "CONSULTOR DE LEGISLACION"
}

# wait_until SECONDS WHAT COMMAND...: until COMMAND succeeds; else fails with WHAT.
wait_until() {
  local seconds=$1 what=$2 i
  shift 2
  for ((i = 0; i < seconds * 20; i++)); do
    "$@" && return 0
    sleep 0.05
  done
  fail "$what"
}

# The terminal settings written after the program (tty-after) are those of
# before it (tty-before).
expect_terminal_restored() {
  wait_until 20 "the terminal settings after the program were never written" test -s "$WORK/tty-after"
  cmp -s "$WORK/tty-before" "$WORK/tty-after" || fail "the terminal settings were not restored"
}

# marker KEY REGEX: types a harmless KEY and waits until the screen shows
# REGEX, its effect. Keys are read in the order typed, so every key typed
# before the marker has been read by then: a check that those keys did
# nothing can only pass once they had their chance.
marker() {
  keys "$1"
  wait_for "$2"
}

# The processes of the pane, found through its id and never by name: a user
# may be running programs of the same names.
pane_pid() { tmux_ display -p -t e2e '#{pane_pid}'; }

# pane_process NAME: the id of a process called NAME in the pane's session
# (the pane's process, what runs under it, and what was left behind when its
# parent went); nothing when there is none.
pane_process() {
  local session
  session=$(pane_pid 2>/dev/null) || return 0
  ps -e -o pid=,sid=,comm= | awk -v session="$session" -v name="$1" '$2 == session && $3 == name { print $1; exit }'
}
program_pid() { pane_process lexorva; }
# pane_processes: what runs in the pane's session, for a failure's report.
pane_processes() {
  local session
  session=$(pane_pid 2>/dev/null) || return 0
  ps -e -o pid=,sid=,stat=,etime=,args= | awk -v session="$session" '$2 == session'
}
viewer_pid() { pane_process vuv; }

# notice_marker WIDTH HEIGHT: with the window too small, resizes it to another
# size too small and waits until the notice is drawn in the middle of it. The
# program takes a resize after the keys it has already read (wait_input_taken),
# so those have met the notice too: an ESC among them no longer waits for the
# rest of a sequence that could end after the window is large again.
notice_marker() {
  tmux_ resize-window -t e2e -x "$1" -y "$2"
  wait_until 10 "the notice was never drawn at $1 x $2" notice_on_row $(($2 / 2 + 1))
}
notice_on_row() { screen_text | sed -n "$1p" | grep -q "Amplíe la ventana a 80 x 25"; }

# signal_pending PID SIGNAL: SIGNAL was sent to the process and not yet taken
# (caught, or acted on); an ignored signal is dropped as it is sent.
signal_pending() {
  local number mask
  number=$(kill -l "$2")
  for mask in $(sed -n 's/^\(SigPnd\|ShdPnd\):[[:space:]]*//p' "/proc/$1/status" 2>/dev/null); do
    (((0x$mask >> (number - 1)) & 1)) && return 0
  done
  return 1
}
signal_taken() { ! signal_pending "$@"; }

# signal_program SIGNAL: sends SIGNAL to the program of the pane and waits
# until the program has taken it (or has gone).
signal_program() {
  local pid
  pid=$(program_pid)
  [ -n "$pid" ] || fail "no program under the pane to send SIG$1"
  kill "-$1" "$pid"
  wait_until 20 "the program never took SIG$1" signal_taken "$pid" "$1"
}

# bytes_read PID: how many bytes the process has read so far, from its
# terminal and from files.
bytes_read() { sed -n 's/^rchar: //p' "/proc/$1/io"; }

# has_taken PID BYTES: the process has read BYTES in all and waits again
# (state S), so what it read has been acted on.
has_taken() {
  local read state
  read=$(bytes_read "$1" 2>/dev/null) && [ -n "$read" ] && ((read >= $2)) || return 1
  state=$(sed 's/.*) //' "/proc/$1/stat" 2>/dev/null) && [ "${state%% *}" = S ]
}

# wait_input_taken PID FROM COUNT: until the process has read COUNT bytes more
# than FROM, and acted on them. Where no key has a visible effect (a notice
# that drops every key), this tells when the keys typed have had their chance.
wait_input_taken() { wait_until 20 "process $1 never took the $3 bytes typed" has_taken "$1" $(($2 + $3)); }

# From a pack's list: ESC to the main screen, ESC again to leave with status 0.
leave_program_from_list() {
  keys Escape
  wait_for "PACK DE LEGISLACION 1"
  settle
  keys Escape
  wait_for "EXIT=0"
}
