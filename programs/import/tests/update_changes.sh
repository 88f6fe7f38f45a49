#!/usr/bin/env bash
# lexorva-import --download --update names, for each provision whose
# document changed, the blocks worded otherwise (heading, reform, day) and
# writes them with their wordings marked as cambios.txt in the library (code
# page 850, CR LF, a first line that says it is a list of changes); a run
# that finds nothing changed says so in the file; a cambios.txt the user
# wrote is kept; no copy of an old document is left in the cache. Against a
# bulletin service of the test's own on the loopback address.
# Usage: update_changes.sh BIN_DIR BULLETIN_SERVER
source "$(dirname "$0")/download_lib.sh"

doc BOE-A-1985-90010 "Ley Orgánica" 19851209 13/1985 20200101 "Texto inventado de la ley orgánica, con zarzamora."
doc BOE-A-1978-90001 "Ley" 19781228 85/1978 20200101 "Texto inventado de la ley de 1978."
start_server
"$BIN/lexorva-library" "$WORK/lib" >/dev/null
import cache --download -C "$WORK/lib" 10.1 1.1
expect_status 0
[ ! -e "$WORK/lib/cambios.txt" ] || fail "a download without --update wrote cambios.txt"

# Article 1 of the organic law gets a new wording in force from 01/03/2024.
LATER="20240301 Texto reformado de la ley orgánica, con zarzamora y moras." \
  doc BOE-A-1985-90010 "Ley Orgánica" 19851209 13/1985 20240301 "Texto inventado de la ley orgánica, con zarzamora."
import cache --download --update -C "$WORK/lib" 10.1 1.1
expect_status 0
expect_out "Cambios de redacción:"
expect_out "  10.1, 88.2 (BOE-A-1985-90010), vigente a "
expect_out "    Artículo 1"
expect_out "      BOE-A-2000-1 en vigor el 01/03/2024"
grep -q "BOE-A-1978-90001" "$WORK/out" && grep -q "BOE-A-1978-90001)" "$WORK/out" &&
  fail "the law whose document did not change is listed"
expect_out "(vuv cambios.txt las muestra)"
changes="$WORK/lib/cambios.txt"
[ -f "$changes" ] || fail "no cambios.txt in the library"
iconv -f CP850 -t UTF-8 "$changes" >"$WORK/changes.utf8" || fail "cambios.txt is not code page 850"
head -n 1 "$WORK/changes.utf8" | grep -q '^CAMBIOS DE REDACCIÓN' || fail "the first line: $(head -n 1 "$WORK/changes.utf8")"
[ "$(grep -c $'\r$' "$changes")" = "$(wc -l <"$changes")" ] || fail "cambios.txt has a line without CR LF"
holds "$WORK/changes.utf8" "10.1, 88.2 (BOE-A-1985-90010), vigente a "
holds "$WORK/changes.utf8" "  BOE-A-2000-1 en vigor el 01/03/2024"
holds "$WORK/changes.utf8" "[-inventado-]{+reformado+}"
holds "$WORK/changes.utf8" "moras.+}"
# Every mark closed on its own line.
crossing=$(awk '{ o = gsub(/\[-|\{\+/, "&"); c = gsub(/-\]|\+\}/, "&"); if (o != c) print }' "$WORK/changes.utf8")
[ -z "$crossing" ] || fail "a mark crosses a line end: $crossing"
[ -z "$(find "$WORK/cache" -name '*.anterior')" ] || fail "a copy of the old document was left in the cache"
no_temporaries "$WORK/lib" "$WORK/cache"

# Nothing changed since: the file says so, and the terminal lists nothing.
import cache --download --update -C "$WORK/lib" 10.1 1.1
expect_status 0
grep -q "Cambios de redacción" "$WORK/out" && fail "a run without changes listed some"
iconv -f CP850 -t UTF-8 "$changes" | grep -q "Ningún texto de la carpeta cambió de redacción." ||
  fail "cambios.txt does not say nothing changed"

# A cambios.txt of the user's own stays as it is.
printf 'Mis notas.\r\n' >"$changes"
LATER="20250101 Texto de 2025." \
  doc BOE-A-1978-90001 "Ley" 19781228 85/1978 20250101 "Texto inventado de la ley de 1978."
import cache --download --update -C "$WORK/lib" 10.1 1.1
expect_status 0
expect_out "      BOE-A-2000-1 en vigor el 01/01/2025"
expect_out "cambios.txt no es una lista de cambios de lexorva-import: se deja como está"
[ "$(cat "$changes")" = $'Mis notas.\r' ] || fail "the user's cambios.txt was replaced"
echo "ok: --update names the changed blocks and writes cambios.txt"
