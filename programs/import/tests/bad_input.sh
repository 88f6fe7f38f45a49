#!/usr/bin/env bash
# The real lexorva-import on a table of bad files given together with a good
# one: each bad file gets one line naming it and its fault, the good one is
# still written, nothing else lands in the library (no temporary file either),
# the status is 1 and no run crashes or hangs. Then a library folder that
# cannot be written, a signal to stop in the middle of a text, and --as naming an entry
# that does not exist.
# As root the importer runs as nobody, so that modes are obeyed.
# Usage: bad_input.sh BIN_DIR
set -euo pipefail
BIN=$(cd "$1" && pwd)
WORK=$(mktemp -d "${TMPDIR:-/tmp}/lexorva-import-bad.XXXXXX")
# The folder goes once no importer of the test runs.
source "$(dirname "$0")/../../../tests/e2e/ending_lib.sh"
trap cleanup EXIT
mkdir "$WORK/in" "$WORK/biblioteca" "$WORK/path" "$WORK/cerrada"
as_user=()
if [ "$(id -u)" = 0 ]; then
  as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
  # The build folder may lie where that user cannot go (a home of mode 0700).
  mkdir "$WORK/bin"
  cp "$BIN/lexorva-import" "$WORK/bin/"
  chmod 755 "$WORK/bin"
  BIN="$WORK/bin"
fi
chmod 755 "$WORK" "$WORK/in"
chmod 777 "$WORK/biblioteca"
chmod 555 "$WORK/cerrada"

source "$(dirname "${BASH_SOURCE[0]}")/output_lib.sh"

# import ARGS...: the importer with a PATH and a home of its own, within 60 s.
import() {
  status=0
  timeout 60 "${as_user[@]}" env -i PATH="$WORK/path" HOME="$WORK" LANG=C.UTF-8 "$BIN/lexorva-import" "$@" \
    >"$WORK/out" 2>"$WORK/err" || status=$?
  [ "$status" -lt 124 ] || fail "lexorva-import $* ended with status $status (a crash or a hang)"
}

metadata() {  # metadata DATE NUMBER
  echo "<metadatos><identificador>BOE-A-1985-90001</identificador><rango>Ley Orgánica</rango>"
  echo "<fecha_disposicion>$1</fecha_disposicion><numero_oficial>$2</numero_oficial></metadatos>"
}
text='<texto><bloque id="a"><version fecha_vigencia="19860601"><p>Texto.</p></version></bloque></texto>'
document() { echo "<response><data>$(metadata "$1" "$2")$text</data></response>"; }

