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

expect_screen 2 "L E X O R V A - 9 8"
expect_screen 2 "CONSULTOR DE LEGISLACION"
expect_screen 6 "Ejecutable bajo Ms-Dos y WINDOWS 3.x/95"
expect_screen 7 "PACK DE LEGISLACION 1"
expect_screen 8 "pack de legislación 2"
expect_screen 12 "PACK LEGISLATIVO - 1 -"
expect_screen 15 "unicamente a materia militar y con"
expect_screen 18 "SOFTWARE TOTALMENTE AUTONOMO"
expect_screen 20 "super pack general  9"
expect_screen 20 "¡ PULSE ENTER PARA VER CONTENIDO !"

# Colours: the title panel is green and its text bright white; the program's
# blue is the lavender of colour register 1, not the standard dark blue.
colours=$(screen_colours)
row2=$(sed -n 2p <<<"$colours")
[[ "$row2" == *"CONSULTOR"* ]] || fail "no title in the coloured capture"
grep -Eq '48;(5;34|2;0;170;0)m' <<<"$row2" || fail "the title panel is not green: $row2"
grep -Eq '38;(5;231|2;255;255;255)m' <<<"$row2" || fail "the title text is not bright white"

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
