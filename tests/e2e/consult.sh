#!/usr/bin/env bash
# The catalogue search from the list of pack 1: C, ENTER on the list scope,
# "mil" and ENTER select the military penal code; R walks the next matches;
# a text that is nowhere gets the not-found box, and after a key the first
# page. ESC in the scope menu leaves the list as it was.
source "$(dirname "$0")/lib.sh"

# The screen row (9..22) of the highlighted line: the only one on black.
highlighted_row() {
  local row colours
  colours=$(screen_colours)
  for row in $(seq 9 22); do
    if grep -Eq '48;(5;16|2;0;0;0)m [0-9*]' <<<"$(sed -n "${row}p" <<<"$colours")"; then
      echo "$row"
      return
    fi
  done
  echo none
}

expect_selected() {  # expect_selected ROW PAGE TEXT
  settle
  expect_screen 23 "Pág.: $2 / 6"
  expect_screen "$1" "$3"
  [ "$(highlighted_row)" = "$1" ] || fail "the highlight is on row $(highlighted_row), expected $1"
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
  [ -z "$1" ] || keys -l "$1"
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

consult_list zzzz
wait_for "- NO LOCALIZADO -"
expect_screen 11 "zzzz"
expect_screen 14 "Ej. Militar -> mil"
keys Down
expect_selected 9 1 "Constitución"

consult_list busqueda
expect_selected 20 6 "LISTADO CON RESULTADOS DE BUSQUEDA"

keys Escape
wait_for "PACK DE LEGISLACION 1"
settle
keys Escape
wait_for "EXIT=0"
echo "ok: consult"
