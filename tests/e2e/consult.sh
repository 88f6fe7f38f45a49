#!/usr/bin/env bash
# The catalogue search from the list of pack 1: C, ENTER on the list scope,
# "mil" and ENTER select the military penal code; R walks the next matches;
# a text that is nowhere gets the not-found box, and after a key the first
# page. ESC in the scope menu leaves the list as it was. The field keeps the
# last text; the cursor shows only while a field is active. The texts scope
# goes back to the list without a text of the pack, and asks for the three
# strings with one.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/list_lib.sh"

expect_cursor() {  # expect_cursor ROW COLUMN, or expect_cursor hidden
  local state
  settle
  state=$(tmux_ display -p -t e2e '#{cursor_flag} #{cursor_y} #{cursor_x}')
  if [ "$1" = hidden ]; then
    [ "${state%% *}" = 0 ] || fail "the cursor is shown ($state), expected it hidden"
  else
    [ "$state" = "1 $(($1 - 1)) $(($2 - 1))" ] || fail "cursor state '$state', expected shown at row $1, column $2"
  fi
}

consult_list() {  # consult_list TEXT: C, ENTER, the text, ENTER
  keys c
  wait_for "Seleccione ámbito"
  keys Enter
  wait_for "CONSULTAR LISTA DE DISPOSICIONES"
  settle
  # Clears the text of the time before: past the end of the field, then back.
  for _ in $(seq 17); do keys Right; done
  for _ in $(seq 17); do keys BSpace; done
  [ -z "$1" ] || keys -l -- "$1"
  keys Enter
}

start_program
settle
keys Enter
wait_for "Pág.: 1 / 6"
settle

keys Down Down c
wait_for "Seleccione ámbito"
expect_screen 12 "BUSCAR SOLO EN LISTA DE DISPOSICIONES"
keys Down
wait_for "BUSCAR EN TODOS LOS TEXTOS DEL PACK"
keys Escape
expect_selected 11 1 "Referente al art.205 de las RROO"
screen_text | grep -q "Seleccione" && fail "the scope menu is still shown"

consult_list mil
expect_selected 19 1 "Código Penal Militar"
keys r
expect_selected 20 1 "Ley Procesal Militar"
keys R
expect_selected 21 1 "Jurisdicción Militar"
keys r
expect_selected 9 2 "Régimen del Personal Militar Profesional"
keys r
expect_selected 11 2 "Servicio Militar"
expect_cursor hidden

# The field opens with the last text, the cursor on its first cell; END
# stands after the text; ESC searches like ENTER.
keys c
wait_for "Seleccione ámbito"
keys Enter
wait_for "CONSULTAR LISTA DE DISPOSICIONES"
expect_cells 13 22 "Texto a consultar:█mil"
expect_cursor 13 41
keys End
expect_cursor 13 44
keys -l "itar p"
expect_cells 13 41 "militar p"
expect_cursor 13 50
keys Escape
expect_selected 9 2 "Régimen del Personal Militar Profesional"
expect_cursor hidden

consult_list zzzz
wait_for "- NO LOCALIZADO -"
expect_cells 11 38 "zzzz"
expect_cells 12 32 "- NO LOCALIZADO -"
expect_cells 13 27 "Utilice abreviados de texto."
expect_cells 14 32 "Ej. Militar -> mil"
expect_cursor hidden
keys Down
expect_selected 9 1 "Constitución"

consult_list busqueda
expect_selected 20 6 "LISTADO CON RESULTADOS DE BUSQUEDA"

# The texts scope: no text of pack 1 in the directory, back to the list.
keys Home Down
expect_selected 10 1 "RROO de las FAS"
keys c
wait_for "Seleccione ámbito"
keys Space
wait_for "BUSCAR EN TODOS LOS TEXTOS DEL PACK"
keys Enter
expect_selected 10 1 "RROO de las FAS"
screen_text | grep -q "Seleccione" && fail "the scope menu is still shown"

# With a text of the pack, the three strings: typed as shown, marked done;
# then the search runs and its result box waits for a key.
printf 'texto\r\n' >"$WORK/texts/3.1"
printf 'texto\r\n' >"$WORK/texts/0"
keys c
wait_for "Seleccione ámbito"
keys Up Enter
wait_for "Entre palabras que desea encontrar"
expect_cursor 13 34
keys -l "régimen"
expect_cells 13 34 "régimen"
expect_cursor 13 41
keys Enter
expect_cells 13 23 "¹"
expect_cursor 14 34
keys -l "a b"
expect_cells 14 34 "ab"
keys Escape
expect_cells 14 23 "Ý"
expect_cells 14 34 "ab"
expect_cursor 15 34
keys Enter
wait_for "RESULTADO DE BUSQUEDA"
keys x
expect_selected 10 1 "RROO de las FAS"
expect_cursor hidden

leave_program_from_list
echo "ok: consult"
