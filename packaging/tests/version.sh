#!/usr/bin/env bash
# One version everywhere: the project's own (CMake's), the programs'
# --version, the header of every manual page and the newest entry of the
# Debian changelog.
# Usage: version.sh VERSION CHANGELOG PROGRAM... PAGE.1...
set -euo pipefail
VERSION=$1
CHANGELOG=$2
shift 2
failed=0
differs() {
  echo "FAIL: $1 says $2, the project is $VERSION" >&2
  failed=1
}
changelog=$(dpkg-parsechangelog -l "$CHANGELOG" -S Version)
[ "$changelog" = "$VERSION" ] || differs "$CHANGELOG" "$changelog"
for file in "$@"; do
  if [[ "$file" == *.1 ]]; then
    # .TH NAME SECTION DATE "LEXORVA 98 VERSION" ...
    header=$(grep -m 1 '^\.TH ' "$file" | sed -n 's/^\.TH [^ ]* [^ ]* [^ ]* "\([^"]*\)".*/\1/p')
    [ "$header" = "LEXORVA 98 $VERSION" ] || differs "$file" "'$header'"
  else
    line=$("$file" --version)
    [ "$line" = "$(basename "$file") (LEXORVA 98) $VERSION" ] || differs "$file --version" "'$line'"
  fi
done
[ "$failed" = 0 ] && echo "ok: version $VERSION"
exit "$failed"
