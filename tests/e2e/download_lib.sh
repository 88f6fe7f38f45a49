# What the end-to-end tests of the download share: the bulletin's test
# service on the loopback address, serving $WORK/docs, and the importer's
# download typed into the pane against it. Sourced after lib.sh.
SERVER=${LEXORVA_BULLETIN_SERVER:?set LEXORVA_BULLETIN_SERVER to the test bulletin server}
mkdir -p "$WORK/docs"

# document UPDATED [LATER-VERSION]: the invented organic law (entry 10 of pack 1)
# as the service gives it, consolidated on UPDATED, article 1 with a later
# version when one is given.
document() {
  cat >"$WORK/docs/BOE-A-1985-90001.xml" <<XML
<?xml version="1.0" encoding="utf-8"?>
<response><status><code>200</code></status><data>
<metadatos><identificador>BOE-A-1985-90001</identificador><ambito codigo="1">Estatal</ambito><rango codigo="1290">Ley Orgánica</rango>
<fecha_disposicion>19851209</fecha_disposicion><numero_oficial>13/1985</numero_oficial>
<titulo>Ley Orgánica 13/1985, de 9 de diciembre, traída del servicio de prueba.</titulo>
<fecha_actualizacion>$1</fecha_actualizacion></metadatos>
<texto><bloque id="a1" tipo="precepto" titulo="Artículo 1"><version id_norma="BOE-A-1985-90001" fecha_publicacion="19851210" fecha_vigencia="19860601">
<p class="articulo">Artículo 1.</p>
<p class="parrafo">Quien guarde zarzamora en el cuartel será castigado.</p>
</version>${2:-}</bloque></texto></data></response>
XML
}

# start_server: the service, stopped when the test ends.
start_server() {
  "$SERVER" "$WORK/docs" "$WORK/server.log" >"$WORK/port" &
  server_pid=$!
  trap 'kill "$server_pid" 2>/dev/null || true; cleanup' EXIT
  wait_until 5 "the test server did not start" test -s "$WORK/port"
}

# download ARGS...: lexorva-import --download ARGS in the pane, with a cache of
# the test's own, then its status as "EXIT=N".
download() {
  keys "XDG_CACHE_HOME='$WORK/cache' LEXORVA_BULLETIN_URL='http://127.0.0.1:$(cat "$WORK/port")/api'" \
    " LEXORVA_BULLETIN_PAUSE=0 $BIN_DIR/lexorva-import --download $*; echo \"EXIT=\$?\"" Enter
}
