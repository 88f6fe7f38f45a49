#!/usr/bin/env bash
# lexorva-import --download against a service that gives what it should
# not: an error page or another provision's document under the identifier
# asked (never kept, never written), a cached document that no longer reads
# (asked again), a cached document deleted (--update refreshes its text),
# 503 on every request (the run stops after three), a row named twice, and
# texts edited by hand through --update (counted as already there).
# Against a bulletin service of the test's own on the loopback address.
# Usage: download_hostile.sh BIN_DIR BULLETIN_SERVER
source "$(dirname "$0")/download_lib.sh"

doc BOE-A-1985-90010 "Ley Orgánica" 19851209 13/1985 20200101 "Texto inventado de la ley del Estado."
doc BOE-A-1978-90001 "Ley" 19781228 85/1978 20200101 "Texto inventado de la ley de 1978."
doc BOE-A-1983-90002 "Real Decreto" 19831109 2945/1983 20200101 "Texto inventado del real decreto."
printf '<html><body>Mantenimiento</body></html>\n' >"$WORK/docs/BOE-A-2000-90001.xml"
sed 's/<identificador>BOE-A-1985-90010</<identificador>BOE-A-1985-90010</' "$WORK/docs/BOE-A-1985-90010.xml" \
  >"$WORK/docs/BOE-A-2000-90002.xml"  # another provision's document under this name
start_server
"$BIN/lexorva-library" "$WORK/demo" >/dev/null
library() { rm -rf "$WORK/$1" && cp -r "$WORK/demo" "$WORK/$1"; }
cached() { echo "$WORK/$1/lexorva/boletin/$2.xml"; }

# An error page given as the document: named, not cached, nothing written.
library lib
import cache --id BOE-A-2000-90001 --as 1.1 -C "$WORK/lib"
expect_status 1
expect_out "lo que dio el servicio no es un documento del BOE"
[ -e "$(cached cache BOE-A-2000-90001)" ] && fail "the error page was cached"
is_demo "$WORK/lib/1.1"

# Another provision's document under the identifier asked: refused and named.
import cache --id BOE-A-2000-90002 --as 53.1 -C "$WORK/lib"
expect_status 1
expect_out "el servicio dio otro documento (BOE-A-1985-90010) por BOE-A-2000-90002"
for text in 53.1 10.1 88.2; do is_demo "$WORK/lib/$text"; done
[ -e "$(cached cache BOE-A-2000-90002)" ] && fail "another provision's document was cached"

# A cached document that no longer reads as its provision is asked again.
import cache --download -C "$WORK/lib" 1.1
expect_status 0
printf 'basura' >"$(cached cache BOE-A-1978-90001)"
library lib2
: >"$WORK/log"
import cache --download -C "$WORK/lib2" 1.1
expect_status 0
grep -q '/id/BOE-A-1978-90001$' "$WORK/log" || fail "the broken cached document was not asked again"
holds "$WORK/lib2/1.1" "ley de 1978"

# A cached document deleted: --update brings it again and refreshes its text.
doc BOE-A-1978-90001 "Ley" 19781228 85/1978 20240101 "Texto reformado de la ley de 1978."
rm "$(cached cache BOE-A-1978-90001)"
import cache --download --update -C "$WORK/lib2" 1.1
expect_status 0
holds "$WORK/lib2/1.1" "Texto reformado"

# A row named twice is brought once; texts edited by hand are counted as there.
library lib3
import cache3 --download -C "$WORK/lib3" 10.1 10.1 88.2
expect_status 0
expect_out "2 textos escritos, 0 ya estaban, 0 no encontrados, 0 fallidos"
printf 'Mío.\r\n' >"$WORK/lib3/10.1"
printf 'Mío también.\r\n' >"$WORK/lib3/88.2"
doc BOE-A-1985-90010 "Ley Orgánica" 19851209 13/1985 20240101 "Texto reformado de la ley del Estado."
import cache3 --download --update -C "$WORK/lib3" 10.1 88.2
expect_status 0
expect_out "0 textos escritos, 2 ya estaban, 0 no encontrados, 0 fallidos"

# 503 on every request: after three requests refused in a row the run stops.
library lib4
echo "/id/ 503 100" >"$WORK/docs/faults"
: >"$WORK/log"
import cache4 --download -C "$WORK/lib4" 10.1 1.1 3.1 4.1 20.1
expect_status 1
grep -q "rechaza las peticiones" "$WORK/err" || fail "the refusals were not said: $(cat "$WORK/err")"
(( $(grep -c '/id/' "$WORK/log") <= 16 )) || fail "it went on asking: $(grep -c '/id/' "$WORK/log") requests"
# A proxy that does not answer is named as the proxy, in Spanish.
: >"$WORK/docs/faults"
PROXY=http://127.0.0.1:9 import cache5 --download -C "$WORK/lib4" 10.1
expect_status 1
grep -q "^lexorva-import: no se puede conectar con el proxy http://127.0.0.1:9 ni, por él, con el servicio del BOE: " "$WORK/err" ||
  fail "the proxy was not named: $(cat "$WORK/err")"
grep -qi "libcurl\|connect to\|failed" "$WORK/err" && fail "libcurl's English reached the message: $(cat "$WORK/err")"
no_temporaries "$WORK"
echo "ok: download from a hostile service"
