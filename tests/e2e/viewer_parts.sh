#!/usr/bin/env bash
# The parts of a law in the viewer, in a 120 x 40 window, on a Constitution
# in small (invented prose): A goes to an article by its number (13, not 135;
# 13 bis, not 13) or to a disposition, the top row names the part shown, a
# line found comes with its heading, R follows a reference to the same text
# and to another provision of the library, I shows the index, Backspace goes
# back. The report, which has no headings, says so.
source "$(dirname "$0")/lib.sh"

# article HEADING LINES [BODY]: an article of the fixture, in UTF-8.
article() {
  printf '%s\r\n\r\n%s' "$1" "${3:-}"
  local i
  for ((i = 1; i <= $2; i++)); do printf 'Prosa de prueba en su línea %d.\r\n' "$i"; done
  printf '\r\n'
}

constitution() {
  printf 'Constitución Española (texto inventado para las pruebas)\r\n\r\n'
  printf 'PREÁMBULO\r\n\r\nLa Nación española, deseando establecer la justicia.\r\n\r\nTÍTULO PRELIMINAR\r\n\r\n'
  local n
  for ((n = 1; n <= 140; n++)); do
    case $n in
      13)
        article "Artículo 13." 2 "$(printf '%s\r\n' \
          "1. Los extranjeros gozarán en España de las libertades públicas." \
          "2. Solamente los españoles serán titulares de los derechos reconocidos en el" \
          "artículo 23, salvo lo que, atendiendo a criterios de reciprocidad, pueda" \
          "establecerse por tratado o por ley. Véase la Ref. BOE-A-1960-99999 y la" \
          "Ley Orgánica 6/1985, del Poder Judicial.")"
        article "Artículo 13 bis." 3 ;;
      14) article "Artículo 14." 4
        printf '                              TÍTULO I\r\n              De los derechos y deberes fundamentales\r\n\r\n' ;;
      *) article "Artículo $n." 4 ;;
    esac
  done
  printf 'DISPOSICIONES ADICIONALES\r\n\r\n'
  article "Primera." 3 "$(printf 'La Constitución ampara y respeta los derechos históricos.\r\n')"
  article "Segunda." 3
  printf 'DISPOSICIONES TRANSITORIAS\r\n\r\n'
  article "Primera." 3 "$(printf 'En los territorios dotados de un régimen provisional.\r\n')"
  printf 'DISPOSICIÓN DEROGATORIA\r\n\r\n1. Queda derogada la Ley 1/1977.\r\n\r\n'
  printf 'DISPOSICIÓN FINAL\r\n\r\nEsta Constitución entrará en vigor el mismo día.\r\n'
}

# An imported text: its head gives the bulletin's identifier under the title.
imported() {
  printf '      Ley 49/1960, de 21 de julio, inventada para las pruebas.\r\n\r\n'
  printf '                          BOE-A-1960-99999\r\n\r\n'
  article "Artículo 1." 30
  article "Artículo 2." 3
}

constitution | iconv -f UTF-8 -t CP850 >"$WORK/texts/0"
imported | iconv -f UTF-8 -t CP850 >"$WORK/texts/9.9"
printf '  INFORME\r\n\r\nNada que leer.\r\n' >"$WORK/home/resulta.log"

start_pane -x 120 -y 40 -- "PS1='e2e\$ ' bash --norc --noprofile -i"
wait_for 'e2e\$'
keys "cd '$WORK/texts'" Enter
keys "stty -g > '$WORK/tty-before'" Enter
keys "$BIN_DIR/vuv 0; echo \"EXIT=\$?\"" Enter
wait_for "^ LEXORVA 98 │ 27/12/78  Constitución .* líneas 1-38 de"
expect_screen 40 "S-siguiente │ A-artículo │ R-referencias │ I-índice │ ESC-salir"

