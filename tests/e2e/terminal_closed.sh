#!/usr/bin/env bash
# A terminal closed while SIGHUP is ignored (started under nohup): the
# program, the viewer alone and the program with its viewer open all leave
# at once with status 1 instead of running on for ever.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/process_lib.sh"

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
  start_pane -- "bash '$WORK/run-nohup.sh'"
}

# close_and_expect_exit PIDS...: the terminal goes; the status is 1 and each
# process is gone within a few seconds.
close_and_expect_exit() {
  local pid
  [ $# -gt 0 ] && [ -n "$*" ] || fail "no process to watch"
  tmux_ kill-server
  wait_until 10 "no status after the terminal went" test -s "$WORK/status"
  [ "$(cat "$WORK/status")" = "EXIT=1" ] || fail "status '$(cat "$WORK/status")', expected EXIT=1"
  for pid in "$@"; do
    gone_within "$pid" 5000 || { kill -KILL "$pid"; fail "process $pid still runs after its terminal went"; }
  done
}

run_ignoring_hangup "'$BIN_DIR/lexorva'"
wait_for "CONSULTOR DE LEGISLACION"
close_and_expect_exit "$(program_pid)"

run_ignoring_hangup "'$BIN_DIR/vuv' 0"
wait_for "líneas 1-23 de"
close_and_expect_exit "$(viewer_pid)"

run_ignoring_hangup "'$BIN_DIR/lexorva'"
wait_for "CONSULTOR DE LEGISLACION"
settle
keys Enter
wait_for "Pág.: 1 / "
keys Enter
wait_for "líneas 1-23 de"
program=$(program_pid)
viewer=$(viewer_pid)
[ -n "$program" ] && [ -n "$viewer" ] || fail "no program and viewer running"
close_and_expect_exit "$program" "$viewer"
echo "ok: terminal closed"
