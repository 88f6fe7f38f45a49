#!/usr/bin/env bash
# The files of the home folder: the report and the list file are always new
# ordinary files (a FIFO or a symbolic link standing there is replaced, never
# opened or followed), and two programs with one home folder search one at a
# time: the second search, while the first runs, gives up at once on the main
# screen with its cause in the log, and neither report is mixed.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/list_lib.sh"

LOG="$WORK/home/.local/state/lexorva/lexorva.log"
"$BIN_DIR/lexorva-library" "$WORK/texts" >/dev/null
mkdir -p "$WORK/outside"

# The pane of another session than e2e: what it shows, and waits on it.
screen_of() { tmux_ capture-pane -p -t "$1"; }
wait_on() {  # wait_on SESSION REGEX [seconds]
  local i
  for ((i = 0; i < ${3:-10} * 20; i++)); do
    screen_of "$1" | grep -Eq -- "$2" && return 0
    sleep 0.05
  done
  fail "$1 never showed /$2/: $(screen_of "$1")"
}
settle_on() {  # settle_on SESSION: until two captures 100 ms apart are equal
  local before after i
  before=$(tmux_ capture-pane -p -e -t "$1")
  for ((i = 0; i < 50; i++)); do
    sleep 0.1
    after=$(tmux_ capture-pane -p -e -t "$1")
    [ "$after" = "$before" ] && return 0
    before=$after
  done
}

start_program_alone
settle
keys Enter
wait_for "Pág.: 1 / 6"

# A FIFO where the report goes and a dangling link where the list file goes,
# then the other way round: the search neither blocks nor writes elsewhere.
mkfifo "$WORK/home/resulta.log"
ln -s "$WORK/outside/planted-list" "$WORK/home/lista98.tmp"
search_texts "militar"
wait_for "RESULTADO DE BUSQUEDA" 60
[ -f "$WORK/home/resulta.log" ] && [ ! -L "$WORK/home/resulta.log" ] || fail "the report is not an ordinary file"
grep -q "TOTAL DISPOSICIONES" "$WORK/home/resulta.log" || fail "the report in the FIFO's place is not whole"
[ -e "$WORK/home/lista98.tmp" ] || [ -L "$WORK/home/lista98.tmp" ] && fail "the list file was left behind"
keys x
wait_for "Pág.: 1 / 6"
rm "$WORK/home/resulta.log"
ln -s "$WORK/outside/planted-report" "$WORK/home/resulta.log"
mkfifo "$WORK/home/lista98.tmp"
search_texts "militar"
wait_for "RESULTADO DE BUSQUEDA" 60
[ -f "$WORK/home/resulta.log" ] && [ ! -L "$WORK/home/resulta.log" ] || fail "the report in the link's place is not an ordinary file"
[ -e "$WORK/home/lista98.tmp" ] && fail "the FIFO in the list file's place was left"
[ -z "$(ls -A "$WORK/outside")" ] || fail "a file was made outside the home folder: $(ls -A "$WORK/outside")"
keys x
wait_for "Pág.: 1 / 6"

# A second program with the same home folder, its search ready to start. A
# sparse text of 50 GB holds the first search long enough.
rm "$WORK/texts/75.1"
truncate -s 50G "$WORK/texts/75.1"
cat >"$WORK/run-b.sh" <<RUN
cd '$WORK/texts'
'$BIN_DIR/lexorva'
echo "EXIT=\$?"
exec sleep 600
RUN
tmux_ new-session -d -x 80 -y 25 -s second "'$WORK/tools/env' -i $(pane_environment) bash '$WORK/run-b.sh'"
wait_on second "CONSULTOR DE LEGISLACION"
settle_on second
tmux_ send-keys -t second Enter
wait_on second "Pág.: 1 / 6"
tmux_ send-keys -t second c
wait_on second "Seleccione ámbito"
tmux_ send-keys -t second Down Enter
wait_on second "Entre palabras que desea encontrar"
tmux_ send-keys -t second -l "penal"
tmux_ send-keys -t second Enter Enter

search_texts "militar"
wait_for "Buscando disposiciones con esta cadena"
# The first program reads the long text now; the second one's search starts.
tmux_ send-keys -t second Enter
wait_on second "PACK DE LEGISLACION 1" 10
screen_text | grep -q "Buscando disposiciones" || fail "the first search ended before the second began: make 75.1 longer"
grep -q "otra búsqueda está escribiendo el informe: $WORK/home/resulta.lck: no está disponible ahora\$" "$LOG" ||
  fail "the log does not say why the second search gave up: $(cat "$LOG" 2>/dev/null)"
# The long text has done its part: cut short, it ends the first search at
# once, however slowly this build reads.
truncate -s 1M "$WORK/texts/75.1"
wait_for "RESULTADO DE BUSQUEDA" 120
[ "$(grep -c "INFORME RESULTADO ULTIMA CONSULTA EFECTUADA" "$WORK/home/resulta.log")" = 1 ] || fail "the report has two headers"
grep -aq "cadena: MILITAR" "$WORK/home/resulta.log" || fail "the first search's report is not its own"
grep -aq "cadena: PENAL" "$WORK/home/resulta.log" && fail "the second search wrote into the first one's report"
grep -q "TOTAL DISPOSICIONES" "$WORK/home/resulta.log" || fail "the first search's report is not whole"
keys x
wait_for "Pág.: 1 / 6"

settle_on second
tmux_ send-keys -t second Escape
wait_on second "EXIT=0"
leave_program_from_list
expect_terminal_restored
echo "ok: files of the home folder"
