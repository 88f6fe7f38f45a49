#!/usr/bin/env bash
# The temporary files a killed run left, removed by the next run of
# lexorva-import, and nothing else. CASE is one of:
#   download   --download and --update remove those of the library and of
#              the cache; files named like them that the program never
#              writes (a user's ".mis notas.lexorva-999999-0") stay.
#   users      (as root) root leaves a temporary of nobody's, and nobody, in
#              folders anyone may write, leaves root's.
#   namespace  an import in a PID namespace of its own, its text half
#              written, keeps its temporary file through a second import:
#              the process id in the file's name means nothing outside.
# A case that cannot run here (not root, no PID namespace) exits 77: skipped.
# Usage: stale_temporaries.sh BIN_DIR BULLETIN_SERVER CASE
source "$(dirname "$0")/download_lib.sh"
CASE=$3
chmod 755 "$WORK"

# temporaries FOLDER: the temporary files the folder holds, one a line, sorted.
temporaries() { find "$1" -maxdepth 1 -name '.*lexorva-*' -printf '%f\n' | LC_ALL=C sort; }
expect_temporaries() {
  local folder=$1
  shift
  [ "$(temporaries "$folder")" = "$(printf '%s\n' "$@" | sed '/^$/d' | LC_ALL=C sort)" ] ||
    fail "$folder holds the temporaries: $(temporaries "$folder" | tr '\n' ' ')"
}

# The leftovers of a run killed in a library and in a cache, beside a user's
# files named like them.
leave_killed_run() {
  local lib=$1 cache=$2
  mkdir -p "$cache"
  for name in .10.1.lexorva-999999-0 .2.2.lexorva-999998-3 ".mis notas.lexorva-999999-0"; do
    echo half >"$lib/$name"
  done
  for name in .BOE-A-1985-90010.xml.lexorva-999999-0 .indice.json.lexorva-999999-1 \
    ".mis notas.lexorva-999999-0"; do
    echo half >"$cache/$name"
  done
}

metadata="<metadatos><identificador>BOE-A-1985-90001</identificador><rango>Ley Orgánica</rango>
<fecha_disposicion>19851209</fecha_disposicion><numero_oficial>13/1985</numero_oficial></metadatos>"
# A text for 10.1 and 88.2 long enough to be caught half written.
{
  echo "<response><data>$metadata<texto>"
  yes '<bloque id="a"><version fecha_vigencia="19860601"><p>Un párrafo de prueba, para que tarde.</p></version></bloque>' |
    head -n 500000 || true  # yes ends on SIGPIPE
  echo "</texto></data></response>"
} >"$WORK/larga.xml"
chmod 644 "$WORK/larga.xml"

# until_temporary FOLDER: polls until the folder holds a temporary file.
until_temporary() {
  for ((i = 0; i < 1000; i++)); do
    [ -n "$(temporaries "$1")" ] && return 0
    sleep 0.01
  done
  fail "no temporary file appeared in $1"
}

