#!/usr/bin/env bash
# The Debian package, built as the README says (dpkg-buildpackage -us -uc -b)
# from a copy of the sources: the package and its debug symbols are made,
# lintian --pedantic finds nothing to report, every program has the hardening
# of dpkg-buildflags, and unpacked with dpkg -x the programs run from there:
# lexorva finds deve in its helper folder and the viewer beside itself.
# The unit tests ran in the build that runs this test, so the package is built
# with nocheck: its tests are not even compiled.
# Usage: package.sh SOURCE_DIR VERSION (LEXORVA_BIN_DIR set, as for the e2e tests)
source "$(dirname "$0")/../../tests/e2e/lib.sh"
source "$(dirname "$0")/pages.sh"
SOURCE=$1
VERSION=$2
ARCH=$(dpkg --print-architecture)

# CI has already built the package with the README's own command: it is
# checked as it is rather than built again (LEXORVA_PACKAGE_DIR names it).
if [ -n "${LEXORVA_PACKAGE_DIR:-}" ] && [ -f "$LEXORVA_PACKAGE_DIR/lexorva98_${VERSION}_$ARCH.changes" ]; then
  mkdir -p "$WORK/build"
  cp "$LEXORVA_PACKAGE_DIR"/lexorva98* "$WORK/build/"
  cp "$LEXORVA_PACKAGE_DIR/build.log" "$WORK/build.log"
else
  tree="$WORK/build/lexorva98-$VERSION"
  mkdir -p "$tree"
  if git -C "$SOURCE" rev-parse --git-dir >/dev/null 2>&1; then
    # The working tree as it is: what git tracks, less what was deleted, and what it does not ignore.
    (cd "$SOURCE" && git ls-files -z --cached --others --exclude-standard |
      while IFS= read -r -d '' file; do if [ -e "$file" ]; then printf '%s\0' "$file"; fi; done |
      xargs -0 cp --parents -t "$tree") || fail "cannot copy the sources"
  else
    (cd "$SOURCE" && tar -cf - --exclude='./build*' --exclude=./obj-* .) | tar -xf - -C "$tree"
  fi
  # ctest runs other tests beside this one: a few jobs are enough.
  jobs=$(nproc)
  [ "$jobs" -le 4 ] || jobs=4
  (cd "$tree" && DEB_BUILD_OPTIONS="nocheck" dpkg-buildpackage -us -uc -b -Pnocheck -j"$jobs") \
    >"$WORK/build.log" 2>&1 || fail "dpkg-buildpackage failed: $(tail -n 30 "$WORK/build.log")"
fi
deb="$WORK/build/lexorva98_${VERSION}_$ARCH.deb"
[ -f "$deb" ] || fail "no $(basename "$deb"): $(ls "$WORK/build")"
[ -f "$WORK/build/lexorva98-dbgsym_${VERSION}_$ARCH.deb" ] || fail "no debug-symbol package: $(ls "$WORK/build")"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Version)" = "$VERSION" ] || fail "version $(field Version), expected $VERSION"
[[ "$(field Depends)" == *libncursesw6* ]] || fail "dependencies not computed from the programs: $(field Depends)"

# Every tag but those overridden, with the reason, in debian/lexorva98.lintian-overrides.
lintian --pedantic --display-info "$WORK/build/lexorva98_${VERSION}_$ARCH.changes" >"$WORK/lintian.log" 2>&1 || true
! grep -E '^[EWIPX]: ' "$WORK/lintian.log" || fail "lintian reports the tags above"

ROOT="$WORK/root"
dpkg -x "$deb" "$ROOT"
# Every object is compiled with the stack protector and _FORTIFY_SOURCE, and
# every program has PIE, RELRO and BIND_NOW (hardening-check). Whether the
# fortification could check a call is left to the build log: hardening-check
# and lintian guess it from the symbols, and take a program whose every call
# is proven safe when it is compiled, or whose buffers have a size known only
# at run time, for one built without it. The toolchain has no control-flow
# protection to offer (the C library's start files lack it).
compiles=$(grep -cE '/c\+\+ .* -c ' "$WORK/build.log" || true)
[ "$compiles" -gt 0 ] || fail "no compile command in the build log"
unhardened=$(grep -E '/c\+\+ .* -c ' "$WORK/build.log" | grep -vE -- '-D_FORTIFY_SOURCE=[23]' || true)
unhardened+=$(grep -E '/c\+\+ .* -c ' "$WORK/build.log" | grep -vE -- '-fstack-protector-strong' || true)
[ -z "$unhardened" ] || fail "compiled without the hardening flags: $unhardened"
for program in "$ROOT"/usr/bin/* "$ROOT"/usr/libexec/lexorva98/*; do
  hardening-check --nocfprotection --nofortify "$program" >"$WORK/hardening.log" 2>&1 ||
    fail "hardening-check on $program: $(cat "$WORK/hardening.log")"
done
for program in "$ROOT"/usr/bin/*; do
  name=$(basename "$program")
  expect_pages "$ROOT/usr/share/man" "$name" .gz
  [ "$("$program" --version)" = "$name (LEXORVA 98) $VERSION" ] || fail "$name --version: $("$program" --version)"
done

"$ROOT/usr/bin/lexorva-library" "$WORK/texts" >/dev/null || fail "the packaged lexorva-library failed"
# The logging stand-in in place of the packaged deve shows where lexorva found
# it; nothing of ours is on PATH.
rm -f "$WORK"/stubs/*
cp "$E2E_DIR/stubs/deve" "$ROOT/usr/libexec/lexorva98/deve"
BIN_DIR="$ROOT/usr/bin"
start_program_alone
wait_for_call '^deve ff$'
settle
keys Enter
wait_for "Pág.: 1 / 6"
keys Enter
wait_for "LEXORVA 98 │ 27/12/78  Consti.*  112/78 +líneas 1-23 de"
keys Escape
wait_for "LEXORVA 98  PACK - 1 -"
settle
leave_program_from_list
wait_for_call '^deve 6e$'
echo "ok: package"
