#!/usr/bin/env bash
# The bad-input table: the real program, with its real viewer, once for each
# row of bad input (missing, unreadable, huge or binary texts, odd homes, a
# full disk, small windows, terminal types, locales, signals). Each row has
# its outcome; after each the program has left with the status the row
# expects, nothing of it is left running, no file is left behind but those
# the README names (~/resulta.log, its lock ~/resulta.lck and the failure log
# in the state folder), and the terminal is as it was. Each row that fails
# leaves its cause in the failure log. The rows only root can set up run
# apart: "bad_input.sh as-root" (e2e.bad_input_as_root).
# The closed terminal and the keys that must not be ESC have tests of their
# own (terminal_closed.sh, keys_never_escape.sh, signals.sh, resize.sh).
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/list_lib.sh"

# A row that fails leaves no file system of its own mounted.
before_removal() { umount "$WORK/home" "$WORK/full" 2>/dev/null || true; }
rm -f "$WORK/stubs/vuv"  # the real viewer, from the program's own directory
LIBRARY="$WORK/library"
"$BIN_DIR/lexorva-library" "$LIBRARY" >/dev/null
rows=0
row=""
row_size=(-x 80 -y 25)
as_user=""  # a command that runs the program as another user

# start_row NAME [VARIABLE=VALUE...]: the program alone in a pane of its own,
# in $WORK/texts (filled by the row before), with the usual environment and
# the row's changes to it (VARIABLE= with nothing unsets it).
start_row() {
  row=$1
  shift
  end_tmux
  SOCKET="lexorva-e2e-$$-$((++rows))"
  rm -f "$WORK/tty-before" "$WORK/tty-after"
  rm -rf "$WORK/home/.local/state" "$WORK/state"
  : >"$E2E_LOG"
  cat >"$WORK/run.sh" <<RUN
for variable in \$(env | sed -n 's/^\([A-Z_]*\)=\$/\1/p'); do unset "\$variable"; done
cd '$WORK/texts'
stty -g > '$WORK/tty-before'
$as_user '$BIN_DIR/lexorva'
echo "EXIT=\$?"
stty -g > '$WORK/tty-after'
exec sleep 600
RUN
  touch "$WORK/row-start"
  start_pane "${row_size[@]}" -- "$@" "bash '$WORK/run.sh'"
}

# end_row STATUS: the program has left with STATUS and left nothing behind.
end_row() {
  local status=$1 left
  wait_for "EXIT=$status" 60
  expect_terminal_restored
  [ -z "$(program_pid)$(viewer_pid)" ] || fail "$row: a process of the program is still running"
  left=$(find "$WORK/home" "$WORK/texts" -newer "$WORK/row-start" -type f ! -name resulta.log ! -name resulta.lck \
    ! -path "$WORK/home/.local/state/lexorva/lexorva.log" 2>/dev/null || true)
  [ -z "$left" ] || fail "$row: files left behind: $left"
  echo "ok: $row"
}

# expect_logged REGEX [LOG]: the failure log (the home's, unless another is
# named) has a line that ends with REGEX after its local time.
expect_logged() {
  local log=${2:-$WORK/home/.local/state/lexorva/lexorva.log}
  grep -Eq "^[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2} $1\$" "$log" 2>/dev/null ||
    fail "$row: the log does not say /$1/: $(cat "$log" 2>/dev/null || echo 'no log')"
}

fresh_texts() {  # fresh_texts [FROM]: the texts directory empty, or a copy of FROM
  chmod -R u+rwx "$WORK/texts" "$WORK/home" 2>/dev/null || true
  rm -rf "$WORK/texts" "$WORK/home"
  mkdir -p "$WORK/texts" "$WORK/home"
  if [ -n "${1:-}" ]; then cp -r "$1"/. "$WORK/texts/"; fi
}