case $CASE in
  download)
    doc BOE-A-1985-90010 "Ley Orgánica" 19851209 13/1985 20200101 "Texto inventado de la ley orgánica."
    start_server
    "$BIN/lexorva-library" "$WORK/lib" >/dev/null
    cache=$WORK/cache/lexorva/boletin
    # An import really killed while it wrote: its lock went with it.
    env -i PATH="$WORK/path" LANG=C.UTF-8 XDG_CACHE_HOME="$WORK/other-cache" "$BIN/lexorva-import" -C "$WORK/lib" \
      "$WORK/larga.xml" >/dev/null 2>&1 &
    killed=$!
    until_temporary "$WORK/lib"
    kill -KILL "$killed"
    { wait "$killed"; } 2>/dev/null || true
    leave_killed_run "$WORK/lib" "$cache"
    removed=$(temporaries "$WORK/lib" | grep -v '^\.mis notas' | paste -sd ,)
    [[ $removed == *"-$killed-0"* ]] || fail "the killed import left no temporary file: $removed"
    import cache --download -C "$WORK/lib" 10.1
    expect_status 0
    expect_out "ficheros temporales de una importación interrumpida: ${removed//,/, }"
    expect_out "se borran 2 ficheros temporales de la caché, de una descarga interrumpida: .BOE-A-1985-90010.xml.lexorva-999999-0, .indice.json.lexorva-999999-1"
    expect_temporaries "$WORK/lib" ".mis notas.lexorva-999999-0"
    expect_temporaries "$cache" ".mis notas.lexorva-999999-0"
    holds "$WORK/lib/10.1" "Texto inventado de la ley"

    leave_killed_run "$WORK/lib" "$cache"
    import cache --download --update -C "$WORK/lib" 10.1
    expect_status 0
    expect_out "se borran 2 ficheros temporales de una importación interrumpida: "
    expect_out "se borran 2 ficheros temporales de la caché, de una descarga interrumpida: "
    expect_temporaries "$WORK/lib" ".mis notas.lexorva-999999-0"
    expect_temporaries "$cache" ".mis notas.lexorva-999999-0"
    ;;

  users)
    [ "$(id -u)" = 0 ] || exit 77
    # The build folder may lie where nobody cannot go.
    mkdir -m 755 "$WORK/bin"
    cp "$BIN/lexorva-import" "$WORK/bin/"
    : >"$WORK/vacio.xml"
    chmod 644 "$WORK/vacio.xml"
    # as USER CACHE ARGS...: the importer as that user, with its cache there.
    as() {
      local user=$1 cache=$2
      shift 2
      status=0
      timeout 60 setpriv --reuid="$user" --regid="$user" --clear-groups env -i PATH="$WORK/path" HOME="$WORK" \
        XDG_CACHE_HOME="$cache" LANG=C.UTF-8 "$WORK/bin/lexorva-import" "$@" >"$WORK/out" 2>"$WORK/err" || status=$?
      [ "$status" -lt 124 ] || fail "lexorva-import $* ended with status $status (a crash or a hang)"
    }
    # Root, in a library and a cache of its own: nobody's temporaries stay,
    # its own go.
    mkdir -m 755 "$WORK/root-lib" "$WORK/root-cache"
    leave_killed_run "$WORK/root-lib" "$WORK/root-cache/lexorva/boletin"
    chown 65534:65534 "$WORK/root-lib/.2.2.lexorva-999998-3" "$WORK/root-cache/lexorva/boletin/.indice.json.lexorva-999999-1"
    as 0 "$WORK/root-cache" -C "$WORK/root-lib" "$WORK/vacio.xml"
    expect_temporaries "$WORK/root-lib" ".mis notas.lexorva-999999-0" .2.2.lexorva-999998-3
    expect_temporaries "$WORK/root-cache/lexorva/boletin" ".mis notas.lexorva-999999-0" .indice.json.lexorva-999999-1

    # nobody, in folders of mode 0777 where it may remove any file: root's
    # temporaries stay, its own go.
    mkdir -m 777 "$WORK/shared-lib" "$WORK/shared-cache"
    leave_killed_run "$WORK/shared-lib" "$WORK/shared-cache/lexorva/boletin"
    chmod 777 "$WORK/shared-cache/lexorva" "$WORK/shared-cache/lexorva/boletin"
    chown 65534:65534 "$WORK/shared-lib/.10.1.lexorva-999999-0" \
      "$WORK/shared-cache/lexorva/boletin/.BOE-A-1985-90010.xml.lexorva-999999-0"
    as 65534 "$WORK/shared-cache" -C "$WORK/shared-lib" "$WORK/vacio.xml"
    expect_temporaries "$WORK/shared-lib" ".mis notas.lexorva-999999-0" .2.2.lexorva-999998-3
    expect_temporaries "$WORK/shared-cache/lexorva/boletin" ".mis notas.lexorva-999999-0" .indice.json.lexorva-999999-1
    ;;

  namespace)
    # In a PID namespace of its own the importer takes an id it is unlikely
    # to have outside (after 29990), as a container's process would.
    namespace=(unshare --pid --fork --mount-proc)
    [ "$(id -u)" = 0 ] || namespace=(unshare --user --map-root-user --pid --fork --mount-proc)
    "${namespace[@]}" true 2>/dev/null || exit 77
    mkdir "$WORK/lib"
    URL=http://127.0.0.1:9/api  # no service: none is asked
    # A process group of its own: stopped whole while its text is half written.
    set -m
    "${namespace[@]}" bash -c 'echo 29990 >/proc/sys/kernel/ns_last_pid; "$@"; exit $?' importer \
      env -i PATH="$WORK/path" LANG=C.UTF-8 XDG_CACHE_HOME="$WORK/cache" "$BIN/lexorva-import" -C "$WORK/lib" \
      "$WORK/larga.xml" >"$WORK/out-first" 2>&1 &
    first=$!
    set +m
    until_temporary "$WORK/lib"
    kill -STOP -- "-$first"
    live=$(temporaries "$WORK/lib")
    [ -n "$live" ] || fail "the first import wrote no temporary file in time"
    case $live in *-1-*) echo "note: the importer is process 1 of its namespace" ;; esac
    echo "<response><data>$metadata<texto><bloque id=\"a\"><version fecha_vigencia=\"19860601\"><p>Corto.</p></version></bloque></texto></data></response>" \
      >"$WORK/corta.xml"
    import cache --as 2.2 -C "$WORK/lib" "$WORK/corta.xml"
    kill -CONT -- "-$first"
    expect_status 0
    expect_temporaries "$WORK/lib" "$live"
    grep -q "se borra" "$WORK/out" && fail "the second import removed a temporary"
    first_status=0
    wait "$first" || first_status=$?
    [ "$first_status" = 0 ] || { cat "$WORK/out-first" >&2; fail "the first import ended with status $first_status"; }
    [ "$(grep -ac 'rrafo de prueba' "$WORK/lib/10.1")" -gt 1000 ] || fail "10.1 is not the long text"
    expect_temporaries "$WORK/lib"
    ;;
  *) fail "no case $CASE" ;;
esac
echo "ok: stale temporaries ($CASE)"
