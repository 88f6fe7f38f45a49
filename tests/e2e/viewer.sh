#!/usr/bin/env bash
# The real viewer on a text of the demo library: it opens at the first page
# (the demo notice above the provision's heading) in the look the program
# hands down, pages, finds a text and the next one (each with its part's
# heading in view), says when there is none,
# and leaves with status 0 and the terminal as it was. A missing file gets its
# message, and any key leaves with status 1.
source "$(dirname "$0")/lib.sh"

"$BIN_DIR/lexorva-library" "$WORK/texts" >/dev/null
start_shell
keys "stty -g > '$WORK/tty-before'" Enter
keys "LEXORVA_VGA='blink=0;dac1=33,33,58' $BIN_DIR/vuv 1.9; echo \"EXIT=\$?\"" Enter
wait_for "LEXORVA 98 │ 03/2/1881 Ley de .* líneas 1-23 de [0-9]+ +0%"
# The text rows on colour register 1 as the program left it: lavender, not navy.
expect_golden viewer_first_page

keys PageDown
wait_for "líneas 24-46 de"
keys End
wait_for "líneas [0-9]+-[0-9]+ de [0-9]+ 100%"
keys Home
wait_for "líneas 1-23 de"

keys b
wait_for "Buscar:"
keys "régimen" Enter
# The hit lands with its part's heading, four lines above it, on the first row.
wait_for "LEXORVA 98 │ Preámbulo │ .* líneas 12-34 de"
expect_golden viewer_found_word
keys s
keys s
wait_for "LEXORVA 98 │ Art. 1 │ .* líneas 33-55 de"
expect_screen 2 "Artículo 1."
expect_screen 3 "el régimen jurídico"

keys b
wait_for "Buscar:"
keys "zzyzx" Enter
wait_for "Texto no encontrado: zzyzx"
keys Down
wait_for "ESC-salir"

keys q
wait_for "EXIT=0"
keys "stty -g > '$WORK/tty-after'" Enter
expect_terminal_restored

keys clear Enter
keys "$BIN_DIR/vuv 'c:\\falta.txt'; echo \"EXIT=\$?\"" Enter
wait_for "No se encuentra el fichero c:.falta\.txt"
expect_screen 25 "Pulse una tecla para salir"
keys x
wait_for "EXIT=1"
echo "ok: viewer"
