#!/usr/bin/env bash
# lexorva-import --download as the service answers: rows asked together in
# few searches, a day of more hits than a page, a region's law of the same
# number and day left aside, a row placed by the words of its title, a
# refused query never asked again and the next form tried, a long query
# asked in halves; --update asking every cached document in one search,
# keeping the day a text was imported for, working on a library copied
# elsewhere and on a row settled with --id, and saying which texts changed;
# --find. Against a bulletin service of the test's own on the loopback
# address (never the real one), with invented documents.
# Usage: download_service.sh BIN_DIR BULLETIN_SERVER
source "$(dirname "$0")/download_lib.sh"

doc BOE-A-1985-90010 "Ley Orgánica" 19851209 13/1985 20200101 "Texto inventado de la ley orgánica del Estado."
# A region's law of the same number and day: never the row's.
doc BOE-A-1985-90099 "Ley Orgánica" 19851209 13/1985 20210101 "Texto de una ley de una comunidad." 2
TITLE="Real Decreto de 24 de julio de 1889 por el que se publica el Código Civil." \
  doc BOE-A-1889-4763 "Real Decreto" 18890724 "" 20200101 "Texto inventado del código civil."
TITLE="Ley 15/2015, de 2 de julio, que reforma el Código Civil." \
  doc BOE-A-2015-90020 "Ley" 20150702 15/2015 20220101 "Texto de una reforma."
LATER="20100101 Texto reformado en 2010." \
  doc BOE-A-1978-90001 "Ley" 19781228 85/1978 20200101 "Texto original de 1978."
# Row 4.1's decree, which the service gives without its number, among more
# decrees of its day than a page holds, all updated later.
doc BOE-A-1984-90100 "Real Decreto" 19840222 "" 20000101 "Texto inventado del reglamento del aire."
for ((k = 1; k <= 120; k++)); do
  doc "BOE-A-1984-9$((1000 + k))" "Real Decreto" 19840222 "$((1000 + k))/1984" 20240101 "Otro decreto."
done
start_server
searches() { grep -c 'query=' "$WORK/log" || true; }

"$BIN/lexorva-library" "$WORK/demo" >/dev/null
library() { rm -rf "$WORK/$1" && cp -r "$WORK/demo" "$WORK/$1"; }

# Four rows in four searches: the numbers together, then the days together
# (two pages), then the one title.
library lib
: >"$WORK/log"
import cache --download -C "$WORK/lib" 10.1 81.2 3.9 4.1
expect_status 0
holds "$WORK/lib/10.1" "del Estado"
holds "$WORK/lib/81.2" "civil."
holds "$WORK/lib/3.9" "civil."
holds "$WORK/lib/4.1" "reglamento del aire"
expect_out "Encontrados por su título: 3.9 (BOE-A-1889-4763)"
[ "$(searches)" = 4 ] || fail "$(searches) searches for four rows: $(grep query= "$WORK/log")"
grep -q 'offset=100' "$WORK/log" || fail "the second page of the day was not asked"
grep -q "no acepta" "$WORK/out" && fail "the service refused a query"

# A refused query is not asked again; the row is found by its day.
library lib2
echo "numero_oficial 400 1" >"$WORK/docs/faults"
: >"$WORK/log"
import cache2 --download -C "$WORK/lib2" 1.1
expect_status 0
expect_out "1.1: el servicio no acepta la consulta: contestó 400"
holds "$WORK/lib2/1.1" "Texto reformado en 2010"
[ "$(grep -c 'numero_oficial' "$WORK/log")" = 1 ] || fail "the refused query was asked again: $(cat "$WORK/log")"

# A query too long for the service is asked again in halves.
library lib3
echo "query 414 1" >"$WORK/docs/faults"
: >"$WORK/log"
import cache3 --download -C "$WORK/lib3" 10.1 1.1 4.1
expect_status 0
for text in 10.1 1.1 4.1; do is_demo "$WORK/demo/$text"; holds "$WORK/lib3/$text" "Texto"; done
[ "$(grep -c 'numero_oficial' "$WORK/log")" = 3 ] || fail "not asked in halves: $(cat "$WORK/log")"

# --update: the cached documents asked in one search; a changed document
# replaces its texts, an unchanged one leaves them, and the summary says which.
: >"$WORK/docs/faults"
doc BOE-A-1985-90010 "Ley Orgánica" 19851209 13/1985 20240301 "Texto reformado de la ley orgánica."
TITLE="Real Decreto de 24 de julio de 1889 por el que se publica el Código Civil." \
  doc BOE-A-1889-4763 "Real Decreto" 18890724 "" 20240301 "Texto inventado del código civil."
: >"$WORK/log"
import cache --download --update -C "$WORK/lib" 10.1 81.2 3.9 4.1
expect_status 0
[ "$(grep -c 'identificador' "$WORK/log")" = 1 ] || fail "--update asked one by one: $(cat "$WORK/log")"
[ "$(searches)" = 1 ] || fail "--update searched again: $(cat "$WORK/log")"
holds "$WORK/lib/10.1" "Texto reformado de la ley"
grep -qx "Con el texto cambiado: 10.1, 88.2" "$WORK/out" || fail "the changed texts are not named alone"
# A new consolidation of the same wording (only its date in the head changes) is no change.
for text in 4.1 81.2 3.9; do
  grep -q "^Sin cambios: .*$text" "$WORK/out" || fail "$text is not named among the unchanged"
done

# A text imported for a day keeps that day through --update.
library lib4
import cache4 --download --in-force-on 1995-01-01 -C "$WORK/lib4" 1.1
expect_status 0
holds "$WORK/lib4/1.1" "Texto original de 1978."
LATER="20100101 Texto reformado en 2010." \
  doc BOE-A-1978-90001 "Ley" 19781228 85/1978 20240301 "Texto original de 1978, corregido."
import cache4 --download --update -C "$WORK/lib4" 1.1
expect_status 0
holds "$WORK/lib4/1.1" "corregido"
grep -qa "reformado en 2010" "$WORK/lib4/1.1" && fail "--update brought today's wording into a text of 1995"
expect_out "Con el texto cambiado: 1.1 (vigente a 01/01/1995)"

# A row settled with --id is updated as any other, also in a library copied elsewhere.
library lib5
import cache5 --id BOE-A-1889-4763 --as 5.9 -C "$WORK/lib5"
expect_status 0
holds "$WORK/lib5/5.9" "civil."
TITLE="Real Decreto de 24 de julio de 1889 por el que se publica el Código Civil." \
  doc BOE-A-1889-4763 "Real Decreto" 18890724 "" 20250101 "Texto nuevo del código civil."
cp -a "$WORK/lib5" "$WORK/lib5-copia"
import cache5 --download --update -C "$WORK/lib5-copia" 5.9
expect_status 0
holds "$WORK/lib5-copia/5.9" "Texto nuevo del"
expect_out "1 texto escrito, 0 ya estaban, 0 no encontrados, 0 fallidos"

# --find: the state law whose title holds the words, for --id.
import cache --find código civil
expect_status 0
expect_out "BOE-A-1889-4763 24/07/1889 Real Decreto «Real Decreto de 24 de julio de 1889 por el que se publica el Código Civil.»"
expect_out "BOE-A-2015-90020 02/07/2015 Ley 15/2015 «Ley 15/2015, de 2 de julio, que reforma el Código Civil.»"
import cache --find zarzaparrilla
expect_status 1
expect_out "El servicio no tiene ninguna disposición estatal con esas palabras en el título"
no_temporaries "$WORK"
echo "ok: download as the service answers"
