# What the download tests share: a work folder, a bulletin service of the
# test's own on the loopback address with invented documents, and the
# importer run with a PATH, a home and a cache of its own.
# Sourced with BIN_DIR and BULLETIN_SERVER as $1 and $2.
set -euo pipefail
BIN=$(cd "$1" && pwd)
SERVER=$2
WORK=$(mktemp -d "${TMPDIR:-/tmp}/lexorva-download.XXXXXX")
server_pid=
cleanup() {
  [ -z "$server_pid" ] || kill "$server_pid" 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT
mkdir "$WORK/docs" "$WORK/path"

source "$(dirname "${BASH_SOURCE[0]}")/output_lib.sh"

# doc ID RANGO FECHA NUMERO ACTUALIZADO TEXTO [AMBITO]: an invented document
# in the service's form, its rank with the code of the service's table.
# TITLE sets its title; LATER="AAAAMMDD TEXT" gives article 1 a second
# version in force from that day.
doc() {
  local code
  case $2 in
    "Ley Orgánica") code=1290 ;; "Ley") code=1300 ;; "Real Decreto") code=1340 ;; "Orden") code=1350 ;;
    *) code=1 ;;
  esac
  local later=
  if [ -n "${LATER:-}" ]; then
    later="<version id_norma=\"BOE-A-2000-1\" fecha_publicacion=\"${LATER%% *}\" fecha_vigencia=\"${LATER%% *}\">"
    later+="<p class=\"articulo\">Artículo 1.</p><p class=\"parrafo\">${LATER#* }</p></version>"
  fi
  cat >"$WORK/docs/$1.xml" <<XML
<?xml version="1.0" encoding="utf-8"?>
<response><status><code>200</code><text>ok</text></status><data>
<metadatos><identificador>$1</identificador><ambito codigo="${7:-1}">Estatal</ambito><rango codigo="$code">$2</rango>
<fecha_disposicion>$3</fecha_disposicion><numero_oficial>$4</numero_oficial>
<titulo>${TITLE:-$2 de prueba $1}</titulo><fecha_actualizacion>$5</fecha_actualizacion></metadatos>
<texto><bloque id="a1" tipo="precepto" titulo="Artículo 1"><version id_norma="$1" fecha_publicacion="$3" fecha_vigencia="$3">
<p class="articulo">Artículo 1.</p><p class="parrafo">$6</p></version>$later</bloque></texto></data></response>
XML
}
# start_server: the service on the folder's documents; URL is its address.
start_server() {
  : >"$WORK/docs/faults"
  "$SERVER" "$WORK/docs" "$WORK/log" "$@" >"$WORK/port" &
  server_pid=$!
  for ((i = 0; i < 100; i++)); do [ -s "$WORK/port" ] && break; sleep 0.05; done
  [ -s "$WORK/port" ] || fail "the test server did not start"
  URL="http://127.0.0.1:$(cat "$WORK/port")/api"
}

# import CACHE ARGS...: the importer with a PATH, a home and a cache of its
# own, no proxy, and no pause between requests, within 60 s.
import() {
  local cache=$1
  shift
  status=0
  timeout 60 env -i PATH="$WORK/path" HOME="$WORK" XDG_CACHE_HOME="$WORK/$cache" LANG=C.UTF-8 \
    LEXORVA_BULLETIN_URL="$URL" LEXORVA_BULLETIN_PAUSE=0 LEXORVA_BULLETIN_TIMEOUT="${TIMEOUT:-20}" \
    ${PROXY:+http_proxy="$PROXY"} "$BIN/lexorva-import" "$@" >"$WORK/out" 2>"$WORK/err" || status=$?
  [ "$status" -lt 124 ] || fail "lexorva-import $* ended with status $status (a crash or a hang)"
}
expect_status() { [ "$status" = "$1" ] || fail "status $status, expected $1"; }
expect_out() { grep -qF -- "$1" "$WORK/out" || fail "the output lacks: $1"; }
holds() { grep -qaF -- "$2" "$1" || fail "$1 does not hold: $2"; }
is_demo() { head -c 3 "$1" | cmp -s - <(printf '\xc9\xcd\xcd') || fail "$1 is no longer the demo text"; }
requests() { grep -c . "$WORK/log" || true; }
no_temporaries() {
  local left
  left=$(find "$@" -name '.*lexorva-*' | head -n 1)
  [ -z "$left" ] || fail "a temporary file was left: $left"
}

