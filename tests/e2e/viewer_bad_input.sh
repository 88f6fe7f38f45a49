#!/usr/bin/env bash
# The real viewer on what it cannot or should not show, and on keys nobody
# meant to type: a clear message or a clean screen, never a crash or a hang,
# and the terminal as it was at the end.
source "$(dirname "$0")/lib.sh"

VUV="$BIN_DIR/vuv"
viewer_runs=0

# The viewer as the pane's only program, so that no key reaches a shell:
# start_viewer "ARGUMENTS" [ENVIRONMENT...]; the arguments are shell words.
start_viewer() {
  local arguments=$1
  shift
  # A server of its own each time: a new session on the socket of a server
  # that is still going away fails.
  end_tmux
  SOCKET="lexorva-e2e-$$-$((++viewer_runs))"
  rm -f "$WORK/tty-before" "$WORK/tty-after"
  cat >"$WORK/run.sh" <<RUN
cd '$WORK/texts'
stty -g > '$WORK/tty-before'
'$VUV' $arguments
echo "EXIT=\$?"
stty -g > '$WORK/tty-after'
exec sleep 600
RUN
  start_pane -- "$@" "bash '$WORK/run.sh'"
}

leave_viewer() {  # leave_viewer STATUS: a key leaves with that status, the terminal restored
  keys q
  wait_for "EXIT=$1"
  expect_terminal_restored
}

# Outside a terminal: the usage line for a wrong number of names, status 2;
# a message for streams that are no terminal, status 1.
for arguments in "" "uno dos"; do
  set +e
  # shellcheck disable=SC2086
  message=$("$VUV" $arguments 2>&1 </dev/null)
  status=$?
  set -e
  [ "$status" = 2 ] || fail "vuv with '$arguments' gave status $status"
  [[ "$message" == "uso: vuv FICHERO"* ]] || fail "vuv with '$arguments' said '$message'"
done
set +e
message=$("$VUV" 1.1 2>&1 </dev/null)
status=$?
set -e
[ "$status" = 1 ] && [[ "$message" == *"no es un terminal"* ]] || fail "no terminal: status $status, '$message'"

# Names that are no text: each its message in the viewer's frame, any key
# leaves with status 1, and a FIFO nobody writes to does not hold it up.
mkfifo "$WORK/texts/tuberia"
mkdir "$WORK/texts/carpeta"
truncate -s 70M "$WORK/texts/enorme"
while IFS='|' read -r name message; do
  start_viewer "$name"
  wait_for "$message"
  expect_screen 25 "Pulse una tecla para salir"
  leave_viewer 1
done <<'CASES'
tuberia|tuberia no es un fichero de texto
carpeta|carpeta es una carpeta, no un fichero
/dev/null|/dev/null no es un fichero de texto
enorme|El fichero enorme es demasiado grande para el visor \(más de 64 MB\)
'c:\falta\nada.txt'|No se encuentra el fichero c:.falta.nada\.txt
'nombre raro ñ€'|No se encuentra el fichero nombre raro ñ\?
CASES

# Odd texts are shown: no lines, lines of nothing but line ends, binary
# bytes up to the first byte 26, and a line of a megabyte.
: >"$WORK/texts/vacio"
printf '\r%.0s' $(seq 1000) >"$WORK/texts/solo-cr"
printf '\n%.0s' $(seq 1000) >"$WORK/texts/solo-lf"
printf 'ab\0c\0\032resto\r\nno se ve\r\n' >"$WORK/texts/binario"
head -c 100000 /dev/urandom >>"$WORK/texts/binario"
{ printf 'palabra %.0s' $(seq 131072); printf 'FIN\r\nsegunda\r\n'; } >"$WORK/texts/larga"
while IFS='|' read -r name status; do
  start_viewer "$name"
  wait_for "│ $name .*$status"
  leave_viewer 0
done <<'CASES'
vacio|líneas 0-0 de 0 100%
solo-cr|líneas 1-23 de 1000   2%
solo-lf|líneas 1-23 de 1000   2%
binario|líneas 1-1 de 1 100%
larga|líneas 1-2 de 2 100%
CASES