document 19851209 13/1985 >"$WORK/in/buena.xml"
printf '\177ELF\0\0\1\0' >"$WORK/in/binario.xml"
document 19851209 13/1985 | head -c 200 >"$WORK/in/cortada.xml"
echo '<response><data><sumario><diario numero="1"/></sumario></data></response>' >"$WORK/in/sumario.xml"
echo "<response><data>$text</data></response>" >"$WORK/in/sin-metadatos.xml"
document 19851332 13/1985 >"$WORK/in/fecha.xml"
document 19851209 trece/1985 >"$WORK/in/numero.xml"
document 19851209 13/1985 | sed 's/Texto\./Te\xc3\x28xto./' >"$WORK/in/utf8.xml"
cat >"$WORK/in/bomba.xml" <<'XML'
<?xml version="1.0"?>
<!DOCTYPE r [<!ENTITY a "aaaaaaaaaaaaaaaa"><!ENTITY b "&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;">
<!ENTITY c "&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;"><!ENTITY d "&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;">
<!ENTITY e "&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;"><!ENTITY f "&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;">]>
<r>&f;&f;&f;&f;&f;&f;&f;&f;</r>
XML
truncate -s 200M "$WORK/in/enorme.xml"
document 19851209 13/1985 >"$WORK/in/ilegible.xml"
chmod 000 "$WORK/in/ilegible.xml"
chmod 644 "$WORK"/in/*.xml
chmod 000 "$WORK/in/ilegible.xml"
mkfifo -m 644 "$WORK/in/fifo.xml"  # nobody writes it: opening it to read must not wait

# file | what its line says after "FILE: " (the first five come before the
# good file: once it is written, a later document for the same entries stops
# at its start, where its texts are found to exist)
while IFS='|' read -r file fault; do
  expected+=("$WORK/in/$file: $fault")
  files+=("$WORK/in/$file")
done <<'TABLE'
binario.xml|no es XML ni texto: tiene bytes nulos
cortada.xml|XML no válido en la línea 2: el XML está cortado: termina antes de cerrar sus elementos
sumario.xml|es un sumario del boletín, no un texto consolidado
sin-metadatos.xml|no trae metadatos: --as N.P dice a qué entrada va
utf8.xml|XML no válido en la línea 2: carácter no válido (o UTF-8 mal formado)
fecha.xml|BOE-A-1985-90001 Ley Orgánica 13/1985: fecha_disposicion «19851332» no es una fecha AAAAMMDD
numero.xml|BOE-A-1985-90001 Ley Orgánica trece/1985: numero_oficial «trece/1985» no tiene la forma número/año
bomba.xml|el documento trae una declaración DOCTYPE, que no se admite
enorme.xml|es demasiado grande (209.715.200 bytes; el máximo es 67.108.864 bytes)
ilegible.xml|no se puede leer: permiso denegado
fifo.xml|no es un fichero ordinario
TABLE

import -C "$WORK/biblioteca" "${files[@]:0:5}" "$WORK/in/buena.xml" "${files[@]:5}"
[ "$status" = 1 ] || fail "status $status with bad files among good ones, expected 1"
for line in "${expected[@]}"; do
  grep -qxF -- "$line" "$WORK/out" || fail "no line '$line'"
done
grep -qx 'BOE-A-1985-90001 Ley Orgánica 13/1985 → 10.1, 88.2: 5 líneas, 0 caracteres sustituidos' "$WORK/out" ||
  fail "the good file was not written"
grep -qx '1 texto escrito en 2 entradas; 11 ficheros sin entrada' "$WORK/out" || fail "the count is wrong"
[ "$(ls -A "$WORK/biblioteca" | tr '\n' ' ')" = "10.1 88.2 " ] || fail "the library holds: $(ls -A "$WORK/biblioteca")"

if [ ${#as_user[@]} -gt 0 ] || [ "$(id -u)" != 0 ]; then
  import -C "$WORK/cerrada" "$WORK/in/buena.xml"
  [ "$status" = 1 ] || fail "status $status for a folder that cannot be written"
  grep -qxF "$WORK/in/buena.xml: no se puede escribir en la carpeta $WORK/cerrada: permiso denegado" "$WORK/out" ||
    fail "no line for the folder that cannot be written"
  [ -z "$(ls -A "$WORK/cerrada")" ] || fail "the closed folder holds: $(ls -A "$WORK/cerrada")"
fi

# SIGTERM while a long text is being written (as Ctrl-C would be, but a
# background job of a script ignores SIGINT): the text begun is removed, the
# files after it are not read, the status is 128 + SIGTERM.
mkdir -m 777 "$WORK/parada"
{
  echo "<response><data>$(metadata 19851209 13/1985)<texto>"
  yes '<bloque id="a"><version fecha_vigencia="19860601"><p>Un párrafo de prueba, para que tarde.</p></version></bloque>' |
    head -n 500000 || true  # yes ends on SIGPIPE
  echo "</texto></data></response>"
} >"$WORK/in/larga.xml"
chmod 644 "$WORK/in/larga.xml"
"${as_user[@]}" env -i PATH="$WORK/path" LANG=C.UTF-8 "$BIN/lexorva-import" -C "$WORK/parada" \
  "$WORK/in/larga.xml" "$WORK/in/buena.xml" >"$WORK/out" 2>"$WORK/err" &
importer=$!
for ((i = 0; i < 1000; i++)); do
  compgen -G "$WORK/parada/.10.1.lexorva-*" >/dev/null && break
  sleep 0.01
done
compgen -G "$WORK/parada/.10.1.lexorva-*" >/dev/null || fail "the long text was never begun"
kill -TERM "$importer"
status=0
wait "$importer" || status=$?
[ "$status" = 143 ] || fail "status $status after SIGTERM, expected 143"
grep -qxF "$WORK/in/larga.xml: no se escribe: se pidió parar (señal 15)" "$WORK/out" || fail "no line for the stopped file"
grep -qxF "sin leer: $WORK/in/buena.xml" "$WORK/out" || fail "the file left unread is not named"
[ -z "$(ls -A "$WORK/parada")" ] || fail "after SIGTERM the library holds: $(ls -A "$WORK/parada")"

# SIGTERM once a text replacing two others is all written, while it is
# flushed and renamed into place: either the old texts stay, the line says
# the file was stopped and the status is 143, or the new ones are in place
# whole and the status is 0; the report and the status agree, and no
# temporary file is left.
mkdir -m 777 "$WORK/reemplazo"
import -C "$WORK/reemplazo" "$WORK/in/larga.xml"
[ "$status" = 0 ] || fail "status $status for the long text"
size=$(stat -c %s "$WORK/reemplazo/88.2")
for name in 10.1 88.2; do
  echo "el texto de antes" >"$WORK/reemplazo/$name"
  chmod 666 "$WORK/reemplazo/$name"
done
"${as_user[@]}" env -i PATH="$WORK/path" LANG=C.UTF-8 "$BIN/lexorva-import" --replace -C "$WORK/reemplazo" \
  "$WORK/in/larga.xml" >"$WORK/out" 2>"$WORK/err" &
importer=$!
written=false
for ((i = 0; i < 6000; i++)); do
  for file in "$WORK"/reemplazo/.88.2.lexorva-* "$WORK/reemplazo/88.2"; do
    [ "$(stat -c %s "$file" 2>/dev/null)" = "$size" ] && written=true
  done
  $written && break
  sleep 0.005
done
$written || fail "the long text was never all written"
kill -TERM "$importer" 2>/dev/null || true
status=0
wait "$importer" || status=$?
case $status in
  143)
    grep -qxF "$WORK/in/larga.xml: no se escribe: se pidió parar (señal 15)" "$WORK/out" ||
      fail "status 143, but no line for the stopped file"
    grep -qx '0 textos escritos en 0 entradas; 1 fichero sin entrada' "$WORK/out" || fail "status 143, but the count says otherwise"
    for name in 10.1 88.2; do
      [ "$(cat "$WORK/reemplazo/$name")" = "el texto de antes" ] || fail "status 143, but $name was replaced"
    done
    ;;
  0)
    grep -qx '1 texto escrito en 2 entradas; 0 ficheros sin entrada' "$WORK/out" || fail "status 0, but the count says otherwise"
    for name in 10.1 88.2; do
      [ "$(stat -c %s "$WORK/reemplazo/$name")" = "$size" ] || fail "status 0, but $name is not the new text"
    done
    ;;
  *) fail "status $status after SIGTERM while the text was put in place" ;;
esac
[ "$(ls -A "$WORK/reemplazo" | tr '\n' ' ')" = "10.1 88.2 " ] || fail "the library holds: $(ls -A "$WORK/reemplazo")"
echo "ok: SIGTERM while a text replacing others is put in place (status $status)"

import -C "$WORK/biblioteca" --as 300.1 "$WORK/in/buena.xml"
[ "$status" = 2 ] || fail "status $status for --as 300.1"
grep -qxF "lexorva-import: --as 300.1: el pack 1 no tiene la entrada 300 (sus entradas van de 1 a 75)" "$WORK/err" ||
  fail "no message for --as 300.1"
echo "ok: lexorva-import on bad input"
