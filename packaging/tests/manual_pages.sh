#!/usr/bin/env bash
# The manual pages format without a warning from man (groff) and, where it is
# installed, without a warning from mandoc's lint; the Spanish ones break no
# word at a line's end, as groff's English hyphenation would ("sigu-iente").
# Usage: manual_pages.sh PAGE...
set -euo pipefail
command -v man >/dev/null || { echo "man is not installed (tools/install-packages)" >&2; exit 1; }
failed=0
for page in "$@"; do
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
  if [ -n "$warnings" ]; then
    echo "FAIL: man --warnings on $page:" >&2
    echo "$warnings" >&2
    failed=1
  fi
  if [[ "$page" == */es/* ]]; then
    broken=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$page" 2>/dev/null | grep -E '[[:alpha:]]‐$' || true)
    if [ -n "$broken" ]; then
      echo "FAIL: $page breaks words by English hyphenation:" >&2
      echo "$broken" >&2
      failed=1
    fi
  fi
  if command -v mandoc >/dev/null && ! mandoc -T lint -W warning "$page" >&2; then
    echo "FAIL: mandoc -T lint on $page" >&2
    failed=1
  fi
done
[ "$failed" = 0 ] && echo "ok: manual pages"
exit "$failed"