# The megabyte line: its far end is found and shown; a text longer than any
# line, and searching on past the last match, find nothing and say so.
start_viewer larga
wait_for "líneas 1-2 de 2"
keys b
wait_for "Buscar:"
keys "fin" Enter
wait_for "col\. 1048567 "
expect_screen 2 "a palabra FIN"
keys s
wait_for "Texto no encontrado: fin"
keys s
wait_for "Texto no encontrado: fin"
expect_screen 2 "a palabra FIN"
keys b
wait_for "Buscar:"
keys "$(printf 'segunda %.0s' $(seq 5))" Enter
wait_for "Texto no encontrado: segunda segunda"
leave_viewer 0

"$BIN_DIR/lexorva-library" "$WORK/texts" >/dev/null

# Malformed VGA states from the program: the look of a VGA just switched on.
for value in "blink=2" "basura" "blink=0;dac1=99,0,0" ""; do
  start_viewer 1.9 "LEXORVA_VGA='$value'"
  wait_for "líneas 1-23 de"
  sed -n 2p <<<"$(screen_colours)" | grep -Eq '48;(5;(18|19|17)|2;0;0;15[0-9])m' ||
    fail "LEXORVA_VGA='$value' did not give the standard blue"
  leave_viewer 0
done

# Ctrl-S is a key, not XOFF: the screen goes on answering.
start_viewer 1.9
wait_for "líneas 1-23 de"
keys C-s
keys PageDown
wait_for "líneas 24-46 de"
keys C-q PageDown
wait_for "líneas 47-69 de"

# Bytes that are no UTF-8 in the prompt are their Latin-1 letters, and the
# keys typed after them are all there.
keys b
wait_for "Buscar:"
tmux_ send-keys -t e2e -H 61 ff 62 c3 63 e9 64 65 c3 b1 66
wait_for "Buscar: aÿbÃcédeñf "
keys Escape
wait_for "ESC-salir"

# A window too small, even 1 x 1, and back: the notice, then the page intact.
before=$(screen_text)
tmux_ set-option -g window-size manual >/dev/null
tmux_ resize-window -t e2e -x 60 -y 20
wait_for "80 x 25"
tmux_ resize-window -t e2e -x 1 -y 1
viewer=$(viewer_pid)
from=$(bytes_read "$viewer")
keys Down Up
wait_input_taken "$viewer" "$from" 6
tmux_ resize-window -t e2e -x 80 -y 25
wait_for "líneas 47-69 de"
settle
[ "$(screen_text)" = "$before" ] || fail "the page did not come back as it was"

# A storm of keys and sequences, in the page and in its prompt: the viewer
# stays, then leaves cleanly. (q, Q and ESC would end it early, and the
# control keys of the terminal are signals; neither is in the storm.)
RANDOM=26
names=(Up Down Left Right Home End PageUp PageDown IC DC BSpace Tab F1 F5 C-a C-b C-x C-s C-q Enter b s n /)
for ((burst = 0; burst < 10; burst++)); do
  storm=()
  for ((i = 0; i < 150; i++)); do
    if ((RANDOM % 3 == 0)); then
      storm+=("${names[RANDOM % ${#names[@]}]}")
    else
      storm+=("$(printf "\\x$(printf '%02x' $((RANDOM % 94 + 33)))" | tr 'qQ;' 'xyz')")
    fi
  done
  tmux_ send-keys -t e2e -- "${storm[@]}"
done
# The marker, from the page, a prompt or a list: ENTER ends a prompt, ENTER
# in a list goes to a page, then a search for a word the storm cannot have
# typed says it is not found. The page may be of another text, one the
# storm's R and ENTER followed a reference to.
keys Enter Enter b
keys -l zzmarcavv
marker Enter "Texto no encontrado: zzmarcavv"
screen_text | grep -q "EXIT=" && fail "the storm ended the viewer"
wait_for "^ LEXORVA 98 │ .* líneas [0-9]+-[0-9]+ de"
expect_screen 25 "Texto no encontrado: zzmarcavv"
leave_viewer 0
echo "ok: viewer bad input"