main_screen() { wait_for "CONSULTOR DE LEGISLACION"; settle; }
open_pack() { main_screen; keys Enter; wait_for "Pág.: 1 / "; settle; }
leave_list() { leave_program_from_list; }
# open_row N: the viewer on row N of pack 1's list.
open_row() {
  local i
  for ((i = 0; i < $1; i++)); do keys Down; done
  settle
  keys Enter
}
back_to_list() { keys q; wait_for "Pág.: 1 / "; settle; }
# leave_from_anywhere: ESC from wherever the row ended until the program leaves.
leave_from_anywhere() {
  local i
  for ((i = 0; i < 10; i++)); do
    settle
    screen_text | grep -q "EXIT=" && return 0
    keys Escape
  done
}

# row_viewer_message NAME ROW MESSAGE: the note box or the viewer says why,
# a key brings the list back.
row_viewer_message() {
  start_row "$1"
  open_pack
  open_row "$2"
  wait_for "$3"
  back_to_list
  leave_list
  end_row 0
}

# Printing a text of 50 MB to a file printer lasts a few seconds.
print_row_1() {
  open_pack
  keys Down i
  wait_for "IMPRESION: aviso"
  settle
  keys Enter
}

big_text() {  # big_text FILE: 50 MB of ordinary prose
  yes "Artículo primero. Texto de la disposición, una línea como tantas otras." | head -c 50M >"$1" || true
}

# The rows only root can set up (a user nobody, a file system mounted for the
# row) are a test of their own, "bad_input.sh as-root", which says it skipped
# (77) where they cannot run; every other row runs as any user.
if [ "${1:-}" = as-root ]; then
  if [ "$(id -u)" != 0 ]; then
    echo "skipped: the rows that need root (HOME unset for the user nobody, a full disk)"
    exit 77
  fi
  skipped=""
  # HOME unset: the home folder is the password database's. As root the
  # program runs as nobody (whose home cannot be written: the search gives up)
  # and as a user the database does not know (the program does not start).
  fresh_texts "$LIBRARY"
  if [ "$(id -u)" = 0 ] && nobody_home=$(getent passwd 65534 | cut -d: -f6) && [ ! -w "$nobody_home" ]; then
    chmod o+rx "$WORK" "$WORK/texts" "$WORK/stubs"
    chmod o+rw "$E2E_LOG"
    as_user="setpriv --reuid=65534 --regid=65534 --clear-groups"
    start_row "HOME unset: the password database's home, never the texts folder" HOME=
    open_pack
    search_texts militar
    main_screen
    keys Escape
    end_row 0
    [ -e "$WORK/texts/resulta.log" ] && fail "HOME unset: the report was written among the texts"
    [ -e "$WORK/texts/lista98.tmp" ] && fail "HOME unset: the list file was written among the texts"
    as_user="setpriv --reuid=54321 --regid=54321 --clear-groups"
    start_row "HOME unset and no home in the password database: one line says why" HOME=
    wait_for "lexorva: HOME no está definida"
    end_row 1
    as_user=""
  else
    skipped+="HOME unset (a user nobody whose home cannot be written); "
  fi

  fresh_texts "$LIBRARY"
  if mount -t tmpfs -o size=16k tmpfs "$WORK/home" 2>/dev/null; then
    head -c 12k /dev/zero >"$WORK/home/filler" 2>/dev/null || true
    start_row "the report on a full disk: finished, or marked, or gone" XDG_STATE_HOME=$WORK/state
    open_pack
    search_texts militar
    wait_for "CONSULTOR DE LEGISLACION|RESULTADO DE BUSQUEDA" 60
    leave_from_anywhere
    end_row 0
    if [ -e "$WORK/home/resulta.log" ]; then
      tail -c 200 "$WORK/home/resulta.log" | grep -Eq "TOTAL DISPOSICIONES|BUSQUEDA INTERRUMPIDA POR UN ERROR" ||
        fail "$row: the report stops without its last line"
    fi
    if ! tail -c 200 "$WORK/home/resulta.log" 2>/dev/null | grep -q "TOTAL DISPOSICIONES"; then
      expect_logged ".*no queda espacio en el disco" "$WORK/state/lexorva/lexorva.log"
    fi
    umount "$WORK/home"
  else
    skipped+="the report on a full disk (no tmpfs can be mounted here); "
  fi

  fresh_texts "$LIBRARY"
  big_text "$WORK/texts/1.1"
  mkdir -p "$WORK/full"
  if mount -t tmpfs -o size=64k tmpfs "$WORK/full" 2>/dev/null; then
    start_row "printing onto a full disk: the printer-error dialog" LEXORVA_PRINTER=file:$WORK/full/printer.out
    print_row_1
    wait_for "IMPRESION: error" 30
    keys Escape
    main_screen
    keys Escape
    end_row 0
    expect_logged "la impresora da un error de entrada/salida: file:$WORK/full/printer.out: no queda espacio en el disco"
    umount "$WORK/full"
  else
    skipped+="printing onto a full disk (no tmpfs can be mounted here); "
  fi
  if [ -n "$skipped" ]; then
    echo "skipped: ${skipped%; }"
    exit 77
  fi
  echo "ok: bad input as root"
  exit 0
