# Helpers for the tests that look at the list and the dialogs drawn over it.
# Usage: source lib.sh; source list_lib.sh

# screen_cells ROW COLUMN LENGTH: the characters of a row from a column.
screen_cells() {
  local LC_ALL=C.UTF-8 line
  line=$(screen_text | sed -n "${1}p")
  printf '%s' "${line:$(($2 - 1)):$3}"
}

expect_cells() {  # expect_cells ROW COLUMN TEXT, within a few seconds
  local LC_ALL=C.UTF-8 shown i
  for ((i = 0; i < 60; i++)); do
    shown=$(screen_cells "$1" "$2" "${#3}")
    [ "$shown" = "$3" ] && return 0
    sleep 0.05
  done
  fail "row $1 from column $2 shows '$shown', expected '$3'"
}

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

# search_texts WORD: C, the texts scope, WORD in the first field and the other
# two left empty: the search in all the pack's texts starts.
search_texts() {
  settle
  keys c
  wait_for "Seleccione ámbito"
  keys Down Enter
  wait_for "Entre palabras que desea encontrar"
  keys -l "$1"
  keys Enter Enter Enter
}

# open_penal_military_code: the program started alone, pack 1 opened and its
# entry 10, the Código Penal Militar (the organic law 13/1985 the importer
# tests bring in), opened in the viewer.
open_penal_military_code() {
  start_program_alone
  settle
  keys Enter
  wait_for "Pág.: 1 / 6"
  for _ in $(seq 10); do keys Down; done
  expect_selected 19 1 "Código Penal Militar"
  keys Enter
  wait_for "LEXORVA 98 │ 09/12/85  Código P.* líneas 1-"  # the title cut where a day of force is shown
}
