#!/usr/bin/env bash
# The real lexorva-import --changes on an invented document: from the file,
# from a library row whose cached document its text's head names (the first
# day then the text's own), into a code page 850 file with -o, over the whole
# library, and the faults a user meets (a row without a document, a document
# not in the cache, a broken document).
# Usage: changes.sh BIN_DIR
set -euo pipefail
BIN=$(cd "$1" && pwd)
DATA=$(cd "$(dirname "$0")/../testdata" && pwd)
WORK=$(mktemp -d "${TMPDIR:-/tmp}/lexorva-import-changes.XXXXXX")
source "$(dirname "$0")/../../../tests/e2e/ending_lib.sh"
trap cleanup EXIT
mkdir "$WORK/path" "$WORK/biblioteca"
CACHE="$WORK/cache/lexorva/boletin"
DOCUMENT="$DATA/whole_document.xml"

fail() {
  echo "FAIL: $*" >&2
  echo "--- output:" >&2
  cat "$WORK/out" "$WORK/err" >&2 || true
  exit 1
}

# import ARGS...: the importer with a PATH, a home and a cache of its own, within 60 s.
import() {
  status=0
  (cd "$WORK" && timeout 60 env -i PATH="$WORK/path" HOME="$WORK" XDG_CACHE_HOME="$WORK/cache" LANG=C.UTF-8 \
    "$BIN/lexorva-import" "$@" >"$WORK/out" 2>"$WORK/err") || status=$?
  [ "$status" -lt 124 ] || fail "lexorva-import $* ended with status $status (a crash or a hang)"
}

expect_status() { [ "$status" = "$1" ] || fail "status $status, not $1"; }
says() { grep -qF -- "$1" "$WORK/out" || fail "the output does not say: $1"; }
says_error() { grep -qF -- "$1" "$WORK/err" || fail "the errors do not say: $1"; }

# From the file: every changed block in order, its reforms, its marked words.
import --changes --from 1979-01-30 --to 2030-01-01 "$DOCUMENT"
expect_status 0
diff -u - "$WORK/out" <<'TEXT' || fail "the comparison of the file"
CAMBIOS DE REDACCIÓN del 30/01/1979 al 01/01/2030

BOE-A-1979-90001 Ley 9/1979, de 5 de enero, inventada para probar cómo se lee el documento entero del servicio.
2 bloques cambian de redacción

Artículo 1
  BOE-A-1990-90077 en vigor el 01/01/1990: SE MODIFICA el art. 1, por Ley 1/1990, texto de la referencia.
  BOE-A-2026-90123 en vigor el 01/07/2027: SE MODIFICA el art. 1, con efectos de 1 de julio de 2027, por Ley 3/2026.

Artículo 1. Objeto.
Esta ley regula las pruebas en su [-primera redacción.-]{+tercera redacción, aún no vigente.+}

CAPÍTULO II
  sin vigor desde 01/08/1981

[-CAPÍTULO II-]
[-Del régimen que se suprimió en 1981-]
TEXT
[ ! -s "$WORK/err" ] || fail "errors on a good comparison"

# Two days with the same wording: nothing listed, the summary says so.
import --changes --from 1990-01-01 --to 2027-06-30 "$DOCUMENT"
expect_status 0
says "Ningún bloque cambia de redacción"
if grep -q "Artículo" "$WORK/out"; then fail "an unchanged block is listed"; fi

# A row: its text's head names the document in the cache, and the day it was
# taken as in force on is the first day.
import --as 1.1 --in-force-on 1980-06-30 -C biblioteca "$DOCUMENT"
expect_status 0
mkdir -p "$CACHE"
cp "$DOCUMENT" "$CACHE/BOE-A-1979-90001.xml"
import --changes --to 2000-01-01 -C biblioteca 1.1
expect_status 0
says "CAMBIOS DE REDACCIÓN del 30/06/1980 al 01/01/2000"
says "Esta ley regula las pruebas en su [-primera-]{+segunda+} redacción."
says "  sin vigor desde 01/08/1981"
if grep -q "BOE-A-2026-90123" "$WORK/out"; then fail "a reform after the second day is named"; fi

# -o: code page 850, CR LF on every line, byte 26 at the end, every mark
# closed on its own line; standard output says where and how many.
import --changes --from 1979-01-30 --to 2030-01-01 -o cambios.txt "$DOCUMENT"
expect_status 0
says "cambios.txt: 2 bloques cambian de redacción"
file="$WORK/cambios.txt"
[ -f "$file" ] || fail "-o wrote no file"
head -c 22 "$file" | cmp -s - <(printf 'CAMBIOS DE REDACCI\xe0N d') || fail "the file does not start as a comparison in code page 850"
[ "$(tail -c 1 "$file" | od -An -tx1 | tr -d ' ')" = 1a ] || fail "the file does not end with byte 26"
lines=$(head -c -1 "$file" | tr -cd '\n' | wc -c)
[ "$(head -c -1 "$file" | grep -c $'\r$')" = "$lines" ] || fail "a line does not end with CR LF"
if head -c -1 "$file" | tr -d '\r' | awk 'length($0) > 78' | grep -q .; then fail "a line is longer than 78"; fi
count() { grep -oF -- "$1" <<<"$2" | wc -l || true; }
while IFS= read -r line; do
  [ "$(count '[-' "$line")" = "$(count '-]' "$line")" ] || fail "a removal is not closed on its line: $line"
  [ "$(count '{+' "$line")" = "$(count '+}' "$line")" ] || fail "an addition is not closed on its line: $line"
done < <(head -c -1 "$file" | tr -d '\r')
iconv -f CP850 -t UTF-8 "$file" | grep -qF "regula las pruebas en su [-primera" || fail "the file lacks the marked words"

# Without a source: the library's provisions that changed, from the cache alone.
import --changes --to 2030-01-01 -C biblioteca
expect_status 0
says "1.1 BOE-A-1979-90001 Ley 9/1979"
says "2 bloques cambian de redacción desde el 30/06/1980"
says "  BOE-A-1990-90077 en vigor el 01/01/1990"
says "1 disposición de 1 cambia de redacción"
says "sin documento en la caché"

# Faults: each said on the error output, status 1, nothing on standard output.
cases=(
  "2.1|2.1: el texto no procede de un documento descargado"
)
for case in "${cases[@]}"; do
  import --changes -C biblioteca "${case%%|*}"
  expect_status 1
  says_error "${case#*|}"
done
rm "$CACHE/BOE-A-1979-90001.xml"
import --changes -C biblioteca 1.1
expect_status 1
says_error "1.1: el documento BOE-A-1979-90001 no está en la caché"
head -c 300 "$DOCUMENT" >"$WORK/cortado.xml"
import --changes cortado.xml
expect_status 1
says_error "cortado.xml: XML no válido"
import --changes --to 1970-01-01 "$DOCUMENT"
expect_status 1
says_error "su primer día, el 30/01/1979, es posterior al 01/01/1970"
import --changes no-existe.xml
expect_status 1
says_error "no-existe.xml: no se puede leer"
import --changes -o no-hay/cambios.txt "$DOCUMENT"
expect_status 1
says_error "no-hay/cambios.txt"
[ ! -e "$WORK/no-hay" ] || fail "-o made a folder"
[ ! -s "$WORK/out" ] || fail "a failed comparison wrote on standard output"
echo "ok"
