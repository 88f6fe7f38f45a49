#!/usr/bin/env bash
# Start-up runs "deve" with the byte 255 before anything is drawn; the main
# screen shows; ESC runs "deve n" over the main screen and gives back a
# terminal exactly as it was.
source "$(dirname "$0")/lib.sh"

start_shell
keys "stty -g > '$WORK/tty-before'" Enter
keys "$BIN_DIR/lexorva; echo \"EXIT=\$?\"" Enter
wait_for "CONSULTOR DE LEGISLACION"
settle
expect_golden main_screen

[ "$(head -n 1 "$E2E_LOG")" = "deve ff" ] || fail "the first call was not deve with the byte 255"
grep -q "CONSULTOR" "$E2E_LOG.deve-ff" && fail "the screen was drawn before deve ran"

keys Down
wait_for "PACK LEGISLATIVO - 2 -"
settle
expect_golden main_screen_pack2
keys Escape
wait_for_call '^deve 6e$'
wait_for "EXIT=0"
grep -q "PACK LEGISLATIVO - 2 -" "$E2E_LOG.deve-6e" || fail "the main screen was not showing while deve n ran"
keys "stty -g > '$WORK/tty-after'" Enter
expect_terminal_restored
echo "ok: start-up and exit"
