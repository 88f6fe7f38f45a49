#!/usr/bin/env bash
# Printing to a file printer: the box with the page estimate, ESC that sends
# nothing, ENTER that sends the text's bytes by the 80-column rules, and a
# printer that cannot be written, whose dialog's ESC goes to the main screen.
source "$(dirname "$0")/lib.sh"

PRINTER="$WORK/printer.out"
x100=$(printf 'x%.0s' {1..100})
printf 'uno\ndos\r\n%s\r\n\ttres\rfin\x1Adetr\x82s' "$x100" >"$WORK/texts/1.1"
printf 'Espa\xa4a\r\n' >"$WORK/texts/0"

open_box_on_entry_1() {
  keys Enter
  wait_for "Pág.: 1 / 6"
  settle
  keys Down i
  wait_for "IMPRESION: aviso"
  settle
}

mkdir "$PRINTER"  # a printer that cannot be written: the dialog
start_program
open_box_on_entry_1
expect_screen 13 "imprimir ocupará :  20 "
expect_screen 14 "página/s A-4 a 8 líneas/pulgada."
keys Enter
wait_for "IMPRESION: error"
expect_screen 12 "Por favor compruebe su impresora,"
expect_screen 13 "está apagada o no está ON-LINE"
keys Escape
wait_for "PACK DE LEGISLACION 1"
rmdir "$PRINTER"

settle
open_box_on_entry_1
keys Escape
wait_for_gone "IMPRESION"
expect_screen 10 "RROO de las FAS"
[ -e "$PRINTER" ] && fail "ESC in the box sent something"

keys i
wait_for "IMPRESION: aviso"
keys Enter
wait_for_gone "IMPRESION"
printf 'uno\r\ndos\r\n%s\r\n%s\r\n\ttres\r\nfin\r\n' "${x100:0:80}" "${x100:80}" >"$WORK/expected"
cmp "$PRINTER" "$WORK/expected" || fail "the printer got $(od -c "$PRINTER" | head -20)"

keys Up i
wait_for "ocupará :  33 "
keys Enter
wait_for_gone "IMPRESION"
printf 'Espa\xa4a\r\n' >>"$WORK/expected"
cmp "$PRINTER" "$WORK/expected" || fail "entry 0 was not appended as it is"
leave_program_from_list
echo "ok: print"
