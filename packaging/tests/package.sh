#!/usr/bin/env bash
# The Debian package: cpack -G DEB builds it, its control fields name and
# describe it with dependencies computed from the programs, its manual pages
# are gzipped as Debian wants, lintian (where installed) reports no error,
# and unpacked with dpkg -x its lexorva-library and vuv run from there.
# Usage: package.sh BUILD_DIR VERSION (LEXORVA_BIN_DIR set, as for the e2e tests)
source "$(dirname "$0")/../../tests/e2e/lib.sh"
BUILD=$1
VERSION=$2

cpack -G DEB --config "$BUILD/CPackConfig.cmake" -B "$WORK/package" >"$WORK/cpack.log" 2>&1 \
  || fail "cpack failed: $(cat "$WORK/cpack.log")"
packages=("$WORK"/package/*.deb)
[ ${#packages[@]} = 1 ] && [ -f "${packages[0]}" ] || fail "cpack made ${packages[*]}"
deb=${packages[0]}

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = lexorva98 ] || fail "package name $(field Package)"
[ "$(field Version)" = "$VERSION" ] || fail "version $(field Version), expected $VERSION"
[[ "$(field Maintainer)" =~ ^[^\<]+\ \<[^@\>]+@[^\>]+\>$ ]] || fail "maintainer '$(field Maintainer)'"
[ -n "$(field Section)" ] || fail "no section"
description=$(field Description)
[ "$(wc -l <<<"$description")" -ge 3 ] || fail "no long description: $description"
[[ "$(field Depends)" == *libncursesw6* ]] || fail "dependencies not computed from the programs: $(field Depends)"
dpkg-deb -c "$deb" >"$WORK/contents"
grep -q '^-rwxr-xr-x root/root .* \./usr/bin/lexorva$' "$WORK/contents" || fail "no lexorva in /usr/bin, owned by root"

ROOT="$WORK/root"
dpkg -x "$deb" "$ROOT"
pages=("$ROOT"/usr/share/man/man1/*)
for page in "${pages[@]}"; do
  # gzip -9n: the flags byte names no file and the time stamp is 0.
  header=$(od -An -tx1 -N10 "$page" | tr -d ' \n')
  [[ "$header" == 1f8b08000000000002* ]] || fail "$(basename "$page") is not gzip -9n: $header"
done
for program in "$ROOT"/usr/bin/*; do
  name=$(basename "$program")
  [ -f "$ROOT/usr/share/man/man1/$name.1.gz" ] || fail "no manual page for $name"
done

if command -v lintian >/dev/null; then
  lintian "$deb" >"$WORK/lintian.log" 2>&1 || true
  ! grep '^E:' "$WORK/lintian.log" || fail "lintian reports errors"
fi

"$ROOT/usr/bin/lexorva-library" "$WORK/texts" || fail "the packaged lexorva-library failed"
[ -f "$WORK/texts/0" ] && [ -f "$WORK/texts/1.1" ] || fail "no library written"
cat >"$WORK/run.sh" <<RUN
cd '$WORK/texts'
'$ROOT/usr/bin/vuv' 1.1
echo "EXIT=\$?"
exec sleep 600
RUN
start_pane -- "bash '$WORK/run.sh'"
wait_for "LEXORVA 98 │ 1\.1 .* líneas 1-23 de"
keys q
wait_for "EXIT=0"
echo "ok: package"
