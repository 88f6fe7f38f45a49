# What the end-to-end tests of the download share: the bulletin's test
# service on the loopback address, serving $WORK/docs, and the importer's
# download typed into the pane against it. Sourced after lib.sh.
SERVER=${LEXORVA_BULLETIN_SERVER:?set LEXORVA_BULLETIN_SERVER to the test bulletin server}
mkdir -p "$WORK/docs"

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
