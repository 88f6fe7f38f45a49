#!/usr/bin/env bash
# A terminal that stops taking output (an emulator that hangs, a frozen
# link): the program writes its screen to a pane of a second tmux whose
# server is stopped, and reads its keys from the test's pane. Keys that
# redraw the screen fill the stalled terminal until the program waits in a
# write; SIGTERM still ends it within a second, through its exit sequence,
# with status 143 and the stalled terminal's modes given back.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/process_lib.sh"

"$BIN_DIR/lexorva-library" "$WORK/texts" >/dev/null
OUT_SOCKET="$SOCKET-out"
out_tmux() { tmux -L "$OUT_SOCKET" "$@"; }
out_server=""
# The stopped server is let go on first, so that the clean-up can end it.
trap '[ -z "$out_server" ] || kill -CONT "$out_server" 2>/dev/null; cleanup' EXIT

out_tmux -f /dev/null new-session -d -x 80 -y 25 -s out "exec sleep 600"
out_tty=$(out_tmux display -p -t out '#{pane_tty}')
out_server=$(out_tmux display -p -t out '#{pid}')

# The keys' pane passes every byte on at once, as the program's own terminal would.
cat >"$WORK/run-stalled.sh" <<RUN
cd '$WORK/texts'
stty -icanon -echo -icrnl
stty -g < '$out_tty' > '$WORK/tty-before'
'$BIN_DIR/lexorva' > '$out_tty'
echo "EXIT=\$?"
stty -g < '$out_tty' > '$WORK/tty-after'
exec sleep 600
RUN
start_pane -- "bash '$WORK/run-stalled.sh'"
out_screen() { out_tmux capture-pane -p -t out; }
for ((i = 0; i < 200; i++)); do
  out_screen | grep -q "CONSULTOR DE LEGISLACION" && break
  sleep 0.05
done
out_screen | grep -q "CONSULTOR DE LEGISLACION" || fail "the program's screen never showed"
pid=$(program_pid)
[ -n "$pid" ] || fail "no program running"

# waits_in_write: the program is blocked in write(2) (its number per machine).
case $(uname -m) in
  x86_64) write_call=1 ;;
  aarch64 | riscv64) write_call=64 ;;
  *) echo "skipped: stalled terminal (no write call number for $(uname -m))"; exit 77 ;;
esac
in_write() { [ "$(cut -d' ' -f1 "/proc/$pid/syscall" 2>/dev/null)" = "$write_call" ]; }
# waits_in_write: in write(2) at ten looks in a row, 20 ms apart.
waits_in_write() {
  local look
  for ((look = 0; look < 10; look++)); do
    in_write || return 1
    sleep 0.02
  done
}

kill -STOP "$out_server"
keys Enter
for ((i = 0; i < 100; i++)); do
  waits_in_write && break
  keys PageDown PageDown PageUp PageUp
done
waits_in_write || fail "the program never waited on its stalled terminal"
kill -TERM "$pid"
gone_within "$pid" 1000 || { kill -KILL "$pid"; fail "SIGTERM: the program still runs a second later"; }
wait_for "EXIT=143"
expect_terminal_restored
grep -q '^deve 6e$' "$E2E_LOG" || fail "SIGTERM left without deve n"
echo "ok: SIGTERM with the terminal stalled"
