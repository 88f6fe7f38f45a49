#!/usr/bin/env bash
# The viewer as a reader of the law uses it, in a 120 x 40 window: after a
# search in all the texts of pack 1 for two words, a text found opens in the
# whole window at the first line holding one of them, with every one on the
# screen highlighted; S goes on to the next; a resize keeps the first line.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/list_lib.sh"

rm -f "$WORK/stubs/vuv"  # the viewer is found in the program's own directory
"$BIN_DIR/lexorva-library" "$WORK/texts" >/dev/null

# row_colours ROW: that row of the screen with its colour sequences.
row_colours() { screen_colours | sed -n "$1p"; }

# The light grey ground of a match, as the terminal is given it.
MATCH_GROUND='48;(5;(248|145|7)|2;170;170;170)m'

start_program_alone
tmux_ resize-window -t e2e -x 120 -y 40
settle
keys Enter
wait_for "Pág.: 1 / 6"
settle
keys c
wait_for "Seleccione ámbito"
keys Down Enter
wait_for "Entre palabras que desea encontrar"
keys -l "recurso"
keys Enter
keys -l "transitoria"
keys Enter Enter
wait_for "RESULTADO DE BUSQUEDA" 60
keys Escape
wait_for_gone "RESULTADO DE BUSQUEDA"
settle

# Text 10.1, the Código Penal Militar: "recurso" first on its line 126, below the demo notice.
for ((i = 0; i < 10; i++)); do keys Down; done
settle
keys Enter
# It lands with the heading of its article, six lines above, on the first row.
wait_for "LEXORVA 98 │ Art. 10 │ [0-9/]+ +Código Penal Militar .* líneas 120-157 de [0-9]+ "
expect_screen 2 "Artículo 10."
screen_text | sed -n 8p | grep -q "recurso" || fail "the line of the word is not under its heading"
[[ "$(row_colours 8)" =~ $MATCH_GROUND[^$'\e']*recurso ]] || fail "the word is not highlighted: $(row_colours 8)"
expect_screen 40 "B-buscar │ S-siguiente │ A-artículo │ R-referencias │ I-índice │ ESC-salir"

# S: the next line holding either word comes to the top.
top=$(screen_text | sed -n 1p)
keys s
wait_for_gone "líneas 120-157 de"
[ "$(screen_text | sed -n 1p)" != "$top" ] || fail "S did not move on"
screen_text | sed -n 2,20p | grep -Eq "recurso|transitoria" || fail "S stopped where no line shows the words"
first=$(screen_text | sed -n 1p | grep -Eo "líneas [0-9]+-" | grep -Eo "[0-9]+")

# A smaller window keeps the first line shown; the page fits it again.
tmux_ resize-window -t e2e -x 80 -y 25
wait_for "^ LEXORVA 98 │ .{30,50}líneas $first-$((first + 22)) de"
expect_screen 25 "B-buscar │ S-siguiente │ ESC-salir"
tmux_ resize-window -t e2e -x 120 -y 40
wait_for "^ LEXORVA 98 │ .{70,90}líneas $first-$((first + 37)) de"
expect_screen 40 "ESC-salir"

keys q
wait_for "LEXORVA 98  PACK - 1 -"
settle
expect_screen 30 "Pág.: 1 / 6"
leave_program_from_list
expect_terminal_restored
echo "ok: viewer on the search words"
