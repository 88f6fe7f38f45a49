#!/usr/bin/env bash
# The program with the real viewer running as its child: a signal that ends
# the program ends the viewer first, so nothing is left running on the
# terminal, and the program then leaves through its exit sequence; the
# viewer comes and goes without the shell's screen flashing between; Ctrl-C ends only the viewer; Ctrl-Z stops both and, when the job
# goes on, only the viewer draws until it ends.
source "$(dirname "$0")/lib.sh"

rm -f "$WORK/stubs/vuv"  # the viewer is found in the program's own directory
"$BIN_DIR/lexorva-library" "$WORK/texts" >/dev/null

# A server of its own for each part: a new session on the socket of a server
# that is still going away fails.
servers=0
next_server() {
  end_tmux
  SOCKET="lexorva-e2e-$$-$((++servers))"
  rm -f "$WORK/tty-before" "$WORK/tty-after"
}

# Both processes stopped (state T). The shell's "Stopped" line is no sign:
# the viewer leaving its screen may wipe it as it is printed.
wait_stopped() {
  local i program viewer
  for ((i = 0; i < 200; i++)); do
    program=$(ps -o stat= -p "$(program_pid)" 2>/dev/null || true)
    viewer=$(ps -o stat= -p "$(viewer_pid)" 2>/dev/null || true)
    [[ $program == T* && $viewer == T* ]] && return 0
    sleep 0.05
  done
  fail "Ctrl-Z did not stop the program and its viewer (states '$program' and '$viewer')"
}

open_first_text() {
  settle
  keys Enter
  wait_for "Pág.: 1 / 6"
  keys Enter
  wait_for "│ 27/12/78  Consti.*  112/78 +líneas 1-23 de"
}

for signal in TERM HUP; do
  start_program_alone
  open_first_text
  viewer=$(viewer_pid)
  [ -n "$viewer" ] || fail "no viewer running"
  signal_program "$signal"
  wait_for "EXIT=$((128 + $(kill -l "$signal")))"
  expect_terminal_restored
  ! kill -0 "$viewer" 2>/dev/null || fail "SIG$signal left the viewer running on the terminal"
  grep -q '^deve 6e$' "$E2E_LOG" || fail "SIG$signal left without running deve n"
  next_server
done

# SIGINT sent to the program alone waits, as system(3) would, while the
# viewer runs; Ctrl-C typed reaches the viewer, which ends, and the list is back.
start_program_alone
open_first_text
signal_program INT
marker PageDown "líneas 24-46 de"
[ -n "$(program_pid)" ] || fail "SIGINT ended the program while its viewer ran"
keys C-c
wait_for "Pág.: 1 / 6"
expect_screen 24 "ENTER-abrir texto"
[ -z "$(viewer_pid)" ] || fail "the viewer outlived Ctrl-C"
leave_program_from_list
expect_terminal_restored
next_server

# Our own viewer takes over and gives back the alternate screen without
# leaving it: the shell's screen never flashes in between.
start_program_alone
settle
tmux_ pipe-pane -O -t e2e "cat >> '$WORK/pane-output'"
open_first_text
keys q
wait_for "Pág.: 1 / 6"
settle
tmux_ pipe-pane -t e2e
grep -q $'\e\[?1049l' "$WORK/pane-output" && fail "the alternate screen was left around the viewer"
grep -q "líneas 1-23" "$WORK/pane-output" || fail "the pane's output was not recorded"
leave_program_from_list
expect_terminal_restored
next_server

# Ctrl-Z in a shell with job control, then fg: the viewer's page comes back
# and keeps answering; the list only once the viewer is left.
start_shell
keys "stty -g > '$WORK/tty-before'" Enter
keys "$BIN_DIR/lexorva" Enter
wait_for "CONSULTOR DE LEGISLACION"
open_first_text
keys C-z
wait_stopped
keys "fg" Enter
wait_for "│ 27/12/78  Consti.*  112/78 +líneas 1-23 de"
marker Down "│ 27/12/78  Consti.*  112/78 +líneas 2-24 de"
screen_text | grep -q "Pág\.:" && fail "the list was drawn over the viewer"
marker PageDown "líneas 25-47 de"
screen_text | grep -q "Pág\.:" && fail "the list shows through the viewer's page"
keys q
wait_for "Pág.: 1 / 6"
keys Escape
wait_for "PACK DE LEGISLACION 1"
settle
keys Escape
wait_for '^e2e\$ ?$'
keys "stty -g > '$WORK/tty-after'" Enter
expect_terminal_restored
echo "ok: viewer child"
