#!/usr/bin/env bash
# Every program answers --help on standard output and --version with
# "NAME (LEXORVA 98) VERSION", both with status 0 and nothing on the other
# stream, and refuses an unknown option or a bad argument with one usage line
# on standard error and status 2. None of it needs a terminal: a program that
# tried to start its screen here would fail with status 1.
# Usage: command_line.sh BIN_DIR VERSION
set -euo pipefail
BIN=$(cd "$1" && pwd)
VERSION=$2
WORK=$(mktemp -d "${TMPDIR:-/tmp}/lexorva-cli.XXXXXX")
trap 'rm -rf "$WORK"' EXIT
mkdir "$WORK/path" "$WORK/home"
cd "$WORK"
# A file called like the option, which the viewer must not open.
echo "no es una opción" >"$WORK/--help"

failed=0
# program | arguments | stream with the output (out or err) | status | first line (a regular expression)
while IFS='|' read -r program arguments stream status first; do
  [[ -z "$program" || "$program" == \#* ]] && continue
  read -r -a args <<<"$arguments"
  env -i PATH="$WORK/path" HOME="$WORK/home" LANG=C.UTF-8 "$BIN/$program" "${args[@]}" \
    </dev/null >"$WORK/out" 2>"$WORK/err" && got=0 || got=$?
  other=err
  [ "$stream" = err ] && other=out
  line=$(head -n 1 "$WORK/$stream")
  problem=
  if [ "$got" != "$status" ]; then problem="status $got"
  elif ! [[ "$line" =~ ^$first$ ]]; then problem="first line '$line' on std$stream"
  elif [ -s "$WORK/$other" ]; then problem="std$other has '$(head -n 1 "$WORK/$other")'"
  elif [ "$stream" = err ] && [ "$(wc -l <"$WORK/err")" != 1 ]; then problem="$(wc -l <"$WORK/err") lines on stderr"
  fi
  if [ -n "$problem" ]; then
    echo "FAIL: $program $arguments: $problem" >&2
    failed=1
  fi
done <<TABLE
lexorva|--help|out|0|uso: lexorva .*
lexorva|--version|out|0|lexorva \(LEXORVA 98\) $VERSION
lexorva|--nada|err|2|uso: lexorva .*
lexorva|-h|err|2|uso: lexorva .*
lexorva|textos|err|2|uso: lexorva .*
vuv|--help|out|0|uso: vuv FICHERO.*
vuv|--version|out|0|vuv \(LEXORVA 98\) $VERSION
vuv|12.3 --version|out|0|vuv \(LEXORVA 98\) $VERSION
vuv||err|2|uso: vuv FICHERO.*
vuv|12.3 12.4|err|2|uso: vuv FICHERO.*
vuv|--nada 12.3|err|2|uso: vuv FICHERO.*
lexorva-library|--help|out|0|uso: lexorva-library CARPETA
lexorva-library|--version|out|0|lexorva-library \(LEXORVA 98\) $VERSION
lexorva-library||err|2|uso: lexorva-library CARPETA
lexorva-library|uno dos|err|2|uso: lexorva-library CARPETA
lexorva-library|--nada|err|2|uso: lexorva-library CARPETA
lexorva-import|--help|out|0|uso: lexorva-import .*
lexorva-import|--version|out|0|lexorva-import \(LEXORVA 98\) $VERSION
lexorva-import|-C . --version|out|0|lexorva-import \(LEXORVA 98\) $VERSION
lexorva-import||err|2|uso: lexorva-import .*
lexorva-import|--nada ley.xml|err|2|uso: lexorva-import .*
deve|--version|out|0|deve \(LEXORVA 98\) $VERSION
deve|x|err|2|uso: deve .*
TABLE

# An answer that cannot be written (standard output on a full disk) is one
# line on standard error that says why, and status 1, or 2 for the usage of
# --help: never a silent 0.
# program | arguments | status
while IFS='|' read -r program arguments status; do
  [[ -z "$program" ]] && continue
  read -r -a args <<<"$arguments"
  env -i PATH="$WORK/path" HOME="$WORK/home" LANG=C.UTF-8 "$BIN/$program" "${args[@]}" \
    </dev/null >/dev/full 2>"$WORK/err" && got=0 || got=$?
  problem=
  if [ "$got" != "$status" ]; then problem="status $got"
  elif [ "$(wc -l <"$WORK/err")" != 1 ]; then problem="$(wc -l <"$WORK/err") lines on stderr"
  elif ! grep -Eq "^$program: no se puede escribir la salida(: no queda espacio en el disco)?\$" "$WORK/err"; then
    problem="stderr has '$(head -n 1 "$WORK/err")'"
  fi
  if [ -n "$problem" ]; then
    echo "FAIL: $program $arguments >/dev/full: $problem" >&2
    failed=1
  fi
done <<TABLE
lexorva|--help|2
lexorva|--version|1
vuv|--help|2
vuv|--version|1
deve|--help|2
deve|--version|1
lexorva-library|--help|2
lexorva-library|--version|1
lexorva-import|--help|2
lexorva-import|--version|1
lexorva-import|--missing -C $WORK/path|1
TABLE
[ -d "$WORK/home" ] && [ -z "$(ls -A "$WORK/home")" ] || { echo "FAIL: a program wrote into the home folder" >&2; failed=1; }
[ "$failed" = 0 ] && echo "ok: command line"
exit "$failed"
