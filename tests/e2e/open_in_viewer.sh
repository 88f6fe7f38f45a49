#!/usr/bin/env bash
# The program with the real viewer built beside it: a text of the demo library
# opens in the standard look, the report in the program's look, and the list
# comes back in full each time.
source "$(dirname "$0")/lib.sh"

rm -f "$WORK/stubs/vuv"  # the viewer is found in the program's own directory
"$BIN_DIR/lexorva-library" "$WORK/texts" >/dev/null
printf '%s\r\n' "*** INFORME DE PRUEBA ***" >"$WORK/home/resulta.log"
start_program_alone
settle
keys Enter
wait_for "Pág.: 1 / 6"
keys Down Down Enter
wait_for "│ 30/06/80  Referente al.*  21/80 +líneas 1-23 de"  # the subject cut, never the number
sed -n 2p <<<"$(screen_colours)" | grep -Eq '48;(5;(18|19|17)|2;0;0;15[0-9])m' || fail "a text does not open on the standard blue"
keys Escape
wait_for "LEXORVA 98  PACK - 1 -"
settle
expect_screen 23 "Pág.: 1 / 6"
expect_screen 24 "ENTER-abrir texto"

keys End Down Down Down Down Down Down Down Down Down Down Down Enter
wait_for "INFORME DE PRUEBA"
sed -n 2p <<<"$(screen_colours)" | grep -Eq '48;(5;104|2;133;133;234)m' || fail "the report does not open in the program's blue"
keys q
wait_for "LEXORVA 98  PACK - 1 -"
settle
expect_screen 23 "Pág.: 6 / 6"
leave_program_from_list
expect_terminal_restored
echo "ok: open in viewer"
