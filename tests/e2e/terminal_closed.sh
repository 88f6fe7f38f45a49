#!/usr/bin/env bash
# A terminal closed while SIGHUP is ignored (started under nohup): the
# program, the viewer alone and the program with its viewer open all leave
# at once with status 1 instead of running on for ever.
source "$(dirname "$0")/lib.sh"

"$BIN_DIR/lexorva-library" "$WORK/texts" >/dev/null
rm -f "$WORK/stubs/vuv"  # the real viewer, from the program's own directory

# run_ignoring_hangup COMMAND...: in a pane of its own, SIGHUP ignored; the
# status goes to a file, as the pane will be gone.
run_ignoring_hangup() {
  cat >"$WORK/run-nohup.sh" <<RUN
trap '' HUP
cd '$WORK/texts'
$*
echo "EXIT=\$?" > '$WORK/status'
RUN
  rm -f "$WORK/status"
  tmux_ -f /dev/null new-session -d -x 80 -y 25 -s e2e \
    "env -i PATH='$WORK/stubs:/usr/bin:/bin' HOME='$WORK/home' TERM=xterm-256color LANG=C.UTF-8 \
     E2E_LOG='$E2E_LOG' E2E_SOCKET='$SOCKET' bash '$WORK/run-nohup.sh'"
  tmux_ set-option -g status off >/dev/null
}

# close_and_expect_exit PIDS...: the terminal goes; each process is gone and
# the status is 1 within a few seconds.
close_and_expect_exit() {
  local i pid
  tmux_ kill-server
  for ((i = 0; i < 100; i++)); do
    [ -s "$WORK/status" ] && break
    sleep 0.05
  done
  [ "$(cat "$WORK/status" 2>/dev/null)" = "EXIT=1" ] || fail "status '$(cat "$WORK/status" 2>/dev/null)', expected EXIT=1"
  for pid in "$@"; do
    ! kill -0 "$pid" 2>/dev/null || { kill -KILL "$pid"; fail "process $pid still runs after its terminal went"; }
  done
}

pane_child() { pgrep -P "$(tmux_ display -p -t e2e '#{pane_pid}')" | head -1; }

run_ignoring_hangup "'$BIN_DIR/lexorva'"
wait_for "CONSULTOR DE LEGISLACION"
close_and_expect_exit "$(pgrep -f "^$BIN_DIR/lexorva\$" | head -1)"

run_ignoring_hangup "'$BIN_DIR/vuv' 0"
wait_for "líneas 1-23 de"
close_and_expect_exit "$(pgrep -f "^$BIN_DIR/vuv 0\$" | head -1)"

run_ignoring_hangup "'$BIN_DIR/lexorva'"
wait_for "CONSULTOR DE LEGISLACION"
settle
keys Enter
wait_for "Pág.: 1 / "
keys Enter
wait_for "líneas 1-23 de"
program=$(pgrep -f "^$BIN_DIR/lexorva\$" | head -1)
viewer=$(pgrep -P "$program" | head -1)
[ -n "$viewer" ] || fail "no viewer running"
close_and_expect_exit "$program" "$viewer"
echo "ok: terminal closed"