# go_to TYPED PLACE: A, the text typed, ENTER; the top row then names PLACE.
go_to() {
  keys a
  wait_for "Artículo: .*ENTER-ir  ESC-anular"
  keys -l "$1"
  keys Enter
  wait_for "^ LEXORVA 98 │ $2 │ 27/12/78"
}

go_to 135 "Art. 135"
expect_screen 2 "Artículo 135."
go_to "13 bis" "Art. 13 bis"
expect_screen 2 "Artículo 13 bis."
go_to "transitoria primera" "Disp. trans. 1.ª"
expect_screen 2 "Primera."
expect_screen 4 "En los territorios dotados"
go_to "da 1" "Disp. adic. 1.ª"
expect_screen 4 "La Constitución ampara"
go_to 13 "Art. 13"
expect_golden viewer_parts_article_13

# Not there: the bottom row says so and the page stays.
keys a
wait_for "Artículo:"
keys -l "13 ter"
keys Enter
wait_for "no hay artículo 13 ter en este texto"
expect_screen 2 "Artículo 13."

# R: the references of the page; ENTER follows one, Backspace comes back.
keys r
wait_for "^ LEXORVA 98 │ Referencias │ 27/12/78"
expect_golden viewer_parts_references
keys Enter
wait_for "^ LEXORVA 98 │ Art. 23 │ 27/12/78"
expect_screen 2 "Artículo 23."
keys BSpace
wait_for "^ LEXORVA 98 │ Art. 13 │ 27/12/78"
expect_screen 2 "Artículo 13."

# Another provision of the library, by the identifier in its head; Backspace
# there comes back to the Constitution where it was.
keys r
wait_for "Referencias"
keys Down Enter
wait_for "^ LEXORVA 98 │ 28/12/63  Ley General Tributaria"
expect_golden viewer_parts_reference_followed
keys BSpace
wait_for "^ LEXORVA 98 │ Art. 13 │ 27/12/78"
expect_screen 2 "Artículo 13."

# One the library lacks: the row that would bring it.
keys r
wait_for "Referencias"
keys Down Down Enter
wait_for "Ley Orgánica 6/1985 es la fila [0-9]+\.[0-9], que falta: lexorva-import --download [0-9]+\.[0-9]"
expect_screen 2 "Artículo 13."

# I: the index, the current heading marked; B finds in it, ENTER goes there.
keys i
wait_for "^ LEXORVA 98 │ Índice │ 27/12/78"
expect_golden viewer_parts_index
keys b
wait_for "Buscar:"
keys -l "transitorias"
keys Enter
wait_for "DISPOSICIONES TRANSITORIAS"
keys Enter
wait_for "^ LEXORVA 98 │ Disp. trans. │ 27/12/78"
expect_screen 2 "DISPOSICIONES TRANSITORIAS"

# A line found comes with its article's heading on the first row.
keys Home b
wait_for "Buscar:"
keys -l "reciprocidad"
keys Enter
wait_for "^ LEXORVA 98 │ Art. 13 │ 27/12/78"
expect_screen 2 "Artículo 13."

# Backspace, again and again: back before each jump in turn (the line
# found, the index, A 13).
keys BSpace
wait_for "^ LEXORVA 98 │ 27/12/78 .* líneas 1-38 de"
keys BSpace
wait_for "^ LEXORVA 98 │ Art. 13 │ 27/12/78"
keys BSpace
wait_for "^ LEXORVA 98 │ Disp. adic. 1.ª │ 27/12/78"

keys q
wait_for "EXIT=0"
keys "stty -g > '$WORK/tty-after'" Enter
expect_terminal_restored

# The report has no headings: A and I say so and do nothing.
keys clear Enter
keys "$BIN_DIR/vuv 'c:\\resulta.log'; echo \"EXIT=\$?\"" Enter
wait_for "LEXORVA 98 │ Informe de resultado"
keys a
wait_for "Este texto no tiene artículos ni partes con título"
keys i
wait_for "Este texto no tiene artículos ni partes con título"
expect_screen 2 "INFORME"
keys q
wait_for "EXIT=0"
echo "ok: viewer parts"
