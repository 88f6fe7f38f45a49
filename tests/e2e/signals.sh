#!/usr/bin/env bash
# SIGTERM, SIGINT and SIGHUP while the program runs give back the terminal.
source "$(dirname "$0")/lib.sh"

for signal in TERM INT HUP; do
  start_program_alone
  pid=$(pgrep -n -f "^$BIN_DIR/lexorva\$") || fail "no program to signal"
  kill "-$signal" "$pid"
  wait_for "EXIT=[0-9]+"
  expect_terminal_restored
  screen_text | grep -q "CONSULTOR" && fail "SIG$signal left the program's screen on show"
  tmux_ kill-server
  rm -f "$WORK/tty-before" "$WORK/tty-after"
done
echo "ok: signals"