fi

fresh_texts
row_viewer_message "no shared text 0" 0 "No se encuentra el fichero 0"
row_viewer_message "no text 1.1" 1 "Falta el fichero:"

fresh_texts "$LIBRARY"
rm "$WORK/texts/0"
start_row "the search without the shared text 0: the pack's own texts are searched"
open_pack
search_texts militar
wait_for "RESULTADO DE BUSQUEDA" 60
expect_screen 13 "Disposiciones consultadas:  75 "
settle
keys x
wait_for "Pág.: 1 / "
settle
leave_list
end_row 0

fresh_texts "$LIBRARY"
mkdir "$WORK/texts/1.1.dir" && rm "$WORK/texts/1.1" && mv "$WORK/texts/1.1.dir" "$WORK/texts/1.1"
row_viewer_message "a directory named like a text" 1 "Falta el fichero:|1.1 es una carpeta"

# Root reads every file: as root the program runs as nobody for this row.
fresh_texts "$LIBRARY"
chmod 000 "$WORK/texts/1.1"
as_user=""
if [ "$(id -u)" = 0 ]; then
  as_user="setpriv --reuid=65534 --regid=65534 --clear-groups"
  chmod o+rx "$WORK" "$WORK/texts" "$WORK/stubs" "$WORK/tools"
  chmod o+rwx "$WORK/home"
  chmod o+rw "$E2E_LOG"
fi
row_viewer_message "an unreadable text" 1 "No tiene permiso para leer el fichero 1.1"
as_user=""

fresh_texts "$LIBRARY"
big_text "$WORK/texts/1.1"
# Not 26 (the end-of-text mark) first: the viewer would rightly show no line.
{ printf x; head -c 199999 /dev/urandom; } >"$WORK/texts/2.1"
head -c 10M /dev/zero | tr '\0' 'x' >"$WORK/texts/3.1"
start_row "a 50 MB text, a binary text, a text of one 10 MB line"
open_pack
open_row 1
wait_for "líneas 1-23 de"
keys End
wait_for "100%"
back_to_list
open_row 1
wait_for "│ 30/06/80  Referente .*líneas 1-"
keys PageDown
back_to_list
open_row 1
wait_for "│ 09/11/83  RROO del.*  2945/83 +líneas 1-1 de"  # the subject cut, never the number
keys Right Right End
back_to_list
leave_list
end_row 0

