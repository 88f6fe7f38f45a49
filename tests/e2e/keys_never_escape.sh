#!/usr/bin/env bash
# The keypad's Enter opens a pack; Alt and a letter, the keypad's digits, a
# focus event and a bracketed paste marker leave nothing: only ESC does. A
# terminal's answer about its colours (ended by BEL or by ST) types nothing
# into a field: only the word typed after it is looked for.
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
keys c
wait_for "Seleccione ámbito"
keys Enter
wait_for "CONSULTAR LISTA DE DISPOSICIONES"
settle
keys -l $'\e]11;rgb:0000/0000/0000\a\e]10;rgb:ffff/ffff/ffff\e\\'
keys -l zqx
wait_for "zqx|ZQX"
screen_text | grep -qi "rgb" && fail "a terminal's answer was typed into the field"
keys Enter
wait_for "NO LOCALIZADO"
settle
keys Enter
wait_for "Pág.: 1 / 6"
settle
keys Escape
wait_for "PACK DE LEGISLACION 1"
settle
keys M-q
marker Down "PACK LEGISLATIVO - 2 -"
screen_text | grep -q "EXIT=" && fail "Alt+Q on the main screen left the program"
keys Escape
wait_for "EXIT=0"
echo "ok: keys never escape"
