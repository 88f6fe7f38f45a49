#!/usr/bin/env bash
# From demo to the real law in one command, as a user at a terminal does it:
# lexorva-import --download on the demo library, against a bulletin service
# of the test's own on the loopback address that knows one invented organic
# law (entry 10 of pack 1 and 88 of pack 2). Ctrl-C in the middle of its
# download leaves the library and the cache whole; a run to the end shows its
# summary; the program then opens the downloaded text in the real viewer,
# and the search in all the pack's texts finds the provision by a word of it.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/list_lib.sh"

source "$(dirname "$0")/download_lib.sh"
rm -f "$WORK/stubs/vuv"  # the viewer is found in the program's own directory
"$BIN_DIR/lexorva-library" "$WORK/texts" >/dev/null
document 20200101
start_server

start_shell
# Ctrl-C while the document comes slowly: the run ends at once with nothing
# half written, the demo text still in place.
printf '<!-- %*s -->\n' 60000 '' >>"$WORK/docs/BOE-A-1985-90001.xml"
echo "BOE-A-1985-90001 slow 1" >"$WORK/docs/faults"
download 10.1
wait_until 10 "the download did not start" grep -q "/id/BOE-A-1985-90001$" "$WORK/server.log"
keys C-c
wait_for "EXIT=130" 2
[ -n "$(find "$WORK/cache" "$WORK/texts" -name '.*lexorva-*')" ] && fail "Ctrl-C left a half-written file"
[ -e "$WORK/cache/lexorva/boletin/BOE-A-1985-90001.xml" ] && fail "Ctrl-C left the half document in the cache"
grep -qa "TEXTO DE DEMOSTRACI" "$WORK/texts/10.1" || fail "Ctrl-C changed the demo text"
: >"$WORK/docs/faults"

keys clear Enter
download
wait_for "^2 textos escritos, 0 ya estaban, 622 no encontrados, 0 fallidos" 60
wait_for "EXIT=1"  # the rows the service does not have
grep -q "Descargando" <(tmux_ capture-pane -p -t e2e -S -200) && fail "the progress line was left on the screen"
grep -qa "zarzamora" "$WORK/texts/10.1" "$WORK/texts/88.2" || fail "the downloaded text was not written"

tmux_ kill-session -t e2e
open_penal_military_code
expect_screen 2 "Ley Orgánica 13/1985, de 9 de diciembre, traída del servicio de prueba."
screen_text | grep -q "TEXTO DE DEMOSTRACIÓN" && fail "the demo notice is still shown"
keys q
wait_for "LEXORVA 98  PACK - 1 -"

search_texts "zarzamora"
wait_for "RESULTADO DE BUSQUEDA" 60
expect_cells 14 25 "Disposiciones encontradas:  1 "
keys Enter
wait_for "INFORME RESULTADO ULTIMA CONSULTA EFECTUADA"
wait_for "Código Penal Militar"
keys q
wait_for "LEXORVA 98  PACK - 1 -"
leave_program_from_list
expect_terminal_restored
echo "ok: download"
