#!/usr/bin/env bash
# The keypad's Enter opens a pack; Alt and a letter, the keypad's digits, a
# focus event and a bracketed paste marker leave nothing: only ESC does.
source "$(dirname "$0")/lib.sh"

start_program
settle
keys KPEnter
wait_for "Pág.: 1 / "
settle
keys M-x
keys KP2 KP5 KP8
keys -l $'\e[I\e[O\e[200~\e[201~'
marker End "Pág.: 6 / 6"
expect_screen 24 "ENTER-abrir texto"
keys Escape
wait_for "PACK DE LEGISLACION 1"
settle
keys M-q
marker Down "PACK LEGISLATIVO - 2 -"
screen_text | grep -q "EXIT=" && fail "Alt+Q on the main screen left the program"
keys Escape
wait_for "EXIT=0"
echo "ok: keys never escape"
