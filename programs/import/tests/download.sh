#!/usr/bin/env bash
# lexorva-import --download against a bulletin service of the test's own on
# the loopback address (never the real one), with invented documents: a demo
# library becomes real for the rows the service knows, and the rows it does
# not know or gives two candidates for are listed (--id ... --as settles
# one); a second run asks nothing; --update fetches only what changed and
# keeps a text written by hand; 429, 503 and a cut connection are asked
# again, a 500 is not; a service that
# never answers ends by the time-out; SIGTERM in the middle of a download
# leaves the cache and the library whole; no service at all gives one line
# and status 1.
# Usage: download.sh BIN_DIR BULLETIN_SERVER
source "$(dirname "$0")/download_lib.sh"

doc BOE-A-1985-90010 "Ley Orgánica" 19851209 13/1985 20200101 "Texto inventado de la ley orgánica, con zarzamora."
doc BOE-A-1978-90001 "Ley" 19781228 85/1978 20200101 "Texto inventado de la ley de 1978."
doc BOE-A-1983-90002 "Real Decreto" 19831109 2945/1983 20200101 "Texto inventado del real decreto."
# Same number, another rank and day: an answer the query did not mean.
doc BOE-A-1990-90005 "Orden" 19900101 2945/1983 20200101 "Texto de una orden que no es."
# Two laws of one day without a number: rows 11.4 and 98.4 cannot tell them apart.
doc BOE-A-1957-90003 "Ley" 19570608 "" 20200101 "Texto inventado del Registro Civil."
doc BOE-A-1957-90004 "Ley" 19570608 "" 20200101 "Texto inventado de los montes."
start_server

"$BIN/lexorva-library" "$WORK/lib" >/dev/null
cp -r "$WORK/lib" "$WORK/demo"

# The whole demo library: the rows the service knows become real.
import cache --download -C "$WORK/lib"
expect_status 1
for text in 10.1 88.2; do holds "$WORK/lib/$text" "zarzamora"; done
holds "$WORK/lib/1.1" "ley de 1978"
holds "$WORK/lib/3.1" "del real decreto"
is_demo "$WORK/lib/4.1"
expect_out "4 textos escritos, 0 ya estaban, "
expect_out "  11.4 08/06/57 LEY --/57 «Ley del Registro Civil»: 2 candidatos"
expect_out "    BOE-A-1957-90003 08/06/1957 Ley «Ley de prueba BOE-A-1957-90003»"
expect_out "      lexorva-import --id BOE-A-1957-90004 --as 11.4 -C $WORK/lib"
grep -q "no acepta la consulta" "$WORK/out" && fail "the service refused a query"
expect_out "  4.1 22/02/84 REAL DECRETO 494/84 «RROO del Ejército del Aire»: el servicio no la tiene"
grep -q "^Fallidos" "$WORK/out" && fail "a row failed"
holds "$WORK/out" "10.1: BOE-A-1985-90010 Ley Orgánica 13/1985 → 10.1, 88.2"  # a pipe: one line a provision
[ -f "$WORK/cache/lexorva/boletin/BOE-A-1985-90010.xml" ] || fail "the document is not in the cache"
no_temporaries "$WORK/lib" "$WORK/cache"

# --id settles a row with two candidates.
import cache --id BOE-A-1957-90003 --as 11.4 -C "$WORK/lib"
expect_status 0
holds "$WORK/lib/11.4" "Registro Civil"
is_demo "$WORK/lib/98.4"

# A second run, on another demo library, asks nothing: identifiers and
# documents come from the cache.
: >"$WORK/log"
cp -r "$WORK/demo" "$WORK/lib2"
import cache --download -C "$WORK/lib2" 10.1 1.1 3.1
expect_status 0
[ "$(requests)" = 0 ] || fail "a second run asked the service: $(cat "$WORK/log")"
holds "$WORK/lib2/3.1" "del real decreto"
expect_out "3 textos escritos, 0 ya estaban, 0 no encontrados, 0 fallidos"

# --update: only the changed document is fetched again; the imported text is
# replaced, one written by hand is kept.
# The provision --id chose is updated as a found one.
doc BOE-A-1985-90010 "Ley Orgánica" 19851209 13/1985 20240301 "Texto reformado de la ley orgánica."
doc BOE-A-1957-90003 "Ley" 19570608 "" 20240301 "Texto reformado del Registro Civil."
printf 'Mi propio texto.\r\n' >"$WORK/lib/88.2"
: >"$WORK/log"
import cache --download --update -C "$WORK/lib" 1.1 10.1 88.2 11.4
expect_status 0
[ "$(grep -c '/id/' "$WORK/log")" = 2 ] && grep -q '/id/BOE-A-1985-90010$' "$WORK/log" &&
  grep -q '/id/BOE-A-1957-90003$' "$WORK/log" || fail "--update fetched: $(cat "$WORK/log")"
holds "$WORK/lib/10.1" "Texto reformado"
holds "$WORK/lib/11.4" "Texto reformado del Registro Civil"
holds "$WORK/lib/1.1" "ley de 1978"
[ "$(cat "$WORK/lib/88.2")" = $'Mi propio texto.\r' ] || fail "--update replaced a text written by hand"
expect_out "2 textos escritos, 2 ya estaban, 0 no encontrados, 0 fallidos"

