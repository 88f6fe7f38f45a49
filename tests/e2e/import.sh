#!/usr/bin/env bash
# A text of the bulletin brought in with lexorva-import is what the program
# shows: the whole document as the service serves it (its analysis holds a
# text of its own for each reference) of an invented organic law whose
# metadata are those of entry 10 of pack 1 (and 88 of pack 2) goes in once,
# with status 0, and replaces the demo text; the real viewer opens it
# with its title, says on its top row that it is the law as in force in 1998
# (the day it was imported as) and finds a word of it, and the search in all the pack's
# texts finds the provision by that word. The word is on the text's last
# line, so finding it moves the viewer from the first page to the last.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/list_lib.sh"

rm -f "$WORK/stubs/vuv"  # the viewer is found in the program's own directory
"$BIN_DIR/lexorva-library" "$WORK/texts" >/dev/null
cat >"$WORK/ley.xml" <<XML
<?xml version="1.0" encoding="utf-8"?>
<response><status><code>200</code></status><data>
<metadatos><identificador>BOE-A-1985-90001</identificador><rango>Ley Orgánica</rango>
<fecha_disposicion>19851209</fecha_disposicion><numero_oficial>13/1985</numero_oficial>
<titulo>Ley Orgánica 13/1985, de 9 de diciembre, de prueba del importador.</titulo></metadatos>
<analisis><referencias><posteriores><posterior referencia="BOE-A-1990-90077"><relacion>SE MODIFICA</relacion>
<texto>el art. 1, texto de la referencia, no de la ley.</texto></posterior></posteriores></referencias></analisis>
<metadata-eli><uri>https://www.example.org/eli/lo/1985/13</uri></metadata-eli>
<texto><bloque id="a1" tipo="precepto"><version fecha_vigencia="19860601">
<p class="articulo">Artículo 1.</p>
$(for i in $(seq 2 30); do printf '<p class="parrafo">Apartado %d del primer artículo.</p>\n' "$i"; done)
<p class="parrafo">Quien guarde zarzaparrilla en el cuartel será castigado con la pena de “arresto”.</p>
</version></bloque></texto></data></response>
XML
"$BIN_DIR/lexorva-import" -C "$WORK/texts" --replace --in-force-on 1998-06-30 "$WORK/ley.xml" >"$WORK/import.out" ||
  fail "lexorva-import failed: $(cat "$WORK/import.out")"
grep -q '^BOE-A-1985-90001 Ley Orgánica 13/1985 → 10.1, 88.2: 68 líneas, 2 caracteres sustituidos$' "$WORK/import.out" ||
  fail "lexorva-import said: $(cat "$WORK/import.out")"

open_penal_military_code
expect_screen 2 "Ley Orgánica 13/1985, de 9 de diciembre, de prueba del importador."
keys b
wait_for "Buscar:"
keys -l "zarzaparrilla"
keys Enter
wait_for "│ Art\. 1 │ 09/12/85.* vigente a 30/06/1998  líneas 46-68 de 68"
expect_screen 23 "Quien guarde zarzaparrilla en el cuartel será castigado con la pena de"
expect_screen 24 '"arresto".'
keys q
wait_for "LEXORVA 98  PACK - 1 -"

search_texts "zarzaparrilla"
wait_for "RESULTADO DE BUSQUEDA" 60
expect_cells 14 25 "Disposiciones encontradas:  1 "
keys Enter
wait_for "INFORME RESULTADO ULTIMA CONSULTA EFECTUADA"
expect_screen 9 "1ª cadena: ZARZAPARRILLA"
wait_for "Código Penal Militar"
keys q
wait_for "LEXORVA 98  PACK - 1 -"
leave_program_from_list
expect_terminal_restored
echo "ok: import"