touch "$WORK/not-a-directory"
# The home not writable: the log goes to a state folder of its own.
for setup in "home not writable:HOME=$WORK/not-a-directory XDG_STATE_HOME=$WORK/state" "resulta.log a directory:" \
  "lista98.tmp a directory:" "resulta.lck a directory:" "resulta.lck a FIFO:" "resulta.lck a link:"; do
  name=${setup%%:*}
  fresh_texts "$LIBRARY"
  case $name in
    resulta.log*) mkdir "$WORK/home/resulta.log" ;;
    lista98.tmp*)
      mkdir "$WORK/home/lista98.tmp"
      printf 'the last report\r\n' >"$WORK/home/resulta.log"
      ;;
    "resulta.lck a directory") mkdir "$WORK/home/resulta.lck" ;;
    "resulta.lck a FIFO") mkfifo "$WORK/home/resulta.lck" ;;
    "resulta.lck a link") ln -s "$WORK/texts/0" "$WORK/home/resulta.lck" ;;
  esac
  # shellcheck disable=SC2086
  start_row "$name: the search gives up on the main screen" ${setup#*:}
  open_pack
  search_texts militar
  main_screen
  keys Escape
  end_row 0
  case $name in
    home*) expect_logged "no se puede tomar el cerrojo del informe: $WORK/not-a-directory/resulta.lck: la ruta no es una carpeta" \
      "$WORK/state/lexorva/lexorva.log" ;;
    resulta.log*) expect_logged "no se puede crear el informe: $WORK/home/resulta.log: es una carpeta" ;;
    lista98.tmp*)
      expect_logged "no se puede crear la lista de textos: $WORK/home/lista98.tmp: es una carpeta"
      [ "$(cat "$WORK/home/resulta.log")" = $'the last report\r' ] ||
        fail "$row: a listing that failed replaced the last report: $(head -c 300 "$WORK/home/resulta.log")"
      ;;
    resulta.lck*)
      expect_logged "el cerrojo del informe no es un fichero ordinario; bórrelo para poder buscar: $WORK/home/resulta.lck: .*"
      [ -e "$WORK/home/resulta.lck" ] || [ -L "$WORK/home/resulta.lck" ] || fail "$row: the lock was removed"
      ;;
  esac
done

fresh_texts "$LIBRARY"
row_size=(-x 79 -y 24)
start_row "79 x 24 at the start (keys dropped), then a resize while a dialog is open"
row_size=(-x 80 -y 25)
wait_for "Amplíe la ventana"
program=$(program_pid)
from=$(bytes_read "$program")
keys Enter Escape
wait_input_taken "$program" "$from" 2
tmux_ set-option -g window-size manual >/dev/null
notice_marker 78 22
tmux_ resize-window -t e2e -x 80 -y 25
open_pack
keys c
wait_for "Seleccione ámbito"
tmux_ resize-window -t e2e -x 60 -y 20
wait_for "Amplíe la ventana"
tmux_ resize-window -t e2e -x 80 -y 25
wait_for "Seleccione ámbito"
keys Escape
wait_for "Pág.: 1 / "
settle
leave_list
end_row 0

for type in vt100 linux xterm xterm-256color screen-256color tmux-256color; do
  start_row "TERM=$type" TERM=$type
  main_screen
  keys Escape
  end_row 0
done
for type in dumb lexorva-unknown-terminal; do
  start_row "TERM=$type: one line says why" TERM=$type
  wait_for "lexorva: el tipo de terminal \"$type\""
  end_row 1
done

start_row "LANG=C: lines, blocks and shades, letters in ASCII" LANG=C
main_screen
# (a plain capture shows the alternate character set by its letters, lqqk;
# a terminal shows the lines)
screen_text | grep -q "lqqqq" || fail "LANG=C: the boxes have no lines"
screen_text | grep -q "#" && fail "LANG=C: blocks or shades drawn as #"
expect_screen 8 "pack de legislacion 2"
keys Escape
end_row 0

