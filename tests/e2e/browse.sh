#!/usr/bin/env bash
# Opening a text runs the viewer on its file and the whole list screen comes
# back at the same place; paging through pack 4 reaches its results row.
source "$(dirname "$0")/lib.sh"

printf 'texto\r\n' >"$WORK/texts/2.1"
start_program
settle
keys Enter
wait_for "Pág.: 1 / 6"
keys Down Down Enter
wait_for_call '^vuv 2\.1$'
wait_for "VISOR DE PRUEBA 2.1"
keys Enter
wait_for "LEXORVA 98  PACK - 1 -"
settle
expect_golden list_pack1_back_from_the_viewer
grep -E '^vuv ' "$E2E_LOG" | grep -vq '^vuv 2\.1$' && fail "unexpected viewer calls"

keys End
wait_for "Pág.: 6 / 6"
keys Home
wait_for "Pág.: 1 / 6"
keys Escape
wait_for "PACK DE LEGISLACION 1"
settle
keys Down Down Down Enter
wait_for "LEXORVA 98  PACK - 4 -"
for _ in 1 2 3 4 5 6 7 8 9 10; do keys PageDown; done
wait_for "Pág.: 9 / 9"
expect_golden list_pack4_last_page
leave_program_from_list
echo "ok: browse"
