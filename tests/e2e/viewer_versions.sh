#!/usr/bin/env bash
# V in the real viewer on a text the real importer wrote from an invented
# document kept in the import's cache (under the pane's home): the list of
# article 1's versions with their reforms, ENTER on one shows the wording
# before and after it with the removed words on red and the added ones on
# green, Backspace comes back to the list and ESC to the text where it was.
# A text without a document says so on the bottom row. 80 x 25.
source "$(dirname "$0")/lib.sh"

document="$E2E_DIR/../../programs/import/testdata/whole_document.xml"
cache="$WORK/home/.cache/lexorva/boletin"
mkdir -p "$cache"
cp "$document" "$cache/BOE-A-1979-90001.xml"
"$BIN_DIR/lexorva-import" --as 9.9 -C "$WORK/texts" "$document" >"$WORK/import.out" ||
  fail "the import failed: $(cat "$WORK/import.out")"
printf 'Un texto escrito a mano.\r\n\r\nArt\xa1culo 1.\r\n\r\nSin documento.\r\n' >"$WORK/texts/1.1"

start_shell
keys "$BIN_DIR/vuv 9.9; echo \"EXIT=\$?\"" Enter
wait_for "^ LEXORVA 98 │ "
keys a
wait_for "Artículo:"
keys 1 Enter
wait_for "^ LEXORVA 98 │ Art. 1 │ "
expect_screen 2 "Artículo 1. Objeto."

keys v
wait_for "^ LEXORVA 98 │ Art. 1: versiones │ "
expect_screen 2 "30/01/1979  redacción original"
expect_screen 3 "01/01/1990  BOE-A-1990-90077  SE MODIFICA el art. 1, por Ley 1/1990"
expect_screen 4 "01/07/2027  BOE-A-2026-90123  SE MODIFICA el art. 1"
expect_golden viewer_versions_list

# Today's wording is chosen: ENTER shows the change of 1990.
keys Enter
wait_for "Redacción en vigor el 01/01/1990, dada por BOE-A-1990-90077"
wait_for "Frente a la redacción en vigor desde el 30/01/1979"
wait_for "\[-primera-\]\{\+segunda\+\}"
expect_golden viewer_versions_change
# Red behind the removed word, green behind the added one.
row=$(screen_colours | grep -a primera)
grep -Eq '48;(5;124|2;170;0;0)m\[-primera' <<<"$row" || fail "the removed word is not on red: $row"
grep -Eq '48;(5;34|2;0;170;0)m\{\+segunda' <<<"$row" || fail "the added word is not on green: $row"

keys BSpace
wait_for "^ LEXORVA 98 │ Art. 1: versiones │ "
keys Escape
wait_for "ESC-salir *$"  # the text's legend: the change's says ESC-volver
expect_screen 1 " LEXORVA 98 │ Art. 1 │ "
expect_screen 2 "Artículo 1. Objeto."
keys v
wait_for "versiones"
keys Enter
wait_for "Redacción en vigor el 01/01/1990"
keys Escape
wait_for "ESC-salir *$"  # the text's legend: the change's says ESC-volver
expect_screen 1 " LEXORVA 98 │ Art. 1 │ "
expect_screen 2 "Artículo 1. Objeto."
keys q
wait_for "EXIT=0"

# A text written by hand has no document.
keys clear Enter
keys "$BIN_DIR/vuv 1.1; echo \"EXIT=\$?\"" Enter
wait_for "^ LEXORVA 98 │ "
keys Down Down v
wait_for "sin versiones: este texto no procede de un documento descargado"
expect_screen 4 "Artículo 1."
keys q
wait_for "EXIT=0"
echo "ok: viewer versions"