# signal_rows AT PLACE HARMLESS SIGNAL...: a row for each SIGNAL sent to the
# program at PLACE ("on the main screen"), which reach_AT leads to once the
# row has started (before_AT SIGNAL readies the texts first). SIGUSR1 ends
# the program with the status of signal 10 and the log says so; HARMLESS
# changes nothing there, and go_on_AT carries on to the program's end; every
# other signal ends it with 128 + its number, the log naming it, and ended_AT
# checks what that leaves. after_AT checks what every row there leaves.
signal_rows() {
  local at=$1 place=$2 harmless=$3 signal
  shift 3
  for signal in "$@"; do
    "before_$at" "$signal"
    start_row "SIG$signal $place"
    "reach_$at"
    signal_program "$signal"
    if [ "$signal" = "$harmless" ]; then
      "go_on_$at"
      end_row 0
    elif [ "$signal" = USR1 ]; then
      end_row $((128 + 10))
      expect_logged "el programa termina por la señal 10"
    else
      end_row $((128 + $(kill -l "$signal")))
      expect_logged "el programa termina por la señal $(kill -l "$signal") \(.*\)"
      "ended_$at"
    fi
    "after_$at"
  done
}
left_with_deve_n() { grep -q '^deve 6e$' "$E2E_LOG" || fail "$row left without deve n"; }

before_main() { :; }
reach_main() { main_screen; }
go_on_main() { marker Down "PACK LEGISLATIVO - 2 -"; keys Escape; }
ended_main() { left_with_deve_n; }
after_main() { :; }
signal_rows main "on the main screen" PIPE TERM HUP INT USR1 PIPE

# Printing a text of 50 MB to a file printer lasts a few seconds: signals
# while it prints.
fresh_texts "$LIBRARY"
big_text "$WORK/texts/1.1"
before_printing() { rm -f "$WORK/printer.out"; }
reach_printing() {
  print_row_1
  wait_until 30 "$row: nothing was printed" test -s "$WORK/printer.out"
}
go_on_printing() {  # nothing to it: ESC after a line cancels the printing (the list shows under its box)
  keys Escape
  wait_for_gone "IMPRESION" 60
  settle
  leave_list
}
ended_printing() { left_with_deve_n; }
after_printing() { [ -s "$WORK/printer.out" ] || fail "$row: nothing was printed before it"; }
signal_rows printing "during printing" PIPE TERM HUP INT USR1 PIPE

# Signals while the viewer runs and during a long search (a sparse 2 GB text
# holds the search for a while). The viewer shows the library's own text:
# the 50 MB one of the printing rows, converted from UTF-8 as it opens, has
# its row of its own, and would hold these rows up on a slow build.
fresh_texts "$LIBRARY"
before_viewer() { :; }
reach_viewer() {
  open_pack
  open_row 1
  wait_for "líneas 1-23 de"
}
go_on_viewer() {  # while the viewer runs the program waits, as system(3) would
  back_to_list
  leave_list
}
ended_viewer() { :; }
after_viewer() { :; }
signal_rows viewer "while the viewer runs" INT TERM HUP INT USR1

# 2 GB are read in about a second, less than a loaded machine may take to
# send the signal: the signals that end the program meet a text of 100 GB,
# which they cut short. SIGPIPE changes nothing, so ESC ends the search, at
# the end of the text it is reading: that one meets 2 GB.
fresh_texts "$LIBRARY"
before_search() {
  rm "$WORK/texts/40.1"
  if [ "$1" = PIPE ]; then truncate -s 2G "$WORK/texts/40.1"; else truncate -s 100G "$WORK/texts/40.1"; fi
}
reach_search() {
  open_pack
  search_texts militar
  wait_for "Buscando (textos|disposiciones)"
  settle
}
go_on_search() {  # ESC, seen at the end of the text being read, ends the search (the list shows under its box)
  keys Escape
  wait_for_gone "Buscando" 180
  settle
  leave_list
}
ended_search() {
  left_with_deve_n
  grep -q "BUSQUEDA CANCELADA SIN CONCLUIR" "$WORK/home/resulta.log" ||
    fail "$row: the report does not say the search stopped: $(tail -c 300 "$WORK/home/resulta.log")"
}
after_search() { :; }
signal_rows search "during a search" PIPE TERM HUP INT USR1 PIPE
echo "ok: bad input"
