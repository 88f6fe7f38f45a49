#!/usr/bin/env bash
# cmake --install into a fresh prefix: man finds the programs' pages there, in
# English and in Spanish, as written, the licence is in the documentation
# folder, the installed lexorva-library writes the demo library where it is
# told, the installed lexorva-import sees it, and the
# installed lexorva finds deve in its helper folder and the real viewer beside
# itself, and both on PATH. A prefix that cannot be written stops the install
# with the system's message and leaves no lexorva behind.
# Usage: install.sh BUILD_DIR [read-only] (LEXORVA_BIN_DIR set, as for the e2e tests)
source "$(dirname "$0")/../../tests/e2e/lib.sh"
source "$(dirname "$0")/pages.sh"
BUILD=$1
PREFIX="$WORK/prefix"

# install_fails PREFIX MESSAGE: the install stops, says MESSAGE, installs no lexorva.
install_fails() {
  local prefix=$1 message=$2 output
  if output=$(cmake --install "$BUILD" --prefix "$prefix" 2>&1); then fail "an install into $prefix succeeded"; fi
  [[ "$output" == *"$message"* ]] || fail "an install into $prefix said: $output"
  [ ! -e "$prefix/bin/lexorva" ] || fail "a failed install into $prefix left a lexorva"
}

# A prefix whose mode says no is a test of its own ("install.sh BUILD_DIR
# read-only"), skipped (77) as root, who writes there all the same.
if [ "${2:-}" = read-only ]; then
  if [ "$(id -u)" = 0 ]; then
    echo "skipped: root writes where the mode says no"
    exit 77
  fi
  mkdir "$WORK/read-only"
  chmod a-w "$WORK/read-only"
  install_fails "$WORK/read-only" "Permission denied"
  echo "ok: no install into a read-only prefix"
  exit 0
fi

cmake --install "$BUILD" --prefix "$PREFIX" >/dev/null
for program in "$PREFIX"/bin/*; do
  name=$(basename "$program")
  [ -x "$program" ] || fail "$name is not executable"
  expect_pages "$PREFIX/share/man" "$name" ""
done
[ -x "$PREFIX/bin/lexorva" ] || fail "no lexorva in $PREFIX/bin"
[ -x "$PREFIX/libexec/lexorva98/deve" ] || fail "no deve in $PREFIX/libexec/lexorva98"
[ ! -e "$PREFIX/bin/deve" ] || fail "deve is on PATH in $PREFIX/bin"
cmp -s "$(dirname "$0")/../../LICENSE" "$PREFIX/share/doc/lexorva98/LICENSE" || fail "no LICENSE in $PREFIX/share/doc/lexorva98"

"$PREFIX/bin/lexorva-library" "$WORK/texts/biblioteca" || fail "the installed lexorva-library failed"
[ -f "$WORK/texts/biblioteca/0" ] && [ -f "$WORK/texts/biblioteca/12.2" ] || fail "no library written"
"$PREFIX/bin/lexorva-import" --missing -C "$WORK/texts/biblioteca" | tail -n 1 |
  grep -qx '624 textos por traer: 0 faltan y 624 son de demostración' || fail "the installed lexorva-import does not see the demo library"
mv "$WORK/texts/biblioteca"/* "$WORK/texts/"

runs=0
# open_text_in_viewer TITLE KEYS...: from the main screen, opens a text with the
# real viewer, checks that it shows, and leaves the program.
open_text_in_viewer() {
  local name=$1
  shift
  SOCKET="lexorva-e2e-$$-$((++runs))"  # a server of its own each time
  start_program_alone
  settle
  keys Enter
  wait_for "Pág.: 1 / 6"
  keys "$@" Enter
  wait_for "LEXORVA 98 │ $name.* líneas 1-23 de"
  keys Escape
  wait_for "LEXORVA 98  PACK - 1 -"
  settle
  leave_program_from_list
  end_tmux
}

# Its own: nothing of ours on PATH, the logging stand-in in place of the
# installed deve.
rm -f "$WORK"/stubs/*
cp "$E2E_DIR/stubs/deve" "$PREFIX/libexec/lexorva98/deve"
BIN_DIR="$PREFIX/bin"
open_text_in_viewer "27/12/78  Consti.*  112/78"
wait_for_call '^deve 6e$'
: >"$E2E_LOG"
# On PATH: a lexorva alone in its directory, the installed viewer and the
# logging stand-in for deve first in PATH.
mkdir "$WORK/alone"
cp "$PREFIX/bin/lexorva" "$WORK/alone/"
cp "$PREFIX/bin/vuv" "$E2E_DIR/stubs/deve" "$WORK/stubs/"
BIN_DIR="$WORK/alone"
open_text_in_viewer "30/06/80  Referente al.*  21/80" Down Down
wait_for_call '^deve ff$'
wait_for_call '^deve 6e$'

touch "$WORK/a-file"
install_fails "$WORK/a-file/prefix" "Not a directory"
mkdir "$WORK/no-share" "$WORK/no-libexec"
touch "$WORK/no-share/share" "$WORK/no-libexec/libexec"
install_fails "$WORK/no-share" "Not a directory"
install_fails "$WORK/no-libexec" "$WORK/no-libexec/libexec/lexorva98:"
echo "ok: install"