# 429, then the document: asked again after Retry-After. Five 503s: named on
# the row after three retries, and the run goes on.
echo "BOE-A-1983-90002 429 1" >"$WORK/docs/faults"
echo "BOE-A-1978-90001 503 5" >>"$WORK/docs/faults"
: >"$WORK/log"
cp -r "$WORK/demo" "$WORK/lib3"
import cache3 --download -C "$WORK/lib3" 1.1 3.1
expect_status 1
holds "$WORK/lib3/3.1" "del real decreto"
[ "$(grep -c '/id/BOE-A-1983-90002$' "$WORK/log")" = 2 ] || fail "the 429 was not asked again once: $(cat "$WORK/log")"
expect_out "  1.1 28/12/78 LEY 85/78 «RROO de las FAS (tres ejércitos)»: el servicio contestó 503 (4 veces)"
is_demo "$WORK/lib3/1.1"

# A 500 without the service's words may not pass: it is not asked again.
echo "BOE-A-1978-90001 500 5" >"$WORK/docs/faults"
: >"$WORK/log"
import cache3 --download -C "$WORK/lib3" 1.1
expect_status 1
expect_out "  1.1 28/12/78 LEY 85/78 «RROO de las FAS (tres ejércitos)»: el servicio contestó 500"
[ "$(grep -c '/id/BOE-A-1978-90001$' "$WORK/log")" = 1 ] || fail "the 500 was asked again: $(cat "$WORK/log")"

# A connection cut short is asked again; cut every time, it is named and not kept.
echo "BOE-A-1978-90001 cut 1" >"$WORK/docs/faults"
import cache3 --download -C "$WORK/lib3" 1.1
expect_status 0
holds "$WORK/lib3/1.1" "ley de 1978"
rm "$WORK/cache3/lexorva/boletin/BOE-A-1978-90001.xml"
cp "$WORK/demo/1.1" "$WORK/lib3/1.1"
echo "BOE-A-1978-90001 cut 4" >"$WORK/docs/faults"
import cache3 --download -C "$WORK/lib3" 1.1
expect_status 1
expect_out "1.1 28/12/78 LEY 85/78 «RROO de las FAS (tres ejércitos)»: la descarga falló"
[ -e "$WORK/cache3/lexorva/boletin/BOE-A-1978-90001.xml" ] && fail "a cut document was kept"
no_temporaries "$WORK/lib3" "$WORK/cache3"

# A service that never answers: the time-out ends the run, nothing written.
echo "query silent 1" >"$WORK/docs/faults"
started=$SECONDS
TIMEOUT=2 import cache4 --download -C "$WORK/lib3" 4.1
expect_status 1
(( SECONDS - started <= 10 )) || fail "the time-out took $((SECONDS - started)) s"
grep -q "no contesta a tiempo" "$WORK/err" || fail "no time-out message: $(cat "$WORK/err")"
[ "$(wc -l <"$WORK/err")" = 1 ] || fail "more than one line for the time-out"

# SIGTERM while a document comes slowly: the importer ends within a second
# and leaves no half-written file in the cache or the library.
printf '<!-- %*s -->' 60000 '' >>"$WORK/docs/BOE-A-1985-90010.xml"
echo "BOE-A-1985-90010 slow 1" >"$WORK/docs/faults"
: >"$WORK/log"
cp -r "$WORK/demo" "$WORK/lib4"
env -i PATH="$WORK/path" HOME="$WORK" XDG_CACHE_HOME="$WORK/cache5" LANG=C.UTF-8 LEXORVA_BULLETIN_URL="$URL" \
  LEXORVA_BULLETIN_PAUSE=0 "$BIN/lexorva-import" --download -C "$WORK/lib4" 1.1 10.1 >"$WORK/out" 2>"$WORK/err" &
pid=$!
for ((i = 0; i < 200; i++)); do grep -q '/id/BOE-A-1985-90010$' "$WORK/log" && break; sleep 0.05; done
grep -q '/id/BOE-A-1985-90010$' "$WORK/log" || fail "the slow download did not start"
kill -TERM "$pid"
for ((i = 0; i < 20; i++)); do kill -0 "$pid" 2>/dev/null || break; sleep 0.05; done
kill -0 "$pid" 2>/dev/null && { kill -KILL "$pid"; fail "SIGTERM did not end the download within a second"; }
status=0
wait "$pid" || status=$?
expect_status 143
expect_out "Parado a petición: 1 entrada quedó sin consultar"
holds "$WORK/lib4/1.1" "ley de 1978"
is_demo "$WORK/lib4/10.1"
[ -f "$WORK/cache5/lexorva/boletin/BOE-A-1978-90001.xml" ] || fail "the complete document left the cache"
[ -e "$WORK/cache5/lexorva/boletin/BOE-A-1985-90010.xml" ] && fail "the half document was kept"
no_temporaries "$WORK/lib4" "$WORK/cache5"

# No service at all: one line, status 1, nothing written.
: >"$WORK/docs/faults"
kill "$server_pid"
wait "$server_pid" 2>/dev/null || true
server_pid=
import cache6 --download -C "$WORK/lib4"
expect_status 1
[ "$(wc -l <"$WORK/err")" = 1 ] && grep -q "no se puede conectar con el servicio del BOE" "$WORK/err" ||
  fail "no service gave: $(cat "$WORK/err")"
[ -s "$WORK/out" ] && fail "no service still printed: $(cat "$WORK/out")"
is_demo "$WORK/lib4/10.1"
[ -z "$(find "$WORK/cache6" -name '*.xml')" ] || fail "no service left documents in the cache"
echo "ok: download"
