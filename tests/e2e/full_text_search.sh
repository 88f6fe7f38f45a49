#!/usr/bin/env bash
# The search in all the texts of pack 1 of the demo library, with the real
# viewer: C, Down, ENTER, two words, ENTER; the progress bar grows while a
# very long text is read, the result box counts the texts and the finds, and
# ENTER shows the report in the viewer; the list comes back where it was.
# A second search cancelled with ESC leaves its partial report, which the
# pack's last row opens. Without the shared text the others are searched; with
# a directory where the report goes the search ends on the main screen.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/list_lib.sh"

rm -f "$WORK/stubs/vuv"  # the viewer is found in the program's own directory
"$BIN_DIR/lexorva-library" "$WORK/texts" >/dev/null
# A text of 2 GB of zero bytes (a sparse file) takes long enough to read for
# the progress to be seen; it holds no word.
rm "$WORK/texts/40.1"
truncate -s 2G "$WORK/texts/40.1"

start_program_alone
settle
keys Enter
wait_for "Pág.: 1 / 6"
keys Down Down Down
keys c
wait_for "Seleccione ámbito"
keys Down Enter
wait_for "Entre palabras que desea encontrar"
keys -l "militar"
keys Enter
keys -l "penal"
keys Enter Enter
wait_for "Buscando textos con estas  2  cadenas\.\.\."
settle  # the texts before the long one are read: the bar stands still
bar=$(screen_cells 17 16 49)
[[ "$bar" =~ ^(█+)(░+)$ ]] || fail "row 17 shows '$bar', expected the bar growing over its ground"
(( ${#BASH_REMATCH[1]} >= 20 && ${#BASH_REMATCH[1]} <= 30 )) || fail "the bar shows ${#BASH_REMATCH[1]} cells while text 40 of 75 is read"

wait_for "RESULTADO DE BUSQUEDA" 120
expect_cells 13 25 "Disposiciones consultadas:  76 "
expect_cells 14 25 "Disposiciones encontradas:  3 "
expect_cells 17 16 "       ENTER para ver Informe de Resultado       "
keys Enter
wait_for "INFORME RESULTADO ULTIMA CONSULTA EFECTUADA"
expect_screen 9 "1ª cadena: MILITAR"
expect_screen 10 "2ª cadena: PENAL"
expect_screen 11 "3ª cadena: NINGUNA [CADENA VACIA]"
expect_screen 18 "Código Penal Militar"
expect_screen 22 "TOTAL DISPOSICIONES :  3"
keys q
wait_for "LEXORVA 98  PACK - 1 -"
expect_selected 12 1 "09/11/83"

# ESC while the long text is read: the list comes back, and its last row
# opens the report cut short by the cancel line.
keys c
wait_for "Seleccione ámbito"
keys Down Enter
wait_for "Entre palabras que desea encontrar"
keys -l "xilofonista"
keys Enter Enter Enter
wait_for "Buscando disposiciones con esta cadena\.\.\."
keys Escape
# ESC is seen when the long text is done; until then the box stays.
wait_for_gone "Buscando" 60
expect_selected 12 1 "09/11/83"
screen_text | grep -q "Entre palabras" && fail "the search box is still shown after ESC"
tail -c 83 "$WORK/home/resulta.log" | grep -q "BUSQUEDA CANCELADA SIN CONCLUIR" || fail "the report does not end with the cancel line"
grep -q "TOTAL DISPOSICIONES" "$WORK/home/resulta.log" && fail "a cancelled report has a total"
[ -e "$WORK/home/lista98.tmp" ] && fail "the list file was left behind"
keys End Down Down Down Down Down Down Down Down Down Down Down Enter
wait_for "INFORME RESULTADO ULTIMA CONSULTA EFECTUADA"
keys End
wait_for "BUSQUEDA CANCELADA SIN CONCLUIR"
keys q
wait_for "LEXORVA 98  PACK - 1 -"


# Without the shared text the pack's own texts are searched all the same,
# and names that are no text of the pack are neither read nor counted.
mv "$WORK/texts/0" "$WORK/texts/0.saved"
for name in 012.1 3abc.1 "4 copia.1" 0.1 76.1; do printf 'ley\r\n' >"$WORK/texts/$name"; done
search_texts "ley"
wait_for "RESULTADO DE BUSQUEDA" 120
expect_cells 13 25 "Disposiciones consultadas:  75 "
grep -q "TOTAL DISPOSICIONES" "$WORK/home/resulta.log" || fail "the search without the shared text has no total"
grep -q "LISTADO CON RESULTADOS" "$WORK/home/resulta.log" && fail "the report's own row was reported as found"
keys x
wait_for "Pág.: 6 / 6"
mv "$WORK/texts/0.saved" "$WORK/texts/0"
rm "$WORK/texts/012.1" "$WORK/texts/3abc.1" "$WORK/texts/4 copia.1" "$WORK/texts/0.1" "$WORK/texts/76.1"

# A report that cannot be written (a directory in its place): the main
# screen, and the log says why.
rm "$WORK/home/resulta.log"
mkdir "$WORK/home/resulta.log"
search_texts "ley"
wait_for "PACK DE LEGISLACION 1"
[ -d "$WORK/home/resulta.log" ] || fail "the directory in the report's place was touched"
[ -e "$WORK/home/lista98.tmp" ] && fail "the list file was left behind"
grep -q "no se puede crear el informe: $WORK/home/resulta.log: es una carpeta\$" "$WORK/home/.local/state/lexorva/lexorva.log" ||
  fail "the log does not say why the search failed"
settle
keys Enter
wait_for "Pág.: 1 / 6"
leave_program_from_list
expect_terminal_restored
echo "ok: full-text search"
