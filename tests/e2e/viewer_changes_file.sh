#!/usr/bin/env bash
# What changed since the last download, end to end: lexorva-import
# --download brings an invented organic law from a bulletin service of the
# test's own on the loopback address; the service then has a new wording of
# its article 1; --update names the block and writes cambios.txt in the
# library, and the real viewer shows that file with the removed words on red
# and the added ones on green, the marks kept as they are. 80 x 25.
source "$(dirname "$0")/lib.sh"

source "$(dirname "$0")/download_lib.sh"
"$BIN_DIR/lexorva-library" "$WORK/texts" >/dev/null
document 20200101
start_server

start_shell
download 10.1
wait_for "EXIT=0" 30
grep -qa "zarzamora en el cuartel" "$WORK/texts/10.1" || fail "the downloaded text was not written"

document 20240301 '<version id_norma="BOE-A-2024-90009" fecha_publicacion="20240301" fecha_vigencia="20240301">
<p class="articulo">Artículo 1.</p>
<p class="parrafo">Quien guarde moras en el cuartel será castigado.</p></version>'
keys clear Enter
download --update 10.1
wait_for "EXIT=0" 30
wait_for "^Cambios de redacción:"
wait_for "^    Artículo 1$"
wait_for "^      BOE-A-2024-90009 en vigor el 01/03/2024"
[ -f "$WORK/texts/cambios.txt" ] || fail "no cambios.txt in the library"

keys clear Enter
keys "$BIN_DIR/vuv cambios.txt; echo \"EXIT=\$?\"" Enter
wait_for "^ LEXORVA 98 │ cambios.txt "
expect_screen 2 "CAMBIOS DE REDACCIÓN desde la descarga anterior"
wait_for "\[-zarzamora-\]\{\+moras\+\}"
row=$(screen_colours | grep -a "zarzamora-")
grep -Eq '48;(5;124|2;170;0;0)m\[-zarzamora' <<<"$row" || fail "the removed word is not on red: $row"
grep -Eq '48;(5;34|2;0;170;0)m\{\+moras' <<<"$row" || fail "the added word is not on green: $row"
keys q
wait_for "EXIT=0"
echo "ok: the changes since the last download in the viewer"
