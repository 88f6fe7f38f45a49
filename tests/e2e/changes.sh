#!/usr/bin/env bash
# lexorva-import --changes on a terminal: the removed words on a red
# background and the added ones on green, without the marks, and the rest of
# the line in the terminal's own colours; the same run into a pipe keeps the
# marks and writes no colour.
source "$(dirname "$0")/lib.sh"

document="$E2E_DIR/../../programs/import/testdata/whole_document.xml"
start_shell
keys -l "$BIN_DIR/lexorva-import --changes --from 1979-01-30 --to 1995-01-01 '$document'; echo FIN=\$?"
keys Enter
wait_for "^FIN=0"
line=$(screen_colours | grep -a "regula las pruebas")
[ -n "$line" ] || fail "the changed paragraph is not on the screen"
grep -qF $'\e[41mprimera\e[' <<<"$line" || fail "the removed word is not on red: $(od -c <<<"$line" | head)"
grep -qF $'\e[42msegunda\e[' <<<"$line" || fail "the added word is not on green: $(od -c <<<"$line" | head)"
if screen_text | grep -qF -e '[-' -e '{+'; then fail "a terminal shows the marks"; fi

keys -l "$BIN_DIR/lexorva-import --changes --from 1979-01-30 --to 1995-01-01 '$document' | cat; echo PIPE=\$?"
keys Enter
wait_for "^PIPE=0"
screen_text | grep -qF "en su [-primera-]{+segunda+} redacción" || fail "a pipe lacks the marks"
echo "ok"
